#pragma once

#include <string>

// Invariant checks of the readers of outside files, shared by the fuzz targets and by the
// test that replays their corpora. Each takes one input as a file's whole text and returns
// an empty string when every invariant holds, else what broke. The checks write the files
// they read into the data folder that APPDATA names, so point it at a scratch folder first.

std::string checkSettingsReader(const std::string& input);
std::string checkSlotReader(const std::string& input);
std::string checkRelicReader(const std::string& input);
std::string checkControlsReader(const std::string& input);
std::string checkMasteryReader(const std::string& input);

// Writes the bytes as the file's whole content, bypassing the game's writer.
void writeRawFile(const std::string& path, const std::string& bytes);
