#include "app/zirodarezaduza.h"

#include "audio/sound_device.h"

// Start-up of a normal run, once the window is open: the effect bank, then the music tracks.
void ZiroDarezaduza::startAudio() {
    if (!soundDeviceAvailable()) return;
    effectBank.reset();
    effectBank = std::make_unique<SoundEffectBank>();
    buildEffectBank();
    registerSongs();
}
