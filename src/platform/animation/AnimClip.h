#pragma once
// What an Animator plays: named states, each a clip of keyframed tracks and
// timed events, as scene data writes them:
//
//   {"name": "open", "length": 0.5, "loop": false, "next": "idle",
//    "tracks": [{"target": "Lid", "property": "rotation", "keys": [[0, 0], [0.5, 90]]}],
//    "events": [{"time": 0.5, "method": "Opened"}, {"time": 0.25, "method": "Step", "arg": 2}]}
//
// A track's target is a child path below the animator's object ("" = the
// object itself). Key values by property: position [x, y] (anchored
// position), scale [x, y, z], rotation [z degrees], active [true/false or
// 1/0] (a step, no blending), color [r, g, b] or [r, g, b, a] (the Image).
// Keys go in time order; events fire in time order. A track's first key may
// be [time] alone: the track then starts from the value its property has when
// the state is entered (a swing let go swings back to rest from where it is).
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace pr {

enum class AnimProperty { Position, Scale, Rotation, Active, Color };

/// The property's scene name ("position"...).
const char* propertyName(AnimProperty p);

struct AnimKey {
    float time = 0;
    float value[4] = {0, 0, 0, 1};
    /// The value is the property's when the state is entered (a first key only).
    bool fromEntry = false;
};

struct AnimTrack {
    std::string target;
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float time = 0;
    std::string method;
    int arg = 0;
    bool hasArg = false;
};

struct AnimState {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    /// The state to go on with when a state that does not loop ends ("" = stay on its last frame).
    std::string next;

    template <class B>
    static void bindRecord(B& b) {
        b.field("name", &AnimState::name)
            .field("length", &AnimState::length)
            .field("loop", &AnimState::loop)
            .field("tracks", &AnimState::tracks)
            .field("events", &AnimState::events)
            .field("next", &AnimState::next);
    }
};

/// An animator's states; loading checks that names are unique, that `next`
/// names a state, that keys and events lie in order within the state, and
/// sorts the events by time.
struct AnimStates {
    std::vector<AnimState> list;

    /// The index of the state called `name`, or -1.
    int indexOf(const std::string& name) const;
};

template <>
struct Codec<AnimTrack> {
    static void read(AnimTrack& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(const AnimTrack& v);
    static void copy(AnimTrack& d, const AnimTrack& s, const CloneMap&) { d = s; }
};

/// Reading checks that some registered class has the method (with an int
/// parameter when "arg" is given), so that a misspelt name fails the load.
template <>
struct Codec<AnimEvent> {
    static void read(AnimEvent& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(const AnimEvent& v);
    static void copy(AnimEvent& d, const AnimEvent& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<AnimStates> {
    static void read(AnimStates& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(const AnimStates& v);
    static void copy(AnimStates& d, const AnimStates& s, const CloneMap&) { d = s; }
};

}  // namespace pr
