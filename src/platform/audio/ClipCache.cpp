/*
 * Hands out clips while keeping weak references to the ones it tracks, so the holders decide how
 * long a clip lives. Opened clips share one decoder, which close() finishes before it closes the
 * streams still alive.
 */
#include "platform/audio/ClipCache.h"

#include <algorithm>

#include "platform/audio/detail/ClipDecoder.h"

namespace pr {

ClipCache::ClipCache(Workers& workers) : decoder_(ClipDecoder::make(workers)) {}

ClipCache::~ClipCache() { close(); }

std::shared_ptr<AudioClip> ClipCache::open(const std::string& path, std::string* problem) {
    return AudioClip::open(path, decoder_, problem);
}

std::shared_ptr<AudioClip> ClipCache::stream(const std::string& path, std::string* problem) {
    std::shared_ptr<AudioClip> clip = AudioClip::stream(path, problem);
    if (!clip) return nullptr;
    // Entries of streams already freed go here, so the list does not grow with each stream ever
    // opened.
    std::erase_if(streams_, [](const std::weak_ptr<AudioClip>& s) { return s.expired(); });
    streams_.push_back(clip);
    return clip;
}

std::shared_ptr<AudioClip> ClipCache::shared(const std::string& path,
                                             const std::function<std::shared_ptr<AudioClip>()>& make) {
    // A new path gets an empty entry, whose lock() fails and leads to make(). The reference stays
    // valid even if make() adds other paths, since map nodes do not move.
    std::weak_ptr<AudioClip>& kept = byFile_[path];
    if (auto clip = kept.lock()) return clip;
    std::shared_ptr<AudioClip> clip = make();
    kept = clip;
    return clip;
}

void ClipCache::close() {
    decoder_->finish();
    for (const std::weak_ptr<AudioClip>& stream : streams_)
        if (auto clip = stream.lock()) clip->closeStream();
}

}  // namespace pr
