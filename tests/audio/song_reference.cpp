/*
 * Renders a Song into one loop of 16-bit samples at 44100 Hz the slow way, as the yardstick for
 * the real renderer. Patterns split into whitespace tokens with bar lines dropped; each step is
 * half a beat, and the loop is the step length times the longest track's token count, at least one
 * sample. Every track adds into one float mix, drums as fixed-length decaying hits and other waves
 * as notes held over following dashes, and anything running past the loop's end wraps to its
 * start. An optional echo adds a delayed copy of the dry mix, then a tanh soft clip scales to at
 * most 30000.
 */
#include "tests/audio/song_reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace {

std::vector<std::string> referenceTokens(const std::string& pattern) {
    std::vector<std::string> tokens;
    std::istringstream in(pattern);
    std::string token;
    while (in >> token) {
        if (token != "|") {
            tokens.push_back(token);
        }
    }
    return tokens;
}

bool referenceNote(const std::string& token, int& semitone, int& octave) {
    const std::string letters = "CDEFGAB";
    const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    // Empty tokens and anything not starting with an uppercase letter from C to B are not notes.
    if (token.empty() || letters.find(token[0]) == std::string::npos) {
        return false;
    }
    // A sharp or flat may push the semitone outside 0 to 11: B#3 gives 12 in octave 3, the same
    // pitch as C4, and Cb gives -1.
    semitone = semitones[letters.find(token[0])];
    std::size_t i = 1;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        semitone += token[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) {
        return false;
    }
    // Only the leading digits count, so text after the octave is ignored.
    octave = std::stoi(token.substr(i));
    return true;
}

}  // namespace

std::vector<std::int16_t> renderSongReference(const Song& song) {
    const float twoPi = static_cast<float>(2.0 * std::numbers::pi);
    // Samples per step, truncated: at 120 bpm a beat is 0.5 s, a step 0.25 s, so 11025 samples.
    const std::uint64_t step = static_cast<std::uint64_t>(60.0f / song.bpm * 0.5f * 44100.0f);
    std::vector<std::vector<std::string>> tokens;
    std::uint64_t steps = 0;
    for (const SongTrack& track : song.tracks) {
        tokens.push_back(referenceTokens(track.pattern));
        steps = std::max<std::uint64_t>(steps, tokens.back().size());
    }
    // The floor of one keeps an empty song at a single sample and the modulo below from dividing
    // by zero.
    const std::uint64_t loop = std::max<std::uint64_t>(step * steps, 1);
    std::vector<float> mix(loop, 0.0f);
    // A fixed seed makes the noise repeat identically in every render; the 15 bits taken after the
    // shift map onto about -1 to 1.
    std::uint32_t noiseState = 12345u;
    auto noise = [&]() {
        noiseState = noiseState * 1103515245u + 12345u;
        return static_cast<float>((noiseState >> 16) & 0x7FFF) / 16383.5f - 1.0f;
    };

    for (std::size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const SongTrack& track = song.tracks[ti];
        const std::vector<std::string>& list = tokens[ti];
        for (std::size_t k = 0; k < list.size(); ++k) {
            const std::uint64_t start = k * step;
            if (track.wave == SongWaveDrums) {
                const std::string& hit = list[k];
                std::uint64_t length = 0;
                // Hit lengths: 7056 samples is 0.16 s, 5733 is 0.13 s, 1764 is 0.04 s and 26460 is
                // 0.6 s; any other drum token keeps length 0 and adds nothing.
                if (hit == "k") length = 7056;
                if (hit == "s") length = 5733;
                if (hit == "h") length = 1764;
                if (hit == "c") length = 26460;
                float phase = 0.0f;
                for (std::uint64_t j = 0; j < length; ++j) {
                    const float t = static_cast<float>(j) / 44100.0f;
                    float value = 0.0f;
                    if (hit == "k") {
                        // The kick's pitch starts at 155 Hz and falls toward 45 Hz as the
                        // exponential term decays.
                        phase += (std::exp(-32.0f * t) * 110.0f + 45.0f) / 44100.0f;
                        value = std::sin(twoPi * phase) * std::exp(-16.0f * t);
                    } else if (hit == "s") {
                        phase += 0.00430839f;
                        value = (std::sin(twoPi * phase) * 0.3f + noise() * 0.65f) * std::exp(-22.0f * t);
                    } else if (hit == "h") {
                        value = noise() * 0.3f * std::exp(-90.0f * t);
                    } else {
                        value = noise() * 0.4f * std::exp(-5.0f * t);
                    }
                    // The modulo folds tails past the loop's end back to its start; a long crash
                    // on a short loop can wrap several times.
                    mix[(start + j) % loop] += value * track.volume;
                }
                continue;
            }
            int semitone = 0;
            int octave = 0;
            // Dashes, dots and malformed tokens start no note.
            if (!referenceNote(list[k], semitone, octave)) {
                continue;
            }
            // 12*4+9-57 is zero for A4, so A4 is 440 Hz and each semitone away multiplies by the
            // twelfth root of two.
            const float frequency = 440.0f * std::pow(2.0f, static_cast<float>(12 * octave + semitone - 57) / 12.0f);
            std::uint64_t held = 1;
            // Each following dash extends the note by one step; a tie stops at the pattern's end
            // instead of wrapping.
            while (k + held < list.size() && list[k + held] == "-") {
                ++held;
            }
            const std::uint64_t length = held * step;
            const float noteTime = static_cast<float>(length) / 44100.0f;
            double phase = 0.0;
            for (std::uint64_t j = 0; j < length; ++j) {
                const float t = static_cast<float>(j) / 44100.0f;
                float bent = frequency;
                if (track.vibrato && t > 0.15f) {
                    bent = frequency * (1.0f + 0.006f * std::sin(twoPi * 5.5f * t));
                }
                const float increment = bent / 44100.0f;
                phase = phase + increment;
                // Phase is kept in double and wrapped into 0 to 1 every sample.
                phase = phase - std::floor(phase);
                const float p = static_cast<float>(phase);
                float wave = 0.0f;
                switch (track.wave) {
                case SongWavePulse: wave = p < 0.25f ? 1.0f : -1.0f; break;
                case SongWaveSquare: wave = p < 0.5f ? 0.8f : -0.8f; break;
                case SongWaveSaw: wave = (2.0f * p - 1.0f) * 0.8f; break;
                // Any wave value not named above, drums excepted, plays as a triangle between -1
                // and 1.
                default: wave = std::fabs(p - 0.5f) * 4.0f - 1.0f; break;
                }
                // A 5 ms attack, a 30 ms release before the note ends, and a straight fall to 60
                // percent across the note.
                const float amplitude = std::min((noteTime - t) / 0.03f, 1.0f) * std::min(t / 0.005f, 1.0f) *
                                        (1.0f - 0.4f * t / noteTime) * wave * track.volume;
                mix[(start + j) % loop] += amplitude;
            }
        }
    }

    if (song.echo > 0.0f) {
        // The echo reads from the dry copy, so each sample is repeated once and never fed back.
        const std::vector<float> dry = mix;
        // One and a half steps: at 120 bpm, 16537 samples.
        const std::uint64_t delay = (3 * step) / 2;
        for (std::uint64_t i = 0; i < loop; ++i) {
            mix[(i + delay) % loop] += dry[i] * song.echo;
        }
    }
    std::vector<std::int16_t> samples(loop);
    for (std::uint64_t i = 0; i < loop; ++i) {
        // tanh keeps every sample within plus or minus 30000 however loud the mix.
        samples[i] = static_cast<std::int16_t>(std::tanh(1.1f * mix[i]) * 30000.0f);
    }
    return samples;
}
