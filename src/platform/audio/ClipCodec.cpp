#include "platform/audio/ClipCodec.h"

#include <map>

namespace pr {

namespace {
struct ClipEntry {
    std::weak_ptr<AudioClip> clip;
    std::string asset;
};
std::map<std::string, ClipEntry>& cache() {
    static std::map<std::string, ClipEntry> c;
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
    if (auto c = cache()[path].clip.lock()) {
        v = c;
        return;
    }
    v = AudioClip::load(path);
    if (!v) ctx.fail(at, "cannot load the sound \"" + asset + "\"");
    cache()[path] = {v, asset};
}

json Codec<std::shared_ptr<AudioClip>>::write(const std::shared_ptr<AudioClip>& v) {
    return v ? json(v->name()) : json(nullptr);
}

}  // namespace pr
