#pragma once

#include "audio/sound_device.h"

// Tests that play through SFML call this first and skip when it is false. The test program
// and CTest choose OpenAL's silent device (ALSOFT_DRIVERS=null), so they run everywhere.
inline bool soundTestDeviceReady() {
    static const bool ready = soundDeviceAvailable();
    return ready;
}

inline constexpr const char* kNoSoundDevice = "no sound device: run with ALSOFT_DRIVERS=null";
