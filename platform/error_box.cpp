/*
 * Shows a modal error message box on Windows, with both strings converted from UTF-8; elsewhere
 * the call does nothing.
 */
#include "platform/error_box.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/platform.h"

void showErrorBox(const std::string& title, const std::string& text) {
    MessageBoxW(nullptr, wideFromUtf8(text).c_str(), wideFromUtf8(title).c_str(), MB_OK | MB_ICONERROR);
}
#else
void showErrorBox(const std::string&, const std::string&) {}
#endif
