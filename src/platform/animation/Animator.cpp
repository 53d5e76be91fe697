/*
 * Plays one state at a time on the animator's object. tick picks the time step, step cuts it where
 * states end or loop, and advanceOnce moves the play head over one such span, writes the tracks
 * and then fires the events passed. Entering a state resolves its targets and raises entries_, by
 * which the code notices that an event handler has switched state in the middle of a step. The
 * first part of the file hooks checks onto the loading of the states field that need the finished
 * object tree.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/detail/Keyframes.h"
#include "platform/animation/detail/TrackWriter.h"
#include "platform/core/Log.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Time.h"

namespace pr {

namespace {

// Spans of the play head in one step: a frame that passes more loop wraps or
// chained states than this skips the rest without their events.
constexpr int kMaxSpans = 64;

std::string where(const Animator& a) { return "Animator on \"" + a.gameObject().path() + "\""; }

/// Targets and the default state can only be checked once the whole object tree exists.
void checkLoaded(const Animator& a, LoadContext& ctx, const std::string& at) {
    const auto& list = a.states.list;
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t k = 0; k < list[i].tracks.size(); ++k) {
            const std::string& target = list[i].tracks[k].target;
            if (!target.empty() && !a.gameObject().findPath(target))
                ctx.fail(at + "/" + std::to_string(i) + "/tracks/" + std::to_string(k) + "/target",
                         "no object \"" + target + "\" below \"" + a.gameObject().path() + "\"");
        }
    // The path ends in the states field, so its last part is cut to name the sibling: "/a/states"
    // becomes "/a/defaultState".
    if (!a.defaultState.empty() && a.states.indexOf(a.defaultState) < 0)
        ctx.fail(at.substr(0, at.rfind('/')) + "/defaultState", "no state \"" + a.defaultState + "\"");
}

/// An event's method, as the scene names it, and where.
struct EventCall {
    std::string method;
    bool withArg;
    std::string at;
};

/// The events in the order the scene file lists them (the states sort theirs by time).
std::vector<EventCall> eventCalls(const json& states, const std::string& at) {
    // Works on the JSON without checking it again, so it must run after the states' own read has
    // accepted it.
    std::vector<EventCall> out;
    for (size_t i = 0; i < states.size(); ++i) {
        if (!states[i].contains("events")) continue;
        const json& events = states[i]["events"];
        for (size_t k = 0; k < events.size(); ++k)
            out.push_back({events[k]["method"].get<std::string>(), events[k].contains("arg"),
                           at + "/" + std::to_string(i) + "/events/" + std::to_string(k)});
    }
    return out;
}

/// An event calls the components of the animator's own object: one of them must have its method.
void checkEvents(const Animator& a, const std::vector<EventCall>& calls, LoadContext& ctx) {
    // One component with the method is enough. If the event has an argument, that method must also
    // take an int.
    for (const EventCall& e : calls) {
        bool found = false;
        for (const auto& c : a.gameObject().components()) {
            const MethodInfo* m = c->classInfo().method(e.method);
            found = found || (m && (!e.withArg || m->takesInt));
        }
        if (!found)
            ctx.fail(e.withArg ? e.at + "/arg" : e.at + "/method",
                     "no component on \"" + a.gameObject().path() + "\" has a method \"" + e.method + "\"" +
                         (e.withArg ? " that takes a whole number" : ""));
    }
}

void checkAfterLoad(FieldT<Component>& states) {
    // The original reader is copied because the next statement replaces it, and the new one still
    // calls it.
    auto read = states.read;
    states.read = [read](Component& c, const json& j, LoadContext& ctx, const std::string& at) {
        read(c, j, ctx, at);
        const auto* a = static_cast<const Animator*>(&c);
        // The calls are gathered now, while the JSON is at hand, and checked later. The check
        // keeps a plain pointer to the component and a reference to ctx, so both must still exist
        // when it runs.
        ctx.defer([a, &ctx, at, calls = eventCalls(j, at)] {
            checkLoaded(*a, ctx, at);
            checkEvents(*a, calls, ctx);
        });
    };
}

}  // namespace

void Animator::bind(ClassBinder<Animator>& b) {
    b.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("unscaledTime", &Animator::unscaledTime)
        .inspect("state", [](const Animator& a) { return a.currentState(); });
    // The field can only be found after it has been bound above, and under the same name.
    for (auto& f : b.info.fields)
        if (f.name == "states") checkAfterLoad(f);
}

void Animator::awake() {
    // A state entered before awake, for instance by Play, is kept.
    if (current_ < 0) reset();
}

// Without a default state the first in the list plays. An unknown default, or an empty list,
// leaves current_ at -1, and then nothing plays.
void Animator::reset() {
    if (defaultState.empty()) {
        current_ = -1;
        if (!states.list.empty()) enter(0);
        return;
    }
    int index = states.indexOf(defaultState);
    if (index < 0) {
        current_ = -1;
        Log::error(where(*this) + ": no state \"" + defaultState + "\"");
        return;
    }
    enter(index);
}

// An unknown name leaves the current state playing. Naming the current state starts it again from
// 0.
void Animator::Play(const std::string& state) {
    int index = states.indexOf(state);
    if (index < 0) return Log::error(where(*this) + ": no state \"" + state + "\"");
    enter(index);
}

bool Animator::IsInState(const std::string& state) const { return current_ >= 0 && currentState() == state; }

std::string Animator::currentState() const { return current_ >= 0 ? states.list[current_].name : std::string(); }

// Nothing is written or fired yet; the next span does that, and atStart_ makes it include events
// at time 0. entries_ also changes when the same state is entered again, which comparing current_
// would miss.
void Animator::enter(int index) {
    current_ = index;
    time_ = 0;
    atStart_ = true;
    ++entries_;
    resolveTargets();
}

void Animator::resolveTargets() {
    const AnimState& s = states.list[current_];
    // The three lists run parallel to the state's tracks and are rebuilt on each entry, so a
    // missing Image is reported once per entry.
    targets_.assign(s.tracks.size(), {});
    warned_.assign(s.tracks.size(), false);
    entry_.assign(s.tracks.size(), {0, 0, 0, 1});
    for (size_t k = 0; k < s.tracks.size(); ++k) {
        const std::string& path = s.tracks[k].target;
        GameObject* o = path.empty() ? &gameObject() : gameObject().findPath(path);
        if (o) targets_[k] = o->shared_from_this();
        else Log::error(where(*this) + ": state \"" + s.name + "\": no object \"" + path + "\" below it");
        // Read before the new state writes anything, so the track starts from where the previous
        // state left the property. A track needs at least one key here, which loading makes sure
        // of.
        if (o && s.tracks[k].keys.front().fromEntry) readTrack(s.tracks[k].property, *o, entry_[k].data());
    }
}

void Animator::tick(const Time& time) {
    if (!gameObject().activeInHierarchy()) {
        // Done once, on the first tick that finds the object hidden; wasActive_ holds off repeats
        // until it has been seen active again.
        if (wasActive_) reset();  // it plays its default state from the start when it is shown again
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    if (!isEnabled() || !isAwake() || isMarkedForDestroy() || gameObject().isMarkedForDestroy()) return;
    double dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (dt > 0) step(dt);
}

void Animator::step(double seconds) {
    double left = seconds;
    // Zero seconds left still gets a span, so a step that ends exactly on a loop's end also shows
    // its start and fires its events at 0. For a 0.5 s loop, a step of 1.2 s from 0 leaves 0.7,
    // then 0.2, and ends at 0.2.
    for (int span = 0; span < kMaxSpans && left >= 0 && current_ >= 0; ++span) left = advanceOnce(left);
    // Reached when the spans ran out: a 0.25 s loop stepped by 20.1 s uses 16 s in 64 spans, and
    // the remaining 4.1 s puts the head at 0.1 s.
    if (left > 0 && current_ >= 0 && states.list[current_].loop) {
        time_ = std::fmod(time_ + left, static_cast<double>(states.list[current_].length));
        sample();
    }
}

// Returns the seconds left for the next span, or -1 when the step is over. Tracks are written
// before events fire, so handlers find the objects in the pose of that moment.
double Animator::advanceOnce(double seconds) {
    const AnimState& s = states.list[current_];
    unsigned entry = entries_;
    double from = time_, to = time_ + seconds, length = s.length;
    bool fromStart = atStart_;
    atStart_ = false;
    if (to < length) {
        time_ = to;
        sample();
        fireEvents(from, to, fromStart);
        return -1;
    }
    // Tells a state already resting on its last frame from one that ends now. Without the test of
    // fromStart, a state of length 0 would count as ended and never go on to its next one.
    bool endedBefore = !fromStart && from >= length;
    time_ = length;
    sample();
    // When a handler has switched state, the rest of the step is dropped and the new state begins
    // with the next step.
    if (!fireEvents(from, length, fromStart) || entries_ != entry) return -1;
    if (s.loop && length > 0) {
        time_ = 0;
        atStart_ = true;
        return to - length;
    }
    if (endedBefore || s.next.empty()) return -1;  // stays on its last frame
    int next = states.indexOf(s.next);
    if (next < 0) return -1;
    enter(next);
    return to - length;
}

void Animator::sample() {
    const AnimState& s = states.list[current_];
    // targets_ was sized on entry, so a track added since then is passed over, as is one whose
    // target is gone.
    for (size_t k = 0; k < s.tracks.size() && k < targets_.size(); ++k) {
        auto target = targets_[k].lock();
        if (!target) continue;
        float value[4] = {0, 0, 0, 1};
        const float* entry = s.tracks[k].keys.front().fromEntry ? entry_[k].data() : nullptr;
        sampleTrack(s.tracks[k], static_cast<float>(time_), value, entry);
        if (!writeTrack(s.tracks[k].property, value, *target) && !warned_[k]) {
            warned_[k] = true;
            Log::error(where(*this) + ": state \"" + s.name + "\": \"" + target->path() + "\" has no Image to colour");
        }
    }
}

bool Animator::fireEvents(double from, double to, bool fromStart) {
    unsigned entry = entries_;
    int state = current_;
    for (size_t i = 0; i < states.list[state].events.size(); ++i) {
        AnimEvent e = states.list[state].events[i];  // a handler may change the list
        // The start of a span is left out and its end included, so neighbouring spans do not fire
        // an event twice: with steps from 0 to 0.25 to 0.5, an event at 0.25 fires in the first
        // only. fromStart lets in an event at exactly 0.
        bool passed = (e.time > from || (fromStart && e.time >= from)) && e.time <= to;
        if (!passed) continue;
        fire(e);
        if (entries_ != entry) return false;  // the handler switched state: the old one stops here
    }
    return true;
}

// Calls every component here that has the method, not just the first. An event without an argument
// passes 0.
void Animator::fire(const AnimEvent& e) {
    bool handled = false;
    auto components = gameObject().components();  // a handler may add or remove components
    for (const auto& c : components) {
        const MethodInfo* m = c->classInfo().method(e.method);
        if (!m || c->isMarkedForDestroy()) continue;
        handled = true;
        guarded(*c, e.method.c_str(), [&] { m->call(*c, e.arg); });
    }
    if (!handled)
        Log::error(where(*this) + ": event \"" + e.method + "\" of state \"" + currentState() +
                   "\": no component here has that method");
}

}  // namespace pr
