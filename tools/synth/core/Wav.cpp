/*
 * Converts between sample buffers and WAV files, holding the whole file in memory both ways.
 * Writing builds the 44-byte header and the samples in one byte vector, then sends it to disk in a
 * single write. Reading walks the chunks one after another, keeps the format it finds, and stops
 * at the first data chunk, whose channels it averages to mono.
 */
#include "core/Wav.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace pr::synth {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is stored as 34 12.
void put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v & 0xffff));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// Callers check that four bytes exist from `at`. The top byte is widened to unsigned before its
// shift, since 128 or more shifted by 24 does not fit a signed int.
std::uint32_t get32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t get16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The range is symmetric, so -32768 is never produced: 0.5 gives 16383.5, which rounds to 16384,
// and -1.2 is held at -32767.
std::int16_t toPcm(double x) {
    const double v = std::round(x * 32767.0);
    if (v > 32767.0) return 32767;
    if (v < -32767.0) return -32767;
    return static_cast<std::int16_t>(v);
}

}  // namespace

bool writeWav(const std::string& path, const Signal& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44. One second of sound
    // has 88200 data bytes and stores 88236 here.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, kSampleRate);
    put32(b, kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (double x : samples) put16(b, static_cast<std::uint16_t>(toPcm(x)));

    const std::string temp = path + ".part";
    {
        // The inner block destroys the stream, and so flushes and closes the file, before the
        // rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()))) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool readWav(const std::string& path, WavData& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    int channels = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        std::size_t size = get32(b, at + 4);
        const std::size_t body = at + 8;
        if (tag == "fmt " && body + 16 <= b.size()) {
            if (get16(b, body) != 1) return false;
            channels = get16(b, body + 2);
            out.sampleRate = static_cast<int>(get32(b, body + 4));
            bits = get16(b, body + 14);
        } else if (tag == "data") {
            // Both values stay 0 until a format chunk has been read, so a data chunk that comes
            // first is refused here, before the division by the frame size.
            if (channels <= 0 || (bits != 8 && bits != 16)) return false;
            // A streaming writer may leave the size unset; trust the file.
            if (body + size > b.size()) size = b.size() - body;
            // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes per frame. The division below drops an
            // incomplete last frame.
            const std::size_t bytesPerFrame = static_cast<std::size_t>(channels * bits / 8);
            const std::size_t count = size / bytesPerFrame;
            out.samples.assign(count, 0.0);
            for (std::size_t i = 0; i < count; ++i) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t p = body + i * bytesPerFrame + static_cast<std::size_t>(c * bits / 8);
                    // 16-bit samples are signed, but 8-bit ones are unsigned around 128: byte 0
                    // becomes -1.0 and byte 255 about 0.992.
                    sum += bits == 16 ? static_cast<std::int16_t>(get16(b, p)) / 32768.0 : (b[p] - 128) / 128.0;
                }
                out.samples[i] = sum / channels;
            }
            return out.sampleRate > 0;
        }
        // Chunks are padded to an even length that their size field does not count: a 5-byte chunk
        // is followed by the next one 6 bytes after its body starts.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace pr::synth
