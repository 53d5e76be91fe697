/*
 * Turns a JSON value into a shared clip and back. Null clears the field, and a string is resolved
 * to a path and looked up in the cache, which runs the loader below if no living clip exists for
 * it. Malformed data goes to ctx.fail(), while an unreadable file is logged and replaced by
 * silence.
 */
#include "platform/audio/ClipCodec.h"

#include <filesystem>

#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"

namespace pr {

void Codec<std::shared_ptr<AudioClip>>::read(std::shared_ptr<AudioClip>& v, const json& j, LoadContext& ctx,
                                             const std::string& at) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) ctx.fail(at, "expected a sound file name");
    std::string asset = j.get<std::string>();
    std::string path = ctx.assetPath ? ctx.assetPath(asset) : asset;
    if (path.empty()) ctx.fail(at, "sound file name \"" + asset + "\" is outside the assets");
    if (!ctx.clips) ctx.fail(at, "sounds are read only by an engine with audio");
    v = ctx.clips->shared(path, [&] {
        // With an error code, exists() returns false instead of throwing, and the preset reason is
        // then the one logged.
        std::error_code ec;
        std::string problem = "no such file in the assets";
        std::shared_ptr<AudioClip> clip;
        if (std::filesystem::exists(path, ec)) clip = ctx.clips->open(path, &problem);
        if (clip) return clip;
        // A sound is never worth a scene that does not start: it plays as silence.
        Log::error(ctx.file + ": at " + at + ": the sound \"" + asset + "\" cannot be loaded (" + problem +
                   "); it plays as silence");
        return AudioClip::silence(std::filesystem::path(asset).stem().string());
    });
}

json Codec<std::shared_ptr<AudioClip>>::write(const std::shared_ptr<AudioClip>& v) {
    return v ? json(v->name()) : json(nullptr);
}

}  // namespace pr
