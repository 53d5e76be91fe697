#pragma once
// One entry of the sound registry, edited in the scene as an element of the
// registry's list.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

namespace pr {

template <class R>
struct RecordBinder;

struct Sound {
    std::string name;                  ///< the key callers play it by; exact, case-sensitive
    std::shared_ptr<AudioClip> clip;   ///< the sound data
    float volum = 1;                   ///< the source's volume when the registry creates it
    bool loop = false;                 ///< the source's loop flag when created
    bool playOnAwake = false;          ///< starts as soon as the registry is created
    /// The scenes that play it, by name; empty for every scene. A sound kept
    /// to some scenes is decoded while one of them is read ahead or shown,
    /// and its samples are given back in the others.
    std::vector<std::string> scenes;
    Ref<AudioSource> source;           ///< made by the registry; never set in the scene

    static void bindRecord(RecordBinder<Sound>& b);
};

}  // namespace pr
