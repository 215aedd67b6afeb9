// Checks what OpenAL's wave-file driver recorded of a game run (16-bit mono at 44,100 Hz):
//   wave_check title FILE VOLUME   the recording holds the title song at that music volume
//   wave_check silent FILE         the device ran and recorded nothing but silence
// Prints one line and exits 0 when the check holds, 1 when it does not.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/song.h"
#include "audio/song_synth.h"

namespace {

// Filled by readRecording. The format fields stay 0 when no "fmt " chunk comes before "data", so
// main then rejects the file as not mono, 44,100 Hz and 16 bits.
struct Recording {
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads four bytes through memcpy, which needs no alignment; the caller keeps them inside the
// buffer. The bytes are taken in host order, which matches RIFF's little-endian fields on
// little-endian machines.
std::uint32_t readU32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::uint16_t readU16(const std::vector<char>& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// A RIFF file's "fmt " and "data" chunks. A data size the writer never filled in (a run
// that was cut short) counts as "to the end of the file".
bool readRecording(const std::string& path, Recording& recording) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t at = 12;
    // Walks the chunks after the 12-byte RIFF header. Each chunk is an 8-byte header (four-letter
    // id, then a 32-bit size) followed by its body.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Offsets 2, 4 and 14 of the format body hold the channel count, the sample rate and the
        // bits per sample.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            recording.channels = readU16(bytes, body + 2);
            recording.rate = readU32(bytes, body + 4);
            recording.bits = readU16(bytes, body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            std::size_t length = bytes.size() - body;
            // Example: in a 1,000-byte file whose data body starts at 44 with size 0, length stays
            // 956 and gives 478 samples. A stated size larger than the bytes left is passed over
            // the same way, and an odd last byte is dropped.
            if (size != 0 && size <= length) length = size;
            recording.samples.resize(length / 2);
            std::memcpy(recording.samples.data(), bytes.data() + body, recording.samples.size() * 2);
            return true;
        }
        // A chunk body of odd size is followed by one pad byte, so the next chunk starts at an
        // even offset.
        at = body + size + (size & 1u);
        if (size == 0 || size > bytes.size()) break;
    }
    return false;
}

// Sets gain to the factor that best scales the song onto the recording and returns the normalized
// correlation, which is 1 when the recording is the song times a positive factor. Example: a
// recording of exactly half the song gives 1 and gain 0.5. Silence on either side gives 0.
double correlation(const std::vector<std::int16_t>& recorded, std::size_t from, const std::vector<std::int16_t>& song,
                   std::size_t count, double* gain) {
    double rs = 0.0, ss = 0.0, rr = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        const double r = recorded[from + k], s = song[k];
        rs += r * s;
        ss += s * s;
        rr += r * r;
    }
    if (gain) *gain = ss > 0.0 ? rs / ss : 0.0;
    return ss > 0.0 && rr > 0.0 ? rs / std::sqrt(ss * rr) : 0.0;
}

// Lines the song up with the first non-zero sample by trying every offset up to 512 samples either
// side, and keeps the best correlation over one second. Example: first sound at 300 tries offsets
// 0 to 812. Volume 70 passes with correlation of at least 0.98 and gain between 0.67 and 0.73.
int checkTitle(const Recording& recording, double volume) {
    const auto first = std::find_if(recording.samples.begin(), recording.samples.end(),
                                    [](std::int16_t s) { return s != 0; });
    if (first == recording.samples.end()) {
        std::printf("FAIL: the recording is silent\n");
        return 1;
    }
    const std::vector<std::int16_t> song = renderSong(songTitle());
    const std::size_t start = std::size_t(first - recording.samples.begin());
    const std::size_t count = 44100;  // one second of music
    double best = 0.0, gain = 0.0;
    std::size_t bestFrom = 0;
    const std::size_t lowest = start > 512 ? start - 512 : 0;
    // A recording that cannot hold a full second past an offset stops the search there. If no
    // offset fits, best stays 0 and the check fails.
    for (std::size_t from = lowest; from <= start + 512 && from + count <= recording.samples.size(); ++from) {
        double g = 0.0;
        const double c = correlation(recording.samples, from, song, count, &g);
        if (c > best) best = c, gain = g, bestFrom = from;
    }
    const double expected = volume / 100.0;
    std::printf("title song at sample %zu: correlation %.4f, gain %.3f (music volume %.0f)\n", bestFrom, best, gain, volume);
    if (best < 0.98 || std::fabs(gain - expected) > 0.03) {
        std::printf("FAIL: the recording is not the title song at the music volume\n");
        return 1;
    }
    return 0;
}

// Passes only with at least one second of samples, so a device that stopped at once fails, and
// with every sample exactly zero.
int checkSilent(const Recording& recording) {
    const auto loud = std::find_if(recording.samples.begin(), recording.samples.end(),
                                   [](std::int16_t s) { return s != 0; });
    std::printf("%zu samples recorded\n", recording.samples.size());
    if (recording.samples.size() < 44100) {
        std::printf("FAIL: under one second recorded\n");
        return 1;
    }
    if (loud != recording.samples.end()) {
        std::printf("FAIL: sound at sample %td\n", loud - recording.samples.begin());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit 2 means the tool was called wrongly and 1 that the check failed. The sample format is
// checked before either mode. "title" without a volume ends at the unknown-check message.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: wave_check title FILE VOLUME | silent FILE\n");
        return 2;
    }
    const std::string mode = argv[1];
    Recording recording;
    if (!readRecording(argv[2], recording)) {
        std::printf("FAIL: %s is no wave file\n", argv[2]);
        return 1;
    }
    if (recording.channels != 1 || recording.rate != 44100 || recording.bits != 16) {
        std::printf("FAIL: recorded as %u channels, %u Hz, %u bits\n", recording.channels, recording.rate, recording.bits);
        return 1;
    }
    if (mode == "title" && argc >= 4) return checkTitle(recording, std::atof(argv[3]));
    if (mode == "silent") return checkSilent(recording);
    std::fprintf(stderr, "unknown check %s\n", mode.c_str());
    return 2;
}
