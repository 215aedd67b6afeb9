/*
 * Numbers the effects from 0 in order; kSoundIdCount, the bank's size and the playback bound,
 * equals their count, 23.
 */
#pragma once

enum class SoundId : int {
    Jump = 0,
    Pickup,
    Hurt,
    Spring,
    Poof,
    Hit,
    Swish,
    Whoosh,
    Chime,
    Fanfare,
    Click,
    Reward,
    Teleport,
    Fire,
    Boost,
    Flap,
    Shield,
    Boom,
    Zap,
    Tick,
    Splash,
    Denied,
    Alarm,
};

constexpr int kSoundIdCount = 23;
