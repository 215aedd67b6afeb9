#pragma once

#include <string>

// Shows a start-up error where a player who started the game from the desktop sees it: a
// message box on Windows, whose GUI program has no standard error anyone reads. Linux shows
// nothing beyond standard error. Waits until the box is closed.
void showErrorBox(const std::string& title, const std::string& text);
