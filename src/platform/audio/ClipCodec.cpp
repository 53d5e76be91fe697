#include "platform/audio/ClipCodec.h"

#include <map>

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
    v = AudioClip::load(path);
    if (!v) ctx.fail(at, "cannot load the sound \"" + asset + "\"");
    cache()[path] = v;
}

json Codec<std::shared_ptr<AudioClip>>::write(const std::shared_ptr<AudioClip>& v) {
    return v ? json(v->name()) : json(nullptr);
}

}  // namespace pr
