/*
 * Holds an existing file open for reading, sharing read and write but not delete, until the object
 * ends.
 */
#ifdef _WIN32
#include "tests/support/held_open_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/platform.h"

HeldOpenFile::HeldOpenFile(const std::string& path)
    : handle_(CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldOpenFile::~HeldOpenFile() {
    if (held()) CloseHandle(handle_);
}

// False when CreateFileW failed, as for a missing file; the destructor then closes nothing.
bool HeldOpenFile::held() const { return handle_ != INVALID_HANDLE_VALUE; }
#endif
