#pragma once
// Tiny PCM WAV files for tests that need real sound files on disk.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pr::test {

struct WavFormat {
    int rate = 44100;
    int channels = 2;
};

namespace wav_detail {

inline void put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

inline void put32(std::ofstream& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace wav_detail

/// Writes a 16-bit PCM WAV of `frames` sample frames: a quiet square wave, so
/// that nothing in it reads as silence. Returns false if the file cannot be written.
inline bool writeWav(const std::string& path, int64_t frames, WavFormat format = {}) {
    using namespace wav_detail;
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t blockAlign = static_cast<uint32_t>(format.channels) * 2;
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * blockAlign;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(format.channels));
    put32(out, static_cast<uint32_t>(format.rate));
    put32(out, static_cast<uint32_t>(format.rate) * blockAlign);
    put16(out, static_cast<uint16_t>(blockAlign));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (int64_t i = 0; i < frames; ++i) {
        const uint16_t sample = (i / 50) % 2 == 0 ? 2000 : static_cast<uint16_t>(-2000);
        for (int c = 0; c < format.channels; ++c) put16(out, sample);
    }
    return static_cast<bool>(out);
}

}  // namespace pr::test
