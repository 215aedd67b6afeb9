/*
 * Probes the default sound device by opening and immediately closing it.
 */
#include "audio/sound_device.h"

#include <AL/alc.h>

bool soundDeviceAvailable() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return false;
    alcCloseDevice(device);
    return true;
}
