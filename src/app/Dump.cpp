/*
 * Turns the running engine into one JSON object and, on request, writes it to a file. dumpState
 * walks the scene tree, each object in turn writing its components, then adds the sound, ads, rate
 * prompt and preferences sections. Values are read at the moment of the call, so the dump belongs
 * between frames, when the scene is not halfway through an update.
 */
#include "app/Dump.h"

#include <fstream>

#include "app/AdsDump.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/rate/RatePopup.h"
#include "platform/scene/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"

namespace pr {

using json = nlohmann::json;

namespace {

// The fields come from the class's own table, and one without a writer is left out. They are
// stored after the two fixed keys, so a field named "type" or "enabled" would replace that key's
// value.
json component(const Component& c) {
    json j = json::object();
    j["type"] = c.className();
    j["enabled"] = c.isEnabled();
    for (const auto& f : c.classInfo().fields)
        if (f.write) j[f.name] = f.write(c);
    return j;
}

json object(Engine& engine, const GameObject& o) {
    // Made from the current window size, so screenRect follows a resize.
    Camera cam{engine.windowWidth(), engine.windowHeight()};
    const RectTransform& t = o.transform();
    Rect r = cam.screenRect(t);
    json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = engine.project().layerName(o.layer());
    j["activeSelf"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["worldPosition"] = Codec<Vec3>::write(t.worldPosition());
    j["localScale"] = Codec<Vec3>::write(t.localScale());
    j["rotation"] = t.worldRotation();
    j["screenRect"] = json::array({r.x, r.y, r.width, r.height});
    json comps = json::array();
    for (const auto& c : o.components())
        if (c.get() != &t) comps.push_back(component(*c));
    j["components"] = comps;
    return j;
}

json audio(Engine& engine) {
    const AudioEngine& a = engine.audio();
    json j;
    j["listenerVolume"] = a.listenerVolume();
    j["listenerPaused"] = a.listenerPaused();
    j["outputHeld"] = a.outputHeld();
    json entries = json::array();
    // Without a manager the registry is still written, as an empty array.
    if (AudioManager* m = AudioManager::instance.get()) {
        // The mixer's counts, read together so they are comparable with each other.
        std::vector<int> channels;
        // A sound without a source gets channel -1 instead of being left out, which keeps both
        // lists in step: with the second of three sounds lacking a source, the third still reads
        // mixed[2].
        for (const Sound& s : m->sounds) channels.push_back(s.source.get() ? s.source.get()->mixerChannel() : -1);
        std::vector<int64_t> mixed = a.mixedFrames(channels);
        size_t index = 0;
        for (const Sound& s : m->sounds) {
            json e;
            e["name"] = s.name;
            AudioSource* src = s.source.get();
            e["playing"] = src && src->isPlaying();
            e["held"] = src && src->isHeld();
            e["volume"] = src ? src->volume() : 0.0f;
            e["loop"] = src && src->loop();
            e["starts"] = src ? src->starts() : 0;
            e["position"] = src ? src->position() : 0;
            // -1 means no source, while 0 can be a source that has mixed nothing yet.
            e["mixedFrames"] = src ? mixed[index] : -1;
            ++index;
            e["ignoreListenerVolume"] = src && src->ignoreListenerVolume();
            e["ignoreListenerPause"] = src && src->ignoreListenerPause();
            entries.push_back(e);
        }
    }
    j["registry"] = entries;
    return j;
}

/// The rate prompt: events counted over all runs, whether it shows now, and its memory.
json rateDump(Engine& engine) {
    const RatePopup& r = engine.rate();
    return {{"countedEvents", r.state().events},
            {"showing", r.showing()},
            {"answered", r.state().answered},
            {"lastShown", r.state().lastShown}};
}

}  // namespace

json dumpState(Engine& engine) {
    json j;
    j["scene"] = engine.scenes().activeSceneName();
    j["buildIndex"] = engine.scenes().activeBuildIndex();
    j["timeScale"] = engine.time().timeScale;
    j["frame"] = engine.time().frameCount;
    json objects = json::array();
    for (const auto& o : engine.tree().allObjects()) objects.push_back(object(engine, *o));
    j["objects"] = objects;
    j["audio"] = audio(engine);
    j["ads"] = adsDump(engine);
    j["rate"] = rateDump(engine);
    // Starts as an object so that empty preferences give {} and not null.
    json prefs = json::object();
    for (const auto& [k, v] : engine.prefs().values()) prefs[k] = v;
    j["prefs"] = prefs;
    return j;
}

bool writeDump(Engine& engine, const std::string& path) {
    std::ofstream out(path);
    // Opening empties an earlier dump, and the state is gathered only if that worked.
    if (out) out << dumpState(engine).dump(1) << "\n";
    // A full disk may fail only the last write, which the close makes.
    if (out.is_open()) out.close();
    // The stream remembers a failed open, write or close, so this one test covers all three.
    if (!out) {
        Log::error("cannot write the dump to " + path);
        return false;
    }
    return true;
}

}  // namespace pr
