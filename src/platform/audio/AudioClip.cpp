#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace pr {
namespace {

/// Bytes in one sample frame of the open output (all channels of one instant).
int bytesPerFrame(Uint16 format, int channels) {
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string* problem) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_Chunk* chunk = nullptr;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        SDL_SetError("audio is not open");
    } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(file, 1);
    }
    if (chunk == nullptr) {
        if (problem)
            *problem = SDL_GetError();
        else
            Log::error("Sound file could not be loaded: " + path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    const int64_t frames = chunk->alen / bytesPerFrame(format, channels);
    const std::string name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, name, frames, rate));
}

std::shared_ptr<AudioClip> AudioClip::silence(const std::string& name) {
    constexpr double kSeconds = 0.5;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
    const auto frames = static_cast<int64_t>(rate * kSeconds);
    const size_t bytes = static_cast<size_t>(frames) * bytesPerFrame(format, channels);
    auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    // Zero bytes are silence in the signed formats the mixer opens with.
    auto* samples = static_cast<Uint8*>(SDL_calloc(1, bytes));
    if (!chunk || !samples) {
        SDL_free(chunk);
        SDL_free(samples);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = samples;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, name, frames, rate));
}

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name, int64_t frames, int rate)
    : chunk_(chunk), name_(std::move(name)), frames_(frames), rate_(rate) {}

AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

double AudioClip::seconds() const { return static_cast<double>(frames_) / rate_; }

}  // namespace pr
