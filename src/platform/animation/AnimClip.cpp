/*
 * Turns animation states between scene JSON and memory, refusing bad data with the path of the
 * faulty value. Reading goes from the whole list down to tracks, keys and events, and the checks
 * that need a complete state or the other states' names run once the list is read. A table of
 * properties drives both directions: it gives each property's name and how many values its keys
 * take. The code relies on ctx.fail not returning, as the lines after a check use what it has
 * checked.
 */
#include "platform/animation/AnimClip.h"

#include <algorithm>
#include <set>

#include "platform/scene/Registry.h"

namespace pr {

namespace {

// How many values follow the time in a key. maxValues must not exceed 4, the room in
// AnimKey::value.
struct PropertyInfo {
    AnimProperty property;
    const char* name;
    int minValues, maxValues;
};

constexpr PropertyInfo kProperties[] = {
    {AnimProperty::Position, "position", 2, 2}, {AnimProperty::Scale, "scale", 3, 3},
    {AnimProperty::Rotation, "rotation", 1, 1}, {AnimProperty::Active, "active", 1, 1},
    {AnimProperty::Color, "color", 3, 4},
};

// A property without a row would pass for position, so a new AnimProperty needs its row in the
// table.
const PropertyInfo& infoOf(AnimProperty p) {
    for (const auto& i : kProperties)
        if (i.property == p) return i;
    return kProperties[0];
}

AnimProperty readProperty(const json& j, LoadContext& ctx, const std::string& at) {
    std::string name;
    Codec<std::string>::read(name, j, ctx, at);
    for (const auto& i : kProperties)
        if (name == i.name) return i.property;
    ctx.fail(at, "unknown property \"" + name + "\" (position, scale, rotation, active or color)");
}

// An active key may be written as true or 1, both stored as 1.0; a boolean for another property is
// refused.
float readKeyValue(const json& j, AnimProperty p, LoadContext& ctx, const std::string& at) {
    if (p == AnimProperty::Active && j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
    if (!j.is_number()) ctx.fail(at, p == AnimProperty::Active ? "expected true or false" : "expected a number");
    return static_cast<float>(detail::readNumber(j, ctx, at));
}

AnimKey readKey(const json& j, AnimProperty p, bool first, LoadContext& ctx, const std::string& at) {
    const PropertyInfo& info = infoOf(p);
    // The time does not count: [0.5, 90] has one value, which suits rotation. An empty array or
    // something other than an array gives -1 and fails below, while [0.5] gives 0 and passes only
    // as the first key.
    int values = j.is_array() ? static_cast<int>(j.size()) - 1 : -1;
    bool fromEntry = first && values == 0;
    if (!fromEntry && (values < info.minValues || values > info.maxValues)) {
        std::string count = std::to_string(info.minValues) +
                            (info.maxValues > info.minValues ? " or " + std::to_string(info.maxValues) : "");
        ctx.fail(at, std::string("a ") + info.name + " key is [time, then " + count + " values]");
    }
    AnimKey k;
    k.fromEntry = fromEntry;
    // Read as a position value so that true or false is refused as a time, even on an active
    // track.
    k.time = readKeyValue(j[0], AnimProperty::Position, ctx, at + "/0");
    // Values not given keep AnimKey's defaults, so a color key with three values has alpha 1.
    for (int i = 0; i < values; ++i) k.value[i] = readKeyValue(j[i + 1], p, ctx, at + "/" + std::to_string(i + 1));
    return k;
}

// Asks all registered classes, since the object that will receive the event is not known while its
// field is read. This catches misspelt names; the Animator checks its own components later.
bool someClassHas(const Registry& r, const std::string& method, bool needsInt) {
    for (const auto& name : r.classNames()) {
        const MethodInfo* m = r.find(name)->method(method);
        if (m && (!needsInt || m->takesInt)) return true;
    }
    return false;
}

void checkState(AnimState& s, const AnimStates& all, LoadContext& ctx, const std::string& at) {
    if (s.name.empty()) ctx.fail(at + "/name", "a state needs a name");
    if (s.length < 0) ctx.fail(at + "/length", "the length cannot be negative");
    // Each pass of a loop has to use up some time, or the play head could wrap without end.
    if (s.loop && s.length <= 0) ctx.fail(at + "/length", "a looping state needs a length above 0");
    if (!s.next.empty() && all.indexOf(s.next) < 0) ctx.fail(at + "/next", "no state \"" + s.next + "\"");
    // Both ends count as inside: in a state of 0.5 s, an event at 0.5 passes and one at 0.6 fails.
    // This runs before the sort, so the index in the message is the one in the scene file.
    for (size_t i = 0; i < s.events.size(); ++i)
        if (s.events[i].time < 0 || s.events[i].time > s.length)
            ctx.fail(at + "/events/" + std::to_string(i) + "/time",
                     "the event lies outside the state (0 to " + json(s.length).dump() + " s)");
    // A stable sort keeps events with the same time in the order the scene lists them.
    std::stable_sort(s.events.begin(), s.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

const char* propertyName(AnimProperty p) { return infoOf(p).name; }

int AnimStates::indexOf(const std::string& name) const {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void Codec<AnimTrack>::read(AnimTrack& v, const json& j, LoadContext& ctx, const std::string& at) {
    checkKeys(j, ctx, at, {"target", "property", "keys"});
    if (!j.contains("property")) ctx.fail(at, "a track needs a property");
    // Read before the keys, because the property decides how many values a key may have and of
    // what kind.
    v.property = readProperty(j["property"], ctx, at + "/property");
    v.target.clear();
    if (j.contains("target")) Codec<std::string>::read(v.target, j["target"], ctx, at + "/target");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        ctx.fail(at + "/keys", "a track needs an array of keys");
    v.keys.clear();
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        std::string here = at + "/keys/" + std::to_string(i);
        v.keys.push_back(readKey(j["keys"][i], v.property, i == 0, ctx, here));
        // Equal times are allowed, which lets a value jump: keys at 0, 0.5 and 0.5 pass, 0.5
        // followed by 0.4 does not.
        if (i > 0 && v.keys[i].time < v.keys[i - 1].time) ctx.fail(here + "/0", "keys must go in time order");
    }
}

// Each key is written with the most values its property takes, so a color key read as [0, 1, 0, 0]
// comes out as [0, 1, 0, 0, 1]. A key that starts from the entry value is written as its time
// alone and so reads back as one.
json Codec<AnimTrack>::write(const AnimTrack& v) {
    json keys = json::array();
    int values = infoOf(v.property).maxValues;
    for (const AnimKey& k : v.keys) {
        json key = json::array({k.time});
        for (int i = 0; i < (k.fromEntry ? 0 : values); ++i)
            key.push_back(v.property == AnimProperty::Active ? json(k.value[i] != 0) : json(k.value[i]));
        keys.push_back(key);
    }
    return {{"target", v.target}, {"property", propertyName(v.property)}, {"keys", keys}};
}

void Codec<AnimEvent>::read(AnimEvent& v, const json& j, LoadContext& ctx, const std::string& at) {
    checkKeys(j, ctx, at, {"time", "method", "arg"});
    if (!j.contains("time") || !j.contains("method")) ctx.fail(at, "an event needs a time and a method");
    Codec<float>::read(v.time, j["time"], ctx, at + "/time");
    Codec<std::string>::read(v.method, j["method"], ctx, at + "/method");
    if (!someClassHas(ctx.classes(), v.method, false))
        ctx.fail(at + "/method", "no component class has a method \"" + v.method + "\"");
    v.hasArg = j.contains("arg");
    v.arg = 0;
    // Without an argument a method of either kind will do; with one, a class must have the method
    // with an int parameter.
    if (!v.hasArg) return;
    Codec<int>::read(v.arg, j["arg"], ctx, at + "/arg");
    if (!someClassHas(ctx.classes(), v.method, true))
        ctx.fail(at + "/arg", "no component class has a method \"" + v.method + "\" that takes a whole number");
}

json Codec<AnimEvent>::write(const AnimEvent& v) {
    json j = {{"time", v.time}, {"method", v.method}};
    // Written only if it was given, since its presence makes the next load ask for a method that
    // takes an int.
    if (v.hasArg) j["arg"] = v.arg;
    return j;
}

void Codec<AnimStates>::read(AnimStates& v, const json& j, LoadContext& ctx, const std::string& at) {
    // The whole list is read before any check, so next may name a state further down. A repeated
    // name is reported at its second use.
    Codec<std::vector<AnimState>>::read(v.list, j, ctx, at);
    std::set<std::string> seen;
    for (size_t i = 0; i < v.list.size(); ++i) {
        std::string here = at + "/" + std::to_string(i);
        checkState(v.list[i], v, ctx, here);
        if (!seen.insert(v.list[i].name).second)
            ctx.fail(here + "/name", "state \"" + v.list[i].name + "\" is named twice");
    }
}

json Codec<AnimStates>::write(const AnimStates& v) { return Codec<std::vector<AnimState>>::write(v.list); }

}  // namespace pr
