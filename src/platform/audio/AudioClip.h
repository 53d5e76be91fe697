#pragma once
// A sound ready for any number of voices to play.
//
// Most clips are decoded into the mixer's own format, so that a voice starting
// one costs nothing and its length in frames is exact. An Ogg clip opened by
// the audio engine's ClipCache is decoded only when it is first used, or ahead
// of that on the cache's workers once prepare() is called, and its samples can
// be given back with release() while no voice plays it. A streamed clip (the
// background music) holds no samples at all: SDL_mixer reads it from its file
// as it plays, and only one streamed clip sounds at a time.
#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace pr {

struct ClipSamples;
class ClipDecoder;
class ClipCache;

class AudioClip {
public:
    /// Loads a WAV or OGG file through SDL_mixer, decoding it now. Returns null
    /// and writes one error-log line naming the file when the file is missing,
    /// unreadable or not a sound. Needs the audio engine open (the clip is
    /// converted to the output's format).
    /// With `problem` given, nothing is logged: the reason is written there
    /// instead, for a caller that reports the failure in its own words.
    static std::shared_ptr<AudioClip> load(const std::string& path, std::string* problem = nullptr);
    /// Half a second of silence in the mixer's format, named `name`: what a
    /// sound that cannot be loaded plays instead, so that its source starts,
    /// ends and loops as it would and the game stays playable. Null when the
    /// audio engine is not open.
    static std::shared_ptr<AudioClip> silence(const std::string& name);

    /// Frees the samples; SDL_mixer first halts any channel still playing them.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// File name without folder and extension ("Click" for "sounds/Click.wav").
    const std::string& name() const { return name_; }
    /// The file the clip came from (empty for silence).
    const std::string& path() const { return path_; }
    /// Length in sample frames at the mixer's rate (waits for the samples of
    /// a clip still being decoded).
    int64_t frames() const;
    /// Length in seconds at the mixer's rate.
    double seconds() const;

    bool streamed() const { return streamed_; }
    /// Starts decoding on a worker thread unless the samples are in memory or
    /// on their way, or the clip streams. A clip whose cache has gone (and
    /// its workers with it) is decoded on first use instead.
    void prepare();
    /// The samples are in memory: a voice can start the clip without waiting.
    bool decoded() const;
    /// Gives the decoded samples back (a clip opened by ClipCache::open() only); the
    /// next use decodes them again. A channel still playing them is halted
    /// by SDL_mixer, so callers release only clips no voice is playing.
    void release();
    /// Bytes of decoded samples held now.
    size_t bytes() const;

    /// The decoded samples, for the engine's channel calls (decodes them on
    /// this thread, or waits for the worker, if they are not in memory yet).
    /// Null for a streamed clip.
    Mix_Chunk* chunk() const;
    /// The stream, for the engine's music calls; null unless streamed().
    _Mix_Music* music() const { return music_; }

private:
    friend class ClipCache;
    /// See ClipCache::open(): prepare() queues the clip on `decoder` while it is there.
    static std::shared_ptr<AudioClip> open(const std::string& path, std::weak_ptr<ClipDecoder> decoder,
                                           std::string* problem);
    /// See ClipCache::stream().
    static std::shared_ptr<AudioClip> stream(const std::string& path, std::string* problem);
    AudioClip(std::string name, std::string path, int rate, int frameBytes);
    /// Frees the stream's file reader while the mixer's decoders are still
    /// there; the clip keeps its length but sounds no more.
    void closeStream();

    std::string name_;
    std::string path_;
    int rate_;
    int frameBytes_;
    bool reloadable_ = false;  ///< opened lazily: release() may drop the samples
    std::shared_ptr<ClipSamples> samples_;
    std::weak_ptr<ClipDecoder> decoder_;  ///< where prepare() sends the samples to be decoded
    _Mix_Music* music_ = nullptr;
    bool streamed_ = false;
    int64_t streamFrames_ = 0;
};

}  // namespace pr
