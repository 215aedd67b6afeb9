#include "tests/support/environment.h"

#include <cstdlib>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#ifdef _WIN32
// Both the system's block, which findEnv reads, and the C library's copy, which other
// libraries read through getenv.
void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring wideName = wideFromUtf8(name);
    const std::wstring wideValue = value ? wideFromUtf8(*value) : std::wstring();
    _wputenv((wideName + L"=" + wideValue).c_str());  // an empty value removes it here
    SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
}
#else
void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}
#endif
