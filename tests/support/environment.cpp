#include "tests/support/environment.h"

#include <cstdlib>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/platform.h"
#endif

#ifdef _WIN32
std::optional<std::string> environmentValue(const std::string& name) {
    const std::wstring wideName = wideFromUtf8(name);
    std::wstring value(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (length < value.size()) {
            value.resize(length);
            return utf8FromWide(value);
        }
        value.resize(length);
    }
}

// Both the system's block, which getEnv reads, and the C library's copy, which other
// libraries read through getenv.
void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring wideName = wideFromUtf8(name);
    const std::wstring wideValue = value ? wideFromUtf8(*value) : std::wstring();
    _wputenv((wideName + L"=" + wideValue).c_str());  // an empty value removes it here
    SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
}
#else
std::optional<std::string> environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}
#endif
