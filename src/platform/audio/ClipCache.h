#pragma once
// The clips of one audio engine: it opens them, decodes them ahead on its
// workers, shares the clips scene data names by file, and frees the readers
// of its streams before the mixer closes.
//
// The audio engine owns it and hands it to scene loading (LoadContext::clips)
// for the clip fields (ClipCodec.h). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pr {

class Workers;

class ClipCache {
public:
    /// Clips are decoded ahead on `workers`, which must outlive the cache.
    explicit ClipCache(Workers& workers);
    /// close(): no worker decodes after the cache has gone.
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    /// As AudioClip::load(), but an Ogg Vorbis file is only checked to be one
    /// here and is decoded on first use or by prepare(), on this cache's
    /// workers. Should its data turn out damaged then, it plays as half a
    /// second of silence and one error line says so.
    std::shared_ptr<AudioClip> open(const std::string& path, std::string* problem = nullptr);
    /// The file streamed from disk as it plays; its length comes from the
    /// file's header. Null (with the reason, as for AudioClip::load()) when
    /// the mixer cannot read it. close() silences it.
    std::shared_ptr<AudioClip> stream(const std::string& path, std::string* problem = nullptr);

    /// The clip for the file at `path` while anything still holds the one
    /// made for it; otherwise `make()`'s, kept (weakly) for the next caller.
    std::shared_ptr<AudioClip> shared(const std::string& path,
                                      const std::function<std::shared_ptr<AudioClip>()>& make);

    /// Waits for the clips being decoded and drops those still queued (they
    /// are decoded on first use), then frees every stream's file reader: the
    /// mixer can close. The audio engine calls it when it closes.
    void close();

private:
    std::shared_ptr<ClipDecoder> decoder_;
    std::vector<std::weak_ptr<AudioClip>> streams_;
    std::map<std::string, std::weak_ptr<AudioClip>> byFile_;  ///< a clip no one holds is made again
};

}  // namespace pr
