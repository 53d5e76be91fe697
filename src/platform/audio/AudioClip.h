#pragma once
// A sound loaded into memory, ready for any number of voices to play.
//
// Clips are decoded once, at load, into the mixer's own format, so that a voice
// starting a clip costs nothing and its length in frames is exact.
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace pr {

class AudioClip {
public:
    /// Loads a WAV or OGG file through SDL_mixer. Returns null and writes one
    /// error-log line naming the file when the file is missing, unreadable or
    /// not a sound. Needs the audio engine open (the clip is converted to the
    /// output's format).
    /// With `problem` given, nothing is logged: the reason is written there
    /// instead, for a caller that reports the failure in its own words.
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string* problem = nullptr);
    /// Half a second of silence in the mixer's format, named `name`: what a
    /// sound that cannot be loaded plays instead, so that its source starts,
    /// ends and loops as it would and the game stays playable. Null when the
    /// audio engine is not open.
    static std::shared_ptr<AudioClip> silence(const std::string& name);

    /// Frees the decoded samples; SDL_mixer first halts any channel still playing them.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// File name without folder and extension ("Click" for "sounds/Click.wav").
    const std::string& name() const { return name_; }
    /// Length in sample frames at the mixer's rate.
    int64_t frames() const { return frames_; }
    /// Length in seconds at the mixer's rate.
    double seconds() const;
    /// The decoded samples, for the engine's channel calls.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(Mix_Chunk* chunk, std::string name, int64_t frames, int rate);

    Mix_Chunk* chunk_;
    std::string name_;
    int64_t frames_;
    int rate_;
};

}  // namespace pr
