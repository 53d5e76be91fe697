#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/audio/detail/ClipDecoder.h"
#include "platform/core/Log.h"

namespace pr {

/// A clip's samples and where their decoding stands; shared with the worker
/// that decodes them, so a clip dropped meanwhile costs the worker nothing.
struct ClipSamples {
    enum class State { Empty, Queued, Decoding, Ready };
    std::mutex lock;
    std::condition_variable ready;
    State state = State::Empty;
    Mix_Chunk* chunk = nullptr;
    std::string problem;  ///< why decoding failed; logged by the first user

    /// Takes the decoded samples (the lock held) and wakes those waiting for them.
    void hold(Mix_Chunk* decoded, std::string why = {}) {
        chunk = decoded;
        problem = std::move(why);
        state = State::Ready;
        ready.notify_all();
    }

    ~ClipSamples() { Mix_FreeChunk(chunk); }
};

namespace {

struct Spec {
    int rate = 0;
    int frameBytes = 0;
};

/// The open output's rate and bytes per sample frame; nothing when the mixer is closed.
std::optional<Spec> mixerSpec() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return std::nullopt;
    return Spec{rate, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels};
}

Mix_Chunk* silentChunk(int64_t frames, int frameBytes) {
    const size_t bytes = static_cast<size_t>(frames) * frameBytes;
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    // Zero bytes are silence in the signed formats the mixer opens with.
    auto* samples = static_cast<Uint8*>(SDL_calloc(1, std::max<size_t>(bytes, 1)));
    if (!chunk || !samples) {
        SDL_free(chunk);
        SDL_free(samples);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = samples;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

constexpr double kSilenceSeconds = 0.5;

/// The file decoded into the mixer's format; null (SDL's error set) when it
/// cannot be. SDL_mixer decodes each file with a decoder of its own, so
/// workers may run this side by side.
Mix_Chunk* readChunk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    return file ? Mix_LoadWAV_RW(file, 1) : nullptr;
}

/// Decodes the file; on failure the reason goes to `problem` and the clip
/// becomes half a second of silence.
Mix_Chunk* decodeFile(const std::string& path, const Spec& spec, std::string& problem) {
    if (Mix_Chunk* chunk = readChunk(path)) return chunk;
    problem = SDL_GetError();
    return silentChunk(static_cast<int64_t>(spec.rate * kSilenceSeconds), spec.frameBytes);
}

/// Decodes into `samples` unless another thread has taken them on.
void decodeInto(ClipSamples& samples, const std::string& path, const Spec& spec) {
    {
        std::lock_guard hold(samples.lock);
        if (samples.state != ClipSamples::State::Queued) return;
        samples.state = ClipSamples::State::Decoding;
    }
    std::string problem;
    Mix_Chunk* chunk = decodeFile(path, spec, problem);
    std::lock_guard hold(samples.lock);
    samples.hold(chunk, std::move(problem));
}

/// Where the last "OggS" in the first `end` bytes of `tail` starts, or npos.
/// memrchr finds the candidates: this runs for every sound as a scene loads.
size_t lastPageMark(const std::string_view tail, size_t end) {
    while (end >= 4) {
        const void* o = ::memrchr(tail.data(), 'O', end - 3);
        if (!o) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(o) - tail.data());
        if (tail.compare(at, 4, "OggS") == 0) return at;
        end = at + 3;  // look before this 'O'
    }
    return std::string_view::npos;
}

/// Whether the last whole "OggS" page in `tail` (the file's last bytes) ends
/// the stream (the end-of-stream flag). Bytes after it are let be.
bool endsWithLastPage(const std::string_view tail) {
    for (size_t at = lastPageMark(tail, tail.size()); at != std::string_view::npos; at = lastPageMark(tail, at + 3)) {
        // A page: 27 header bytes, a segment table, then the segments it sizes.
        if (tail.size() - at < 27) continue;
        const auto* page = reinterpret_cast<const unsigned char*>(tail.data() + at);
        size_t segments = page[26];
        if (tail.size() - at < 27 + segments) continue;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += page[27 + i];
        if (at + length <= tail.size()) return (page[5] & 0x04) != 0;
    }
    return false;
}

enum class OggKind { NotOggVorbis, Complete, CutShort };

/// Whether the file is Ogg Vorbis and, if so, whether it holds the whole
/// stream: a file cut short decodes without an error, to a shorter sound.
OggKind oggKind(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return OggKind::NotOggVorbis;
    char head[64] = {};
    const size_t got = SDL_RWread(file, head, 1, sizeof head);
    // The first page ("OggS") carries the identification packet ("\x01vorbis").
    const std::string_view bytes(head, got);
    if (!bytes.starts_with("OggS") || bytes.find("\x01vorbis") == std::string_view::npos) {
        SDL_RWclose(file);
        return OggKind::NotOggVorbis;
    }
    // The last page is mostly a few KB; a page is never more than 65307 bytes.
    const Sint64 size = SDL_RWsize(file);
    bool complete = false;
    for (Sint64 want : {Sint64(8192), Sint64(65307)}) {
        if (size < 0) break;
        const Sint64 from = std::max<Sint64>(0, size - want);
        std::string tail(static_cast<size_t>(size - from), '\0');
        if (SDL_RWseek(file, from, RW_SEEK_SET) < 0 || SDL_RWread(file, tail.data(), 1, tail.size()) != tail.size())
            break;
        complete = endsWithLastPage(tail);
        if (complete || from == 0) break;
    }
    SDL_RWclose(file);
    return complete ? OggKind::Complete : OggKind::CutShort;
}

std::string stemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void fail(std::string* problem, const std::string& path, const std::string& why) {
    if (problem)
        *problem = why;
    else
        Log::error("Sound file could not be loaded: " + path + " (" + why + ")");
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, int rate, int frameBytes)
    : name_(std::move(name)),
      path_(std::move(path)),
      rate_(rate),
      frameBytes_(frameBytes),
      samples_(std::make_shared<ClipSamples>()) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string* problem) {
    const std::optional<Spec> spec = mixerSpec();
    if (!spec) {
        fail(problem, path, "audio is not open");
        return nullptr;
    }
    Mix_Chunk* chunk = readChunk(path);
    if (chunk == nullptr) {
        fail(problem, path, SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(stemOf(path), path, spec->rate, spec->frameBytes));
    clip->samples_->hold(chunk);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::open(const std::string& path, std::weak_ptr<ClipDecoder> decoder,
                                           std::string* problem) {
    const std::optional<Spec> spec = mixerSpec();
    const OggKind kind = spec ? oggKind(path) : OggKind::NotOggVorbis;
    if (kind == OggKind::NotOggVorbis) return load(path, problem);
    if (kind == OggKind::CutShort) {
        fail(problem, path, "the Ogg stream is cut short: its last page is missing");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(stemOf(path), path, spec->rate, spec->frameBytes));
    clip->reloadable_ = true;
    clip->decoder_ = std::move(decoder);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::stream(const std::string& path, std::string* problem) {
    const std::optional<Spec> spec = mixerSpec();
    if (!spec) {
        fail(problem, path, "audio is not open");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    const double seconds = music ? Mix_MusicDuration(music) : 0.0;
    if (music == nullptr || !(seconds > 0.0)) {
        fail(problem, path, music ? "the stream's length is unknown" : SDL_GetError());
        Mix_FreeMusic(music);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(stemOf(path), path, spec->rate, spec->frameBytes));
    clip->samples_.reset();
    clip->music_ = music;
    clip->streamed_ = true;
    clip->streamFrames_ = std::llround(seconds * spec->rate);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::silence(const std::string& name) {
    const std::optional<Spec> spec = mixerSpec();
    if (!spec) return nullptr;
    Mix_Chunk* chunk = silentChunk(static_cast<int64_t>(spec->rate * kSilenceSeconds), spec->frameBytes);
    if (!chunk) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip(name, "", spec->rate, spec->frameBytes));
    clip->samples_->hold(chunk);
    return clip;
}

AudioClip::~AudioClip() {
    if (streamed_) Mix_FreeMusic(music_);  // halts it first if it is the one playing
}

void AudioClip::closeStream() {
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

int64_t AudioClip::frames() const {
    if (!samples_) return streamFrames_;
    Mix_Chunk* c = chunk();
    return c ? c->alen / frameBytes_ : 0;
}

double AudioClip::seconds() const { return static_cast<double>(frames()) / rate_; }

void AudioClip::prepare() {
    const std::shared_ptr<ClipDecoder> decoder = decoder_.lock();
    if (!samples_ || !decoder) return;
    {
        std::lock_guard hold(samples_->lock);
        if (samples_->state != ClipSamples::State::Empty) return;
        samples_->state = ClipSamples::State::Queued;
    }
    auto run = [samples = samples_, path = path_, spec = Spec{rate_, frameBytes_}] {
        decodeInto(*samples, path, spec);
    };
    // Dropped from the queue, the samples are decoded on first use.
    auto drop = [samples = samples_] {
        std::lock_guard hold(samples->lock);
        if (samples->state == ClipSamples::State::Queued) samples->state = ClipSamples::State::Empty;
    };
    decoder->push({std::move(run), std::move(drop)});
}

bool AudioClip::decoded() const {
    if (!samples_) return true;
    std::lock_guard hold(samples_->lock);
    return samples_->state == ClipSamples::State::Ready;
}

void AudioClip::release() {
    if (!samples_ || !reloadable_) return;
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard hold(samples_->lock);
        if (samples_->state == ClipSamples::State::Queued) samples_->state = ClipSamples::State::Empty;
        if (samples_->state != ClipSamples::State::Ready) return;  // a worker has it: released next time
        chunk = std::exchange(samples_->chunk, nullptr);
        samples_->state = ClipSamples::State::Empty;
    }
    Mix_FreeChunk(chunk);
}

size_t AudioClip::bytes() const {
    if (!samples_) return 0;
    std::lock_guard hold(samples_->lock);
    return samples_->state == ClipSamples::State::Ready && samples_->chunk ? samples_->chunk->alen : 0;
}

Mix_Chunk* AudioClip::chunk() const {
    if (!samples_) return nullptr;
    ClipSamples& s = *samples_;
    std::unique_lock hold(s.lock);
    if (s.state == ClipSamples::State::Decoding) s.ready.wait(hold, [&] { return s.state == ClipSamples::State::Ready; });
    if (s.state != ClipSamples::State::Ready) {
        // Not started yet (or dropped from the queue): decoded here, at once,
        // rather than behind the other clips on the queue.
        s.state = ClipSamples::State::Decoding;
        hold.unlock();
        std::string problem;
        Mix_Chunk* chunk = decodeFile(path_, Spec{rate_, frameBytes_}, problem);
        hold.lock();
        s.hold(chunk, std::move(problem));
    }
    if (!s.problem.empty()) {
        Log::error("Sound file could not be decoded: " + path_ + " (" + s.problem + "); it plays as silence");
        s.problem.clear();
    }
    return s.chunk;
}

}  // namespace pr
