// The drop targets: each contact rule with its scene, tag and name conditions,
// on fixture scenes whose items touch the targets through real physics.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "reactions/TriggerItems.h"
#include "support/DragFixture.h"

namespace pr::test {
namespace {

// World-space tolerance for positions that went through the canvas-to-world conversion and a few
// physics frames.
constexpr float kEps = 1e-3f;

/// A released item: a dynamic body with an enabled solid collider, off every target.
json itemJson(const std::string& name, const std::string& tag, json children = json::array()) {
    // The Image has to stay the first component, because the gem fixture sets its picture through
    // components[0]. The body is dynamic and the collider is not a trigger, so a contact comes
    // from this item's collider entering the target's trigger.
    return obj(name, {{"tag", tag},
                      {"layer", "item"},
                      {"rect", {{"anchoredPosition", {-700, -400}}, {"sizeDelta", {120, 120}}}},
                      {"components", {{{"type", "Image"}, {"sprite", ""}, {"color", "#8bd17c"}},
                                      {{"type", "Rigidbody2D"}, {"bodyType", 0}},
                                      {{"type", "BoxCollider2D"}, {"size", {60, 60}}}}},
                      {"children", children}});
}

// Builds a target with a 200 by 200 trigger over its whole rect. The fields argument carries just
// the rule's own references; the type is filled in here. It is taken by value, so a caller can
// build several targets from one object.
json targetObj(const std::string& name, const std::string& tag, json fields = json::object(), json children = json::array()) {
    fields["type"] = "TriggerItems";
    return obj(name, {{"tag", tag},
                      {"rect", {{"anchoredPosition", {0, 0}}, {"sizeDelta", {200, 200}}}},
                      {"components", {{{"type", "Image"}, {"sprite", ""}},
                                      {{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", true}},
                                      fields}},
                      {"children", children}});
}

// Base for the drop tests: startWith builds the scene, drop causes a contact through physics, and
// the other helpers read back what the rule did to the item.
class DropTargetTest : public DragTest {
protected:
    /// Room holds the target T at index 0, "Inside" at 1 and "Slot" at 2.
    void startWith(const std::string& sceneName, json target, json items, json roomExtra = json::object()) {
        // The extra object is the starting point and name and children are then overwritten, so a
        // test can add components to Room but cannot change its children this way.
        json room = std::move(roomExtra);
        room["name"] = "Room";
        // The order matters: a crown goes to the sibling after its face, so tests that move Inside
        // to the front change which object T's next sibling is.
        room["children"] = {target, obj("Inside"), obj("Slot", {{"rect", {{"anchoredPosition", {400, 0}}}}})};
        json scroll = obj("Scroll View", {{"components", {{{"type", "ScrollRect"}}}}});
        start({scene(sceneName, json::array({registry(), canvas({room, obj("Cupboard"), scroll,
                                                                 obj("Shelf", {{"children", items}})})}))});
    }
    // Looks the item up by name in the whole tree, so it still works after a rule has moved the
    // item to another parent. The result is dereferenced unchecked, so the name must exist and
    // should be unique in the scene.
    GameObject& placed(const std::string& name) { return *engine->tree().find(name); }
    /// Moves the item onto `onto` (a path) and lets physics report the contact.
    void drop(const std::string& name, const std::string& onto) {
        // Setting the position triggers no rule by itself; the frames that follow let physics
        // notice the overlap and call the target.
        placed(name).transform().setWorldPosition(find(onto).transform().worldPosition());
        frames(3);
    }
    // Both components must be gone. A collider that is merely disabled, as on eaten food, does not
    // count as stripped.
    bool stripped(const std::string& name) {
        return !placed(name).getComponent<Rigidbody2D>() && !placed(name).getComponent<BoxCollider2D>();
    }
    // Finds the source by the sound's name and throws on an unknown one, so a misspelt name fails
    // the test with a message instead of a null access.
    AudioSource& sound(const std::string& n) {
        for (Sound& s : AudioManager::instance->sounds)
            if (s.name == n) return *s.source;
        throw std::runtime_error("no sound " + n);
    }
};

struct RuleCase {
    const char* label;
    const char* scene;
    const char* targetTag;
    const char* itemTag;
    const char* itemName;
    const char* newParent;  // the item's parent after the contact; "Shelf" = not taken
    bool stripped;
    int sibling;  // expected sibling index under the new parent, -1 = any
};

class ContactRule : public DropTargetTest, public ::testing::WithParamInterface<RuleCase> {};

// Drops one item on one target and compares parent, components, order and position with the table
// row. Both cupBoard and front are set for every row, so a refusal comes from scene, tag or name
// and not from an unset reference.
TEST_P(ContactRule, TakesTheItemOnlyWhereTheRuleSays) {
    const RuleCase& c = GetParam();
    startWith(c.scene, targetObj("T", c.targetTag, {{"cupBoard", "Canvas/Cupboard"}, {"front", "Canvas/front"}}),
              {itemJson(c.itemName, c.itemTag), obj("Earlier")});
    // Gives Inside a child before the drop. A toy put in first gets sibling index 0, while one
    // that was merely appended would get 1, so the expected 0 tells the two apart.
    find("Canvas/Shelf/Earlier").setParent(&find("Canvas/Room/Inside"));
    find("Canvas/Room/T").setAsFirstSibling();
    drop(c.itemName, "Canvas/Room/T");
    GameObject& p = placed(c.itemName);
    EXPECT_EQ(p.parent()->name(), c.newParent);
    EXPECT_EQ(stripped(c.itemName), c.stripped);
    // The check is skipped for -1, which the table uses where the order does not matter or the
    // item was refused.
    if (c.sibling >= 0) {
        EXPECT_EQ(p.siblingIndex(), c.sibling);
    }
    if (c.stripped) {
        Vec3 t = find("Canvas/Room/T").transform().worldPosition();
        // Just x is compared, since a mask is placed above the centre and would fail the same
        // check on y.
        EXPECT_NEAR(p.transform().worldPosition().x, t.x, kEps);  // snapped onto the target
    }
    // The streamed message is evaluated on failure alone, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Accepting rows are paired with near misses that change one condition: boxTakesToys differs from
// boxOnlyInLevel1 by scene and from boxIgnoresFood by tag, and cake against Cake shows that the
// name match is case-sensitive. Labels become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContactRule,
    ::testing::Values(
        RuleCase{"boxTakesToys", "Level_1", "box", "items", "Toy", "Inside", false, 0},
        RuleCase{"boxOnlyInLevel1", "Level_2", "box", "items", "Toy", "Shelf", false, -1},
        RuleCase{"boxIgnoresFood", "Level_1", "box", "food", "Toy", "Shelf", false, -1},
        RuleCase{"cupboardTakesClothes", "Level_3", "cupboard", "cloths", "Shirt", "Cupboard", false, -1},
        RuleCase{"cupboardOnlyInLevel3", "Level_4", "cupboard", "cloths", "Shirt", "Shelf", false, -1},
        RuleCase{"fridgeTakesFood", "Level_4", "fridge", "food", "Milk", "T", false, -1},
        RuleCase{"fridgeTakesPlates", "Level_4", "fridge", "plate", "Plate", "T", false, -1},
        RuleCase{"fridgeIgnoresToys", "Level_4", "fridge", "cloths", "Shirt", "Shelf", false, -1},
        RuleCase{"cabinTakesItems", "Level_4", "cabin", "items", "Cup", "T", false, -1},
        RuleCase{"ovenTakesTheCake", "Level_4", "oven", "food", "cake", "T", false, -1},
        RuleCase{"ovenWantsTheName", "Level_4", "oven", "food", "Cake", "Shelf", false, -1},
        RuleCase{"handHoldsFood", "Level_2", "hand", "food", "Apple", "T", true, -1},
        RuleCase{"handHoldsItemsInTheMenuToo", "Menu", "hand", "items", "Toy", "T", true, -1},
        RuleCase{"maskOnAFace", "Level_3", "face", "mask", "Mask", "T", true, -1},
        RuleCase{"gemSlotOnlyInLevel1", "Level_2", "dull", "diamond", "Gem", "Shelf", false, -1}),
    [](const auto& info) { return std::string(info.param.label); });

// Fixture for the gem puzzle: a Door with two slots, whose button, star and popup show whether the
// puzzle was completed.
class GemTest : public DropTargetTest {
protected:
    // Builds the puzzle with the given number of gems on the Shelf. Both slots refer to the same
    // popup and star, so whichever slot receives the completing gem can start them.
    void startGems(int gems) {
        json popup = obj("Popup", {{"components", {{{"type", "Animator"},
                                                    {"states", {{{"name", "idle"}, {"length", 1}, {"loop", true}},
                                                                {{"name", "massage3"}, {"length", 1}}}}}}}});
        // The star is started by the completion, not by being switched on.
        json star = obj("Star", {{"active", false},
                                 {"components", {{{"type", "ParticleSystem"}, {"burst", 5}, {"playOnAwake", false}}}}});
        json fields = {{"popMassage", "Canvas/Popup"}, {"doorStar", "Canvas/Door/Star"}};
        json slot1 = targetObj("Slot1", "dull", fields);
        json slot2 = targetObj("Slot2", "dull", fields);
        // Slot1 spans -100 to 100 and Slot2 300 to 500, so a gem with its 60-wide collider centred
        // on one slot cannot touch the other.
        slot2["rect"]["anchoredPosition"] = {400, 0};
        // The button starts non-interactable, which is what lets complete() read the completion
        // from it.
        json door = obj("Door", {{"components", {{{"type", "Image"}}, {{"type", "Button"}, {"interactable", false}}}},
                                 {"children", {slot1, slot2, star}}});
        json items = json::array();
        for (int i = 0; i < gems; ++i) {
            json g = itemJson("Gem" + std::to_string(i), "diamond");
            g["components"][0]["sprite"] = "pictures/gem.svg";
            items.push_back(g);
        }
        // The picture measures 90 by 70, unlike the 200 by 200 slot and the 120 by 120 gem rect,
        // so a slot of that size can only have taken it from the picture.
        assets.write("pictures/gem.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="70"><rect width="90" height="70"/></svg>)");
        // The order fixes the load indices: 0 is Level_1 with the puzzle, 1 is an empty scene to
        // leave to.
        start({scene("Level_1", json::array({registry(), canvas({door, popup, obj("Shelf", {{"children", items}})})})),
               scene("Level_2", json::array())});
    }
    bool complete() { return find("Canvas/Door").getComponent<Button>()->interactable; }
};

// Follows the puzzle through both gems. The first fills its slot and raises the count to 1; the
// second completes the door, starts the effects and puts the count back to 0.
TEST_F(GemTest, TwoGemsCompleteTheDoor) {
    startGems(2);
    drop("Gem0", "Canvas/Door/Slot1");
    // The gem is not moved into the slot: it is switched off where it is, and the slot's own Image
    // takes over its picture.
    EXPECT_FALSE(find("Canvas/Shelf/Gem0").activeSelf());
    EXPECT_EQ(find("Canvas/Door/Slot1").getComponent<Image>()->sprite, "pictures/gem.svg");
    RectTransform& slot = find("Canvas/Door/Slot1").transform();  // the gem picture's own size
    EXPECT_EQ(slot.sizeDelta(), (Vec2{90, 70}));
    // With both anchors at one point, the size delta checked above is the real size and does not
    // depend on the Door's rect.
    EXPECT_EQ(slot.anchorMax(), slot.anchorMin());
    // A filled slot turns its trigger off, so another gem dropped there is not counted.
    EXPECT_FALSE(find("Canvas/Door/Slot1").getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_EQ(TriggerItems::diamondCount, 1);
    EXPECT_FALSE(complete());
    EXPECT_EQ(sound("drop").starts(), 1);
    drop("Gem1", "Canvas/Door/Slot2");
    EXPECT_TRUE(complete());
    EXPECT_EQ(TriggerItems::diamondCount, 0);
    EXPECT_TRUE(find("Canvas/Door/Star").activeSelf());
    EXPECT_TRUE(find("Canvas/Door/Star").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(find("Canvas/Popup").getComponent<Animator>()->currentState(), "massage3");
    EXPECT_EQ(sound("Level1Complete").starts(), 1);
    // Called on Slot1 although Slot2 completed the door; it works because both hold the same star
    // reference.
    find("Canvas/Door/Slot1").getComponent<TriggerItems>()->Parti_Off();
    EXPECT_FALSE(find("Canvas/Door/Star").activeSelf());
}

TEST_F(GemTest, TheCounterIsSharedAndRestartsAfterEachCompletion) {
    startGems(4);
    const char* slots[] = {"Canvas/Door/Slot1", "Canvas/Door/Slot2"};
    for (int i = 0; i < 4; ++i) {
        // Each slot takes one gem; re-open them to place the third and fourth.
        for (const char* s : slots) find(s).getComponent<BoxCollider2D>()->setEnabled(true);
        // Slots alternate: gems 0 and 2 go to Slot1, 1 and 3 to Slot2. The count runs 1, 0, 1, 0,
        // completing at the second and fourth gem, hence two completion sounds. Gems placed
        // earlier are inactive, so a re-opened slot is not touched by them.
        drop("Gem" + std::to_string(i), slots[i % 2]);
        find("Canvas/Shelf").setActive(true);
    }
    EXPECT_EQ(sound("Level1Complete").starts(), 2);
    EXPECT_EQ(TriggerItems::diamondCount, 0);
}

// The count is a static member, not scene data, so it keeps the first gem while Level_1 is
// unloaded and loaded again. One more gem in Slot2 is then enough.
TEST_F(GemTest, AGemPlacedBeforeLeavingStillCountsAfterComingBack) {
    startGems(2);
    drop("Gem0", "Canvas/Door/Slot1");
    engine->scenes().loadScene(1);
    frames(1);
    engine->scenes().loadScene(0);
    frames(1);
    EXPECT_EQ(TriggerItems::diamondCount, 1);
    drop("Gem1", "Canvas/Door/Slot2");
    EXPECT_TRUE(complete());
}

class HoldAndWearTest : public DropTargetTest {};

TEST_F(HoldAndWearTest, AFullHandOrFaceIgnoresMoreWhileTheCrownLooksAtTheNextSlot) {
    // The child Worn makes the face count as full from the start.
    json face = targetObj("T", "face", {}, {obj("Worn")});
    startWith("Level_3", face, {itemJson("Apple", "food"), itemJson("Mask", "mask"), itemJson("Crown", "crown")});
    // Room's order becomes Inside, T, Slot, which makes Slot the sibling right after the face.
    // Without this the crown would look at Inside.
    find("Canvas/Room/Inside").setAsFirstSibling();  // the face, then its crown slot
    drop("Apple", "Canvas/Room/T");
    drop("Mask", "Canvas/Room/T");
    EXPECT_EQ(placed("Apple").parent()->name(), "Shelf");
    EXPECT_EQ(placed("Mask").parent()->name(), "Shelf");
    drop("Crown", "Canvas/Room/T");
    EXPECT_EQ(placed("Crown").parent()->name(), "Slot");
    EXPECT_TRUE(stripped("Crown"));
    // The list holds exactly one entry, so the refused food and mask logged nothing and the
    // crown's rule logged the name of its slot.
    EXPECT_EQ(infos(), std::vector<std::string>{"Slot"});
}

TEST_F(HoldAndWearTest, ACrownForAFullSlotStaysButTheSlotIsNamed) {
    startWith("Level_3", targetObj("T", "face"), {itemJson("Crown", "crown")});
    find("Canvas/Room/Inside").setAsFirstSibling();
    find("Canvas/Shelf").setActive(true);
    auto taken = GameObject::create(engine->registry(), "OldCrown");
    // Any child makes the slot full; this one needs no components or tag. The crown is then
    // refused, yet the slot's name is still logged.
    taken->setParent(&find("Canvas/Room/Slot"), false);
    drop("Crown", "Canvas/Room/T");
    EXPECT_EQ(placed("Crown").parent()->name(), "Shelf");
    EXPECT_EQ(infos(), std::vector<std::string>{"Slot"});
}

TEST_F(HoldAndWearTest, AMaskSitsAlittleAboveTheFaceCentre) {
    startWith("Level_2", targetObj("T", "face"), {itemJson("Mask", "mask")});
    drop("Mask", "Canvas/Room/T");
    Vec3 face = find("Canvas/Room/T").transform().worldPosition();
    // The offset is in world units and applies to y. This is the check that the table test leaves
    // out by comparing x alone.
    EXPECT_NEAR(placed("Mask").transform().worldPosition().y, face.y + 0.22f, kEps);
}

// Eating takes the food as a child of the face, blocks scrolling and further contacts, and shrinks
// it to nothing while the sound plays.
TEST_F(HoldAndWearTest, AFaceEatsFoodAwayInHalfASecond) {
    startWith("Level_2", targetObj("T", "face"), {itemJson("Apple", "food")});
    drop("Apple", "Canvas/Room/T");
    GameObject& apple = placed("Apple");
    EXPECT_EQ(apple.parent()->name(), "T");
    EXPECT_FALSE(find("Canvas/Scroll View").getComponent<ScrollRect>()->isEnabled());
    // The collider is disabled but kept, while the body is removed, so stripped() would be false
    // here.
    EXPECT_FALSE(apple.getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_EQ(apple.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(sound("Eating").starts(), 1);
    engine->runSeconds(0.5);
    // The comparison is exact, so the shrink has to end on zero itself. The frames run by drop
    // come on top of the half second.
    EXPECT_EQ(apple.transform().localScale(), (Vec3{0, 0, 0}));
}

struct HandCase {
    const char* instrument;
    const char* loop;  // made audible, or null
};

class InstrumentInHand : public HoldAndWearTest, public ::testing::WithParamInterface<HandCase> {};

// The loops are already playing silently, and taking an instrument must change just the volume of
// the matching one. For harp the expected volumes are Trable 1, Trumpet 0, Guitar 0; for drum all
// three stay 0.
TEST_P(InstrumentInHand, AnEmptyHandMakesOnlyItsLoopAudibleAndStartsItsEffect) {
    const HandCase& c = GetParam();
    // Effects that do not play on awake: only the rule's own start makes them play.
    json fx = obj("Fx", {{"active", false},
                         {"components", {{{"type", "ParticleSystem"}, {"burst", 3}, {"playOnAwake", false}}}}});
    startWith("Level_5", targetObj("T", "hand"), {itemJson(c.instrument, "music", {fx}), itemJson("bell", "music", {fx})});
    const char* loops[] = {"Trable", "Trumpet", "Guitar"};
    for (const char* loop : loops) {
        // Each loop is started once and muted before the drop, so a start count still at 1
        // afterwards proves that the rule did not restart it.
        AudioManager::instance->PlayLoop(loop);
        AudioManager::instance->VolumeOff(loop);
    }
    drop(c.instrument, "Canvas/Room/T");
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        // The null test comes first and short-circuits, because building a std::string from a null
        // pointer is undefined.
        EXPECT_FLOAT_EQ(sound(loop).volume(), c.loop && std::string(c.loop) == loop ? 1 : 0);
        EXPECT_EQ(sound(loop).starts(), 1);  // made audible, never restarted
    }
    GameObject& held = placed(c.instrument);
    EXPECT_EQ(held.parent()->name(), "T");
    EXPECT_NEAR(held.transform().worldPosition().x, find("Canvas/Room/T").transform().worldPosition().x, kEps);
    EXPECT_TRUE(held.child(0).activeSelf());
    EXPECT_TRUE(held.child(0).getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(stripped(c.instrument));
    // The bell has the same tag as the first instrument, so what refuses it is the hand already
    // having a child.
    drop("bell", "Canvas/Room/T");  // the hand is full now
    EXPECT_EQ(placed("bell").parent()->name(), "Shelf");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Names are matched exactly, including the spelling saxaphone: guitar opens the Guitar loop, while
// Guitar is held but opens none.
INSTANTIATE_TEST_SUITE_P(Names, InstrumentInHand,
                         ::testing::Values(HandCase{"harp", "Trable"}, HandCase{"saxaphone", "Trumpet"},
                                           HandCase{"guitar", "Guitar"}, HandCase{"Guitar", nullptr},
                                           HandCase{"drum", nullptr}),
                         [](const auto& info) { return std::string(info.param.instrument); });

// The state is read from the Animator on Room, the cabin's parent. It begins in cabinclose, so the
// guitar is refused; after cabinopen the drum, making a fresh contact, is taken.
TEST_F(HoldAndWearTest, TheCabinTakesInstrumentsOnlyWhileOpen) {
    json anim = {{"type", "Animator"},
                 {"states", {{{"name", "cabinclose"}, {"length", 1}, {"loop", true}},
                             {{"name", "cabinopen"}, {"length", 1}, {"loop", true}}}}};
    startWith("Level_5", targetObj("T", "cabin"), {itemJson("guitar", "music"), itemJson("drum", "music")},
              {{"components", {anim}}});
    drop("guitar", "Canvas/Room/T");
    EXPECT_EQ(placed("guitar").parent()->name(), "Shelf");
    find("Canvas/Room").getComponent<Animator>()->Play("cabinopen");
    drop("drum", "Canvas/Room/T");
    EXPECT_EQ(placed("drum").parent()->name(), "T");
}

TEST_F(HoldAndWearTest, TheOvenPutsTheCakeOnTopOfWhatItHolds) {
    startWith("Level_4", targetObj("T", "oven", {}, {obj("Tray"), obj("Pan")}), {itemJson("cake", "food")});
    drop("cake", "Canvas/Room/T");
    GameObject& oven = find("Canvas/Room/T");
    ASSERT_EQ(placed("cake").parent(), &oven);
    // Tray is 0 and Pan is 1, so the cake appended last gets 2.
    EXPECT_EQ(placed("cake").siblingIndex(), 2);
    // A cake that is already inside, under what came later, comes to the top when it touches again.
    placed("cake").setAsFirstSibling();
    // Two frames without a collider end the contact, and enabling it again begins a new one
    // without moving the cake. The order goes from cake, Tray, Pan back to Tray, Pan, cake.
    placed("cake").getComponent<BoxCollider2D>()->setEnabled(false);
    frames(2);
    placed("cake").getComponent<BoxCollider2D>()->setEnabled(true);
    frames(2);
    EXPECT_EQ(placed("cake").siblingIndex(), 2);
    EXPECT_EQ(oven.child(0).name(), "Tray");
}

TEST_F(HoldAndWearTest, ClothesLeavingTheCupboardGoBackToTheTopLayer) {
    startWith("Level_3", targetObj("T", "cupboard", {{"cupBoard", "Canvas/Cupboard"}, {"front", "Canvas/front"}}),
              {itemJson("Shirt", "cloths")});
    drop("Shirt", "Canvas/Room/T");
    EXPECT_EQ(placed("Shirt").parent()->name(), "Cupboard");
    // A world position well outside the trigger, so the contact ends and the shirt moves to the
    // object set as front.
    placed("Shirt").transform().setWorldPosition({-8, -4, 0});
    frames(3);
    EXPECT_EQ(placed("Shirt").parent()->name(), "front");
}

struct LeavingCase {
    const char* label;
    const char* targetTag;
    const char* itemTag;
    bool switchedOff;   // the item is switched off inside, which ends its contact
    const char* parent;  // where it is after the contact ended
};

class LeavingRule : public HoldAndWearTest, public ::testing::WithParamInterface<LeavingCase> {};

// First gets the item taken, then ends the contact by moving it away or switching it off, and
// checks the parent.
TEST_P(LeavingRule, FoodLeavingAFridgeGoesBackToTheTopLayer) {
    const LeavingCase& c = GetParam();
    startWith("Level_4", targetObj("T", c.targetTag, {{"front", "Canvas/front"}}), {itemJson("Milk", c.itemTag)});
    drop("Milk", "Canvas/Room/T");
    GameObject& milk = placed("Milk");
    // Stops the test if the item was never taken, since the leaving check would then mean nothing.
    ASSERT_EQ(milk.parent()->name(), "T");
    if (c.switchedOff) milk.setActive(false);
    else milk.transform().setWorldPosition({-8, -4, 0});
    frames(3);
    EXPECT_EQ(milk.parent()->name(), c.parent);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Switching an item off also ends its contact but must not move it out of the fridge, and a cabin
// does not give items back even when they are moved away.
INSTANTIATE_TEST_SUITE_P(
    Rules, LeavingRule,
    ::testing::Values(LeavingCase{"food", "fridge", "food", false, "front"},
                      LeavingCase{"plate", "fridge", "plate", false, "front"},
                      LeavingCase{"items", "fridge", "items", false, "front"},
                      LeavingCase{"switchedOffStays", "fridge", "food", true, "T"},
                      LeavingCase{"cabinKeepsIt", "cabin", "food", false, "T"}),
    [](const auto& info) { return std::string(info.param.label); });

// With no front set, the leaving rule has nowhere to put the food, so it keeps its parent and logs
// no error.
TEST_F(HoldAndWearTest, FoodLeavingAFridgeWithoutTopLayerStaysWhereItIs) {
    startWith("Level_4", targetObj("T", "fridge"), {itemJson("Milk", "food")});
    drop("Milk", "Canvas/Room/T");
    EXPECT_EQ(placed("Milk").parent()->name(), "T");
    placed("Milk").transform().setWorldPosition({-8, -4, 0});
    frames(3);
    EXPECT_EQ(placed("Milk").parent()->name(), "T");
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace pr::test
