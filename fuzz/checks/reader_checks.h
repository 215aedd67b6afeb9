#pragma once

#include <string>

#include "fuzz/checks/fuzz_check.h"

// The checks of the readers of outside files take one input as a file's whole text. They
// write the files they read into the data folder that APPDATA names, so point it at a
// scratch folder first (the fuzz binaries and the replaying test do).

// Writes the bytes as the file's whole content, bypassing the game's writer.
void writeRawFile(const std::string& path, const std::string& bytes);
