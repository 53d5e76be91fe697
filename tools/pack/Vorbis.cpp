/*
 * Converts a WAV file to Ogg Vorbis. readWav loads all samples into a Pcm, then encodeOgg feeds
 * them to libvorbis in chunks, packs the resulting packets into Ogg pages and hands those to
 * OggFile. Write errors are remembered there and reported once, after the encoder state has been
 * released.
 */
#include "Vorbis.h"

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace pack {
namespace {

// Sample c of frame i sits at i * channels + c, so samples.size() / channels is the frame count.
struct Pcm {
    int channels = 0, rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// The top byte is widened before its shift, because 0x80 or more shifted by 24 doesn't fit a
// signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Walks the RIFF chunks after the 12-byte header and stops at the first data chunk that follows a
// format chunk. Other chunks are skipped, and a file that ends without such a data chunk fails.
bool readWav(const std::string& path, Pcm& pcm) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = le32(&b[at + 4]);
        const unsigned char* body = &b[at + 8];
        // A chunk claiming more bytes than the file holds is refused, which keeps the reads
        // through body inside b.
        if (at + 8 + size > b.size()) return false;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            if (le16(body) != 1 || le16(body + 14) != 16) return false;  // 16-bit PCM only
            pcm.channels = le16(body + 2);
            pcm.rate = int(le32(body + 4));
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0 && haveFormat) {
            pcm.samples.resize(size / 2);
            for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(le16(body + 2 * i));
            return pcm.channels > 0;
        }
        // RIFF pads odd-sized chunks to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

// Closes its file on every return path. A failed write sticks in failed_, so the encoding loop
// needn't check each page. write() needs an open file, hence the ok() test before encoding starts.
class OggFile {
public:
    explicit OggFile(const std::string& path) : out_(std::fopen(path.c_str(), "wb")) {}
    ~OggFile() {
        if (out_) std::fclose(out_);
    }
    bool ok() const { return out_ != nullptr && !failed_; }
    void write(const ogg_page& page) {
        failed_ |= std::fwrite(page.header, 1, page.header_len, out_) != size_t(page.header_len);
        failed_ |= std::fwrite(page.body, 1, page.body_len, out_) != size_t(page.body_len);
    }

private:
    std::FILE* out_;
    bool failed_ = false;
};

}  // namespace

bool encodeOgg(const std::string& wavPath, const std::string& oggPath, float quality) {
    Pcm pcm;
    if (!readWav(wavPath, pcm)) {
        std::fprintf(stderr, "playroom-pack: %s is not a 16-bit PCM WAV file\n", wavPath.c_str());
        return false;
    }
    OggFile file(oggPath);
    if (!file.ok()) {
        std::fprintf(stderr, "playroom-pack: cannot write %s\n", oggPath.c_str());
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // libvorbis takes quality as -0.1 to 1.0, so 5 becomes 0.5.
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality / 10.0f) != 0) {
        std::fprintf(stderr, "playroom-pack: no Vorbis mode for %s\n", wavPath.c_str());
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial number: the same WAV gives the same bytes

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing ends the page after the three headers, since Vorbis audio must begin on a fresh
    // page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) file.write(page);

    const long frames = long(pcm.samples.size() / pcm.channels);
    constexpr long kChunk = 4096;
    bool ended = false;
    for (long at = 0; !ended;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass has n = 0 and signals the end.
        long n = std::min(kChunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] = pcm.samples[size_t(at + i) * pcm.channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // the end: the last granule is the exact length
        }
        // One chunk may complete no block or several, so each level is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    file.write(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Once the end has been signalled, anything still buffered is forced out and the loop is
        // sure to stop, even if no page carried the end flag.
        if (n <= 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) file.write(page);
            ended = true;
        }
    }
    // vorbis_info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!file.ok()) std::fprintf(stderr, "playroom-pack: cannot write %s\n", oggPath.c_str());
    return file.ok();
}

}  // namespace pack
