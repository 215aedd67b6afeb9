#pragma once

#include <string>

// A name no narrow Windows path can hold: "ë" is in the Western ANSI code page, "李" in none
// of the European ones. The user folder "C:\Users\Zoë 李\AppData\Roaming" is the case it stands for.
inline const std::string kBeyondAnsi = "Zo\xc3\xab \xe6\x9d\x8e";
inline const std::u16string kBeyondAnsi16 = u"Zo\u00eb \u674e";
