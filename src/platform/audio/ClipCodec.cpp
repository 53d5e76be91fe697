#include "platform/audio/ClipCodec.h"

#include <filesystem>
#include <map>

#include "platform/core/Log.h"

namespace pr {

namespace {
// By resolved path; a clip no field holds any more is loaded again when named.
std::map<std::string, std::weak_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> c;
    return c;
}
}  // namespace

void Codec<std::shared_ptr<AudioClip>>::read(std::shared_ptr<AudioClip>& v, const json& j, LoadContext& ctx,
                                             const std::string& at) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) ctx.fail(at, "expected a sound file name");
    std::string asset = j.get<std::string>();
    std::string path = ctx.assetPath ? ctx.assetPath(asset) : asset;
    if (path.empty()) ctx.fail(at, "sound file name \"" + asset + "\" is outside the assets");
    if (auto c = cache()[path].lock()) {
        v = c;
        return;
    }
    std::error_code ec;
    std::string problem = "no such file in the assets";
    v = std::filesystem::exists(path, ec) ? AudioClip::open(path, &problem) : nullptr;
    if (!v) {
        // A sound is never worth a scene that does not start: it plays as silence.
        Log::error(ctx.file + ": at " + at + ": the sound \"" + asset + "\" cannot be loaded (" + problem +
                   "); it plays as silence");
        v = AudioClip::silence(std::filesystem::path(asset).stem().string());
    }
    cache()[path] = v;
}

json Codec<std::shared_ptr<AudioClip>>::write(const std::shared_ptr<AudioClip>& v) {
    return v ? json(v->name()) : json(nullptr);
}

}  // namespace pr
