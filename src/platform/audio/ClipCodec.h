#pragma once
// Clips in scene data: a file name under the assets ("sounds/Click.wav").
// A clip that cannot be loaded (missing or damaged) is one error line and plays
// as silence; clips already in memory are shared between the fields that name
// them. The clips come from the audio engine's ClipCache (LoadContext::clips).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldCodec.h"

namespace pr {

template <>
struct Codec<std::shared_ptr<AudioClip>> {
    static void read(std::shared_ptr<AudioClip>& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(const std::shared_ptr<AudioClip>& v);
    static void copy(std::shared_ptr<AudioClip>& d, const std::shared_ptr<AudioClip>& s, const CloneMap&) { d = s; }
};

}  // namespace pr
