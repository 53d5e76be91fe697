#include "support/DragFixture.h"

#include <algorithm>

#include "support/Probe.h"

namespace pr::test {

json DragTest::registry() {
    json sounds = json::array();
    for (const char* name : {"Music", "drop", "Click", "Eating", "Level1Complete", "LevelBtn", "PlayBtn", "Trable",
                             "Trumpet", "Guitar"})
        sounds.push_back({{"name", name}, {"clip", sound(name)}, {"loop", std::string(name) == "Music"},
                          {"playOnAwake", std::string(name) == "Music"}});
    return obj("Registry", {{"components", {{{"type", "AudioManager"}, {"sounds", sounds}}}}});
}

json DragTest::canvas(json children) {
    children.push_back(obj("front", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}));
    return obj("Canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", children}});
}

// The Image goes in front of the components from extra and the named component behind them: extra
// with [A] gives Image, A, component. Name, layer and rect overwrite those in extra.
json DragTest::picture(const std::string& name, const std::string& component, Vec2 pos, json extra) {
    json o = std::move(extra);
    o["name"] = name;
    o["layer"] = "item";
    o["rect"] = {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {200, 100}}};
    json comps = o.value("components", json::array());
    comps.insert(comps.begin(), json{{"type", "Image"}, {"color", "#ff8c6b"}});
    comps.push_back(json{{"type", component}});
    o["components"] = comps;
    return o;
}

json DragTest::target(const std::string& name, Vec2 pos, Vec2 size, json extra) {
    json o = std::move(extra);
    o["name"] = name;
    o["rect"] = {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {size.x, size.y}}};
    json comps = o.value("components", json::array());
    comps.push_back(json{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}});
    // The label is the target's name, so contacts() can be asked by that name.
    comps.push_back(json{{"type", "Probe"}, {"label", name}});
    o["components"] = comps;
    return o;
}

int DragTest::contacts(const std::string& event, const std::string& label) const {
    // Counts exact matches of "event:label", over everything recorded since the list was last
    // emptied.
    return static_cast<int>(std::count(Probe::events.begin(), Probe::events.end(), event + ":" + label));
}

}  // namespace pr::test
