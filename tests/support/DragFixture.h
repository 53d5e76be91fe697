#pragma once
// Fixture scenes for the draggable pictures: a canvas with the top layer
// "front", pictures under a shelf and targets with trigger colliders, played
// with the fixture's finger() through the real pointer router.
#include "support/EngineFixture.h"

namespace pr::test {

class DragTest : public EngineTest {
protected:
    /// A canvas root around `children`, with "front" as its last child, and
    /// beside it a sound registry with the sounds the pictures and targets play.
    json canvas(json children);
    json registry();
    /// A picture of 200 x 100 canvas units at `pos`, carrying `component` (and more json of its own).
    static json picture(const std::string& name, const std::string& component, Vec2 pos, json extra = json::object());
    /// A target with a trigger collider of `size` and a Probe that records its contacts.
    static json target(const std::string& name, Vec2 pos, Vec2 size = {300, 300}, json extra = json::object());

    int contacts(const std::string& event, const std::string& label) const;
};

}  // namespace pr::test
