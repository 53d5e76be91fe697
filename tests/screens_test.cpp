// Every screen shape: the real scenes at the window sizes of phones and
// tablets, and the rule that keeps every put-down picture within a child's
// reach (released past an edge, over a navigation button, into the toy box,
// or when the window changes size), driven by real pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "drag/DragSteps.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepClear.h"
#include "reactions/ButtonHandler.h"
#include "reactions/SwitchingGameObjectsHandler.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

Vec2 centreOf(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The box with each edge moved in by `by` pixels.
Rect inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

/// The width / height of an SVG source picture, from its own header.
float svgAspect(const std::string& assetName) {
    std::ifstream in(std::string(PLAYROOM_SOURCE_ASSETS) + "/" + assetName);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    EXPECT_TRUE(std::regex_search(s, m, std::regex(R"re(width="([0-9.]+)" height="([0-9.]+)")re")))
        << assetName;
    return std::stof(m[1]) / std::stof(m[2]);
}

class Screens : public RealSceneTest {
protected:
    /// The scene at that build index, on a device whose first-run questions (consent, privacy text) were answered.
    void startAt(int w, int h, int scene) {
        static const char* names[] = {"MainMenu", "Level_1", "Level_2"};
        open(names[scene], {.width = w, .height = h, .seed = 3});
    }

    Camera cam() const { return {engine->windowWidth(), engine->windowHeight()}; }
    Rect box(const std::string& path) const { return cam().screenRect(find(path).transform()); }
    Rect box(const GameObject& o) const { return cam().screenRect(o.transform()); }
    /// The screen box of `o`'s rect as if unturned (the menu's settings icon turns all the time).
    Rect upright(const GameObject& o) const {
        const RectTransform& t = o.transform();
        Vec3 at = t.worldPosition(), scale = t.lossyScale();
        Vec2 pivot = cam().worldToScreen({at.x, at.y});
        float k = cam().pixelsPerUnit(), w = t.size().x * scale.x * k, h = t.size().y * scale.y * k;
        return {pivot.x - t.pivot().x * w, pivot.y - (1 - t.pivot().y) * h, w, h};
    }
    bool inWindow(const Rect& r) const {
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= engine->windowWidth() + 1 &&
               r.y + r.height <= engine->windowHeight() + 1;
    }
    bool centreInWindow(const Rect& r) const {
        Vec2 c = centreOf(r);
        return c.x >= 0 && c.y >= 0 && c.x <= engine->windowWidth() && c.y <= engine->windowHeight();
    }

    void resize(int w, int h) {
        engine->setWindowSize(w, h);
        engine->runFrames(1);
    }
    /// Every draggable picture of the scene that is showing.
    std::vector<GameObject*> pictures() const {
        std::vector<GameObject*> out;
        for (const auto& o : engine->tree().allObjects())
            if (o->activeInHierarchy() && o->getComponent<DragSteps>()) out.push_back(o.get());
        return out;
    }
};

// ---- every scene at every shape, at scene start -------------------------------------------

class EveryShape : public Screens, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryShape, EveryPictureButtonAndTargetIsInsideTheWindowAndBackgroundsCoverIt) {
    auto [w, h] = GetParam();
    startAt(w, h, 0);
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        engine->scenes().loadNow(scene);
        engine->runFrames(1);
        int looked = 0;
        for (const auto& o : engine->tree().allObjects()) {
            if (!o->activeInHierarchy()) continue;
            std::string where = engine->scenes().activeSceneName() + " " + o->path();
            auto* collider = o->getComponent<Collider2D>();
            bool target = collider && collider->isTrigger();
            if (o->getComponent<Button>() || o->getComponent<DragSteps>() || target) {
                ++looked;
                EXPECT_TRUE(inWindow(box(*o))) << where;
            }
            // A picture as large as the window is a background: it must cover it without stretching.
            auto* image = o->getComponent<Image>();
            Rect r = box(*o);
            bool fillsWindow = r.x <= 0.5f && r.y <= 0.5f && r.width >= w - 1 && r.height >= h - 1;
            if (image && fillsWindow && image->sprite.rfind("pictures/", 0) == 0 &&
                image->sprite.find("shade") == std::string::npos) {
                float aspect = svgAspect(image->sprite);
                bool stretched = std::abs(aspect - float(w) / float(h)) > 0.01f && !image->preserveAspect;
                EXPECT_TRUE(image->cover || !stretched) << where << " is stretched to the window";
            }
        }
        EXPECT_GT(looked, 0) << engine->scenes().activeSceneName();
        // The shell's panels, opened as a tap would, keep their buttons on screen too.
        for (const auto& o : engine->tree().allObjects()) {
            if (!o->getComponent<Button>()) continue;
            for (GameObject* p = o.get(); p; p = p->parent()) p->setActive(true);
        }
        engine->runFrames(1);
        for (const auto& o : engine->tree().allObjects())
            if (o->getComponent<Button>() && o->activeInHierarchy())
                EXPECT_TRUE(inWindow(box(*o)))
                    << engine->scenes().activeSceneName() << " " << o->path() << " opened";
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_P(EveryShape, TheRoomsFurnitureStandsOnItsFloor) {
    auto [w, h] = GetParam();
    startAt(w, h, 1);
    // The room picture covers the window from its floor line, 240 of its 1080 from the bottom.
    Rect canvas = box("Canvas");
    float aspect = svgAspect("pictures/level1_bg.svg");
    float drawnHeight = std::max(canvas.height, canvas.width / aspect);
    const RectTransform& bg = find("Canvas/Background").transform();
    float bottom = canvas.y + canvas.height - (canvas.height - drawnHeight) * bg.pivot().y;
    float floorLine = bottom - drawnHeight * 240.0f / 1080.0f;
    Rect door = box("Canvas/Door");
    EXPECT_NEAR(door.y + door.height, floorLine, h * 0.02f) << "the door stands against the wall";
    Rect toyBox = box("Canvas/ToyBox");
    EXPECT_GT(toyBox.y + toyBox.height, floorLine) << "the box stands on the floor";
    EXPECT_LT(toyBox.y + toyBox.height, h);
    for (GameObject* p : pictures())
        EXPECT_GT(centreOf(box(*p)).y, floorLine) << p->path() << " lies on the floor";
}

// The home's furniture keeps its place against the room picture's floor line
// (440 of its 1080 from the bottom) at every shape: as many canvas units above
// or below it as on the reference screen, however the picture is cropped.
TEST_P(EveryShape, TheHomesFurnitureKeepsItsPlaceOnTheFloor) {
    const char* furniture[] = {"Canvas/Bedroom/Bed", "Canvas/Sofa", "Canvas/Chair"};
    auto fromFloor = [&](int w, int h) {
        startAt(w, h, 2);
        Rect canvas = box("Canvas");
        float drawnHeight = std::max(canvas.height, canvas.width / svgAspect("pictures/level2_bg.svg"));
        const RectTransform& bg = find("Canvas/Background").transform();
        float bottom = canvas.y + canvas.height - (canvas.height - drawnHeight) * bg.pivot().y;
        float floorLine = bottom - drawnHeight * 440.0f / 1080.0f;
        std::vector<float> out;
        for (const char* path : furniture) {
            Rect r = box(path);
            float pixelsPerUnit = canvas.height / find("Canvas").transform().size().y;
            out.push_back((floorLine - (r.y + r.height)) / pixelsPerUnit);
        }
        engine.reset();  // one engine at a time
        return out;
    };
    std::vector<float> reference = fromFloor(1920, 1080);
    auto [w, h] = GetParam();
    std::vector<float> here = fromFloor(w, h);
    for (size_t i = 0; i < here.size(); ++i) EXPECT_NEAR(here[i], reference[i], 2.0f) << furniture[i];
}

// The home's figures' panel, opened by its button, hides nothing the child
// presses, drags or drops onto (the seats, the swing, the bed, the horse and
// its hut, the cart, the lights, the window, the sound buttons, its own
// button), and its figures lie inside the window at a finger's size.
TEST_P(EveryShape, TheHomesOpenFiguresPanelHidesNothingTheChildNeeds) {
    auto [w, h] = GetParam();
    startAt(w, h, 2);
    Vec2 button = screenCentre("Canvas/ChracterBtn");
    finger().tap(button);
    engine->runSeconds(0.4);
    GameObject& panel = find("Canvas/PlayerPanel");
    ASSERT_TRUE(panel.activeInHierarchy());
    Rect covered = box(panel);
    EXPECT_TRUE(inWindow(covered));
    auto inPanel = [&](const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == &panel) return true;
        return false;
    };
    float unitsPerPixel = find("Canvas").transform().size().y / box("Canvas").height;
    int looked = 0;
    for (const auto& o : engine->tree().allObjects()) {
        if (!o->activeInHierarchy() || o->name() == "BG") continue;  // the background spans everything
        bool pressedOrFound = o->getComponent<Button>() || o->getComponent<DragSteps>() ||
                              o->getComponent<Collider2D>() || o->getComponent<ButtonHandler>() ||
                              o->getComponent<SwitchingGameObjectsHandler>();
        if (!pressedOrFound) continue;
        Rect r = box(*o);
        if (inPanel(*o)) {
            if (o->parent() != &panel) continue;  // a figure's own hands and face
            EXPECT_TRUE(inWindow(r)) << o->path();
            EXPECT_GE(std::min(r.width, r.height) * unitsPerPixel, 145) << o->path() << " is too small for a finger";
            continue;
        }
        ++looked;
        EXPECT_FALSE(overlaps(r, covered)) << o->path() << " is under the open panel";
    }
    EXPECT_GT(looked, 20);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(HeldOut, EveryShape,
                         ::testing::Values(Shape{1024, 768}, Shape{2048, 1536}, Shape{1920, 1080},
                                           Shape{2340, 1080}, Shape{2560, 1080}, Shape{720, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// ---- nothing lost off-screen ---------------------------------------------------------------

TEST_F(Screens, APictureReleasedOutsideTheWindowGlidesBackAndStaysReachableAfterAResize) {
    startAt(800, 450, 1);
    Vec2 from = screenCentre("Canvas/Gems/Gem1");
    finger().drag(from, {1100, -200});  // past the top right corner
    GameObject& gem = find("Canvas/front/Gem1");
    EXPECT_FALSE(centreInWindow(box(gem))) << "where the finger left it, at first";
    engine->runSeconds(0.5);
    EXPECT_TRUE(inWindow(box(gem)));
    resize(1280, 720);
    engine->runSeconds(0.5);
    EXPECT_TRUE(inWindow(box(gem)));
    // Reachable: a press on it picks it up again.
    Vec2 c = centreOf(box(gem));
    finger().drag(c, c + Vec2{-100, 60});
    EXPECT_NEAR(centreOf(box(gem)).x, c.x - 100, 2);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_F(Screens, AResizeInTheMiddleOfPlayBringsEveryPictureBackIntoTheWindow) {
    startAt(2520, 1080, 1);
    // Spread to the far edges of a wide window, then the window turns narrow and tall.
    finger().drag(screenCentre("Canvas/Toys/Teddy"), {60, 980});
    finger().drag(screenCentre("Canvas/Toys/Ball"), {2470, 1000});
    finger().drag(screenCentre("Canvas/Gems/Gem2"), {2450, 620});
    engine->runSeconds(0.5);
    resize(1024, 768);
    EXPECT_FALSE(centreInWindow(box("Canvas/front/Gem2"))) << "the resize put it out of the window";
    engine->runSeconds(0.5);
    for (GameObject* p : pictures()) EXPECT_TRUE(inWindow(box(*p))) << p->path();
    resize(720, 720);
    engine->runSeconds(0.5);
    for (GameObject* p : pictures()) EXPECT_TRUE(inWindow(box(*p))) << p->path();
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_F(Screens, APictureHeldThroughAResizeStaysUnderTheFinger) {
    startAt(1280, 720, 1);
    Rect before = box("Canvas/Gems/Gem1");
    Vec2 grab = centreOf(before) + Vec2{20, -15};  // off its centre
    Vec2 held{900, 300};
    finger().down(grab);
    finger().moveAlong(grab, held);
    GameObject& gem = find("Canvas/front/Gem1");
    float s0 = Canvas::rootCanvasOf(gem)->scaleFactor();
    Vec2 offset0 = (centreOf(box(gem)) - held) / s0;
    resize(800, 450);
    finger().move(held + Vec2{0.5f, 0});  // the finger has not moved on the glass
    float s1 = Canvas::rootCanvasOf(gem)->scaleFactor();
    Vec2 offset1 = (centreOf(box(gem)) - held) / s1;
    EXPECT_NEAR(offset1.x, offset0.x, 2);
    EXPECT_NEAR(offset1.y, offset0.y, 2);
    EXPECT_TRUE(overlaps(box(gem), {held.x, held.y, 1, 1})) << "the finger is still on the gem";
    // It goes on following the finger after the resize.
    finger().move(held + Vec2{-100, 50});
    EXPECT_NEAR(centreOf(box(gem)).x, held.x - 100 + offset1.x * s1, 2);
    finger().up(held + Vec2{-100, 50});
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

// ---- nothing hides what a child must press or find --------------------------------------

struct ButtonCase {
    const char* button;
    const char* picture;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.picture << " on " << c.button;
}

class OverAButton : public Screens, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(OverAButton, APicturePutDownOverANavigationButtonMovesOffIt) {
    startAt(1280, 720, 1);
    std::string button = GetParam().button, picture = GetParam().picture;
    Vec2 target = screenCentre(button);
    finger().drag(screenCentre(picture), target);
    engine->runSeconds(0.5);
    std::string name = picture.substr(picture.rfind('/') + 1);
    GameObject* p = engine->tree().findPath("Canvas/front/" + name);
    if (!p) p = engine->tree().findPath(picture);
    ASSERT_TRUE(p);
    // Moved off, it lies flush with the button's edge, which the float round trip
    // through world units may leave a hair (1e-5 pixels) either side of.
    EXPECT_FALSE(overlaps(box(*p), inset(box(button), 0.01f)));
    EXPECT_TRUE(inWindow(box(*p)));
    // The button takes the press, not the picture.
    if (button == "Canvas/Home") {
        finger().tap(target);
        engine->runFrames(2);
        EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
    } else {
        finger().tap(target);
        engine->runSeconds(0.5);  // the panel opens after a short wait
        EXPECT_TRUE(find("Canvas/Shell/Panel").activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, OverAButton,
                         ::testing::Values(ButtonCase{"Canvas/Home", "Canvas/Gems/Gem1"},
                                           ButtonCase{"Canvas/Home", "Canvas/Toys/Duck"},
                                           ButtonCase{"Canvas/Shell/SettingsButton", "Canvas/Toys/Ball"}));

TEST_F(Screens, ATrueDropOnADoorSlotIsNotPushedAway) {
    // Only the navigation buttons are kept clear: the door is a button too, and the gems go on it.
    startAt(1280, 720, 1);
    finger().drag(screenCentre("Canvas/Gems/Gem1"), screenCentre("Canvas/Door/Slot1"));
    engine->runSeconds(0.3);
    EXPECT_FALSE(find("Canvas/front/Gem1").activeSelf()) << "the slot took the gem";
}

TEST_F(Screens, AToyDroppedLowIntoTheBoxShowsAboveItsFront) {
    startAt(1280, 720, 1);
    Rect front = box("Canvas/ToyBox/Front");
    float rim = front.y + front.height * 180.0f / 420.0f;  // the front's top edge in its picture
    Rect target = box("Canvas/ToyBox/Target");
    const char* toys[] = {"Teddy", "Duck", "Ball"};
    for (const char* toy : toys) {
        // As low in the box as it takes toys: well below the rim.
        finger().drag(screenCentre(std::string("Canvas/Toys/") + toy),
             {target.x + target.width / 2, target.y + target.height * 0.95f});
        engine->runSeconds(0.3);
    }
    for (const char* toy : toys) {
        GameObject& t = find(std::string("Canvas/ToyBox/Inside/") + toy);
        Rect r = box(t);
        EXPECT_LT(r.y, rim - r.height * 0.3f) << toy << ": at least a third of it shows above the front";
        EXPECT_GT(r.x + r.width * 0.5f, front.x) << toy;
        EXPECT_LT(r.x + r.width * 0.5f, front.x + front.width) << toy;
    }
    // Each one can be picked out again.
    Vec2 teddy = screenCentre("Canvas/ToyBox/Inside/Teddy");
    teddy.y = std::min(teddy.y, rim - 10);
    finger().drag(teddy, {300, 400});
    EXPECT_TRUE(engine->tree().findPath("Canvas/Toys/Teddy"));
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

// ---- a banner is a safe area ------------------------------------------------------------

/// The scenes with a banner of the ad SDK along the top, shown as the ad service shows one.
class UnderABanner : public Screens, public ::testing::WithParamInterface<Shape> {
protected:
    std::shared_ptr<ads::BannerView> banner;
    void showBanner() {
        if (!banner) {
            banner = std::make_shared<ads::BannerView>(engine->ads().weak_from_this(), "unit/banner",
                                                       ads::AdSize::SmartBanner, ads::AdPosition::Top);
            banner->loadAd(ads::AdRequest::Builder().Build());
        }
        banner->show();
        engine->runSeconds(0.6);  // loaded, and on screen
        ASSERT_TRUE(engine->ads().overlay().banner);
    }
    void hideBanner() {
        banner->hide();
        engine->runFrames(1);
    }
    float bannerBottom() const { return ads::AdLayout::of(engine->windowWidth(), engine->windowHeight()).banner.h; }
    /// What is kept clear (the controls, the clothes line) that shows: its box and its rect's values.
    struct Kept {
        std::string path;
        Rect box;
        Vec2 position;
        Vec3 scale;
    };
    std::vector<Kept> keptClear() const {
        std::vector<Kept> out;
        for (const auto& o : engine->tree().allObjects())
            if (o->activeInHierarchy() && o->getComponent<KeepClear>())
                out.push_back({o->path(), upright(*o), o->transform().anchoredPosition(), o->transform().localScale()});
        return out;
    }
    /// A picture taken and put down is under "front", or back under its own parent.
    GameObject& picture(const std::string& name) const {
        GameObject* p = engine->tree().findPath("Canvas/front/" + name);
        return p ? *p : find("Canvas/Toys/" + name);
    }
};

TEST_P(UnderABanner, NothingAChildPressesStaysUnderItAndAllComesBackWhenItGoes) {
    auto [w, h] = GetParam();
    startAt(w, h, 0);
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        engine->scenes().loadNow(scene);
        engine->runFrames(1);
        std::string name = engine->scenes().activeSceneName();
        auto before = keptClear();
        ASSERT_FALSE(before.empty()) << name;
        showBanner();
        for (const Kept& k : keptClear()) EXPECT_GE(k.box.y, bannerBottom() - 0.5f) << name << " " << k.path;
        for (const auto& o : engine->tree().allObjects())
            if (o->activeInHierarchy() && o->getComponent<Button>())
                EXPECT_GE(centreOf(box(*o)).y, bannerBottom()) << name << " " << o->path();
        hideBanner();
        auto after = keptClear();
        ASSERT_EQ(after.size(), before.size()) << name;
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].position, before[i].position) << name << " " << after[i].path;
            EXPECT_EQ(after[i].scale, before[i].scale) << name << " " << after[i].path;
        }
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnderABanner,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1920, 1080}, Shape{1680, 720},
                                           Shape{720, 720}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

// However the banner leaves the screen, the SDK says so and the strip is given back.
TEST_F(UnderABanner, EveryWayABannerLeavesGivesTheStripBack) {
    const std::vector<std::pair<const char*, std::function<void(ads::BannerView&)>>> ways = {
        {"hidden", [](ads::BannerView& b) { b.hide(); }},
        {"destroyed", [](ads::BannerView& b) { b.destroy(); }},
        {"loading again", [](ads::BannerView& b) { b.loadAd(ads::AdRequest::Builder().Build()); }},
    };
    for (const auto& [how, leave] : ways) {
        startAt(1280, 720, 1);
        banner.reset();
        float home = box("Canvas/Home").y;
        showBanner();
        ASSERT_GE(box("Canvas/Home").y, bannerBottom() - 0.5f) << how;
        leave(*banner);
        engine->runFrames(1);
        EXPECT_FALSE(engine->ads().overlay().banner) << how;
        EXPECT_FLOAT_EQ(box("Canvas/Home").y, home) << how;
    }
}

TEST_F(UnderABanner, APictureInItsStripGlidesBelowIt) {
    startAt(1280, 720, 1);
    showBanner();
    // Put down in the strip: it glides below it.
    finger().drag(screenCentre("Canvas/Toys/Duck"), {640, 20});
    engine->runSeconds(0.5);
    EXPECT_GE(box(picture("Duck")).y, bannerBottom() - 0.5f);
    // Lying at the top when the banner comes: it glides out from under it too.
    hideBanner();
    finger().drag(screenCentre("Canvas/Toys/Ball"), {900, 20});
    engine->runSeconds(0.5);
    ASSERT_LT(box(picture("Ball")).y, bannerBottom() - 10);
    showBanner();
    engine->runSeconds(0.5);
    EXPECT_GE(box(picture("Ball")).y, bannerBottom() - 0.5f);
}

// ---- a finger's size ---------------------------------------------------------------------

struct DensityCase {
    int w, h;
    float dpi;
    bool freeSpace;  // false: a landscape window, whose scene reaches every edge
};
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.w << "x" << c.h << " at " << c.dpi << " dpi"; }

class OnADenseScreen : public Screens, public ::testing::WithParamInterface<DensityCase> {};

// A portrait or square window keeps the scene whole, in a band; the controls
// along the edges keep at least 10 mm as the screen reports its dots per inch,
// growing out of their corners into the free space above the band. A
// landscape window has no free space: they keep the scene's own sizes there
// rather than cover more of it.
TEST_P(OnADenseScreen, EveryControlKeepsAFingersSizeGrowingIntoTheFreeSpace) {
    auto [w, h, dpi, freeSpace] = GetParam();
    startAt(w, h, 0);
    engine->viewport().dpi = dpi;
    float scale = engine->tree().findPath("Canvas")->getComponent<Canvas>()->scaleFactor();
    float tenMm = dpi / 25.4f * 10;
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        engine->scenes().loadNow(scene);
        engine->runFrames(1);
        std::string name = engine->scenes().activeSceneName();
        std::vector<std::pair<std::string, Rect>> controls;
        for (const auto& o : engine->tree().allObjects())
            if (o->activeInHierarchy() && o->getComponent<KeepClear>() && o->getComponent<KeepClear>()->control)
                controls.push_back({o->path(), upright(*o)});
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [path, r] = controls[i];
            EXPECT_TRUE(inWindow(r)) << name << " " << path;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlaps(inset(r, 0.01f), controls[j].second)) << name << " " << path << " " << controls[j].first;
            // The dressing room's top row spans the whole reference width
            // already: its buttons grow only as far as they stay apart.
            if (!freeSpace)
                EXPECT_NEAR(r.width, find(path).transform().size().x * scale, 0.01) << name << " " << path;
            else if (name != "Level_3")
                EXPECT_GE(std::min(r.width, r.height), tenMm - 0.5f) << name << " " << path;
        }
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, OnADenseScreen,
                         ::testing::Values(DensityCase{720, 1280, 254, true}, DensityCase{1000, 1000, 254, true},
                                           DensityCase{720, 1280, 96, true}, DensityCase{1280, 720, 400, false}));

TEST_F(Screens, WithoutAScreenToMeasureTheControlsKeepTheScenesSizes) {
    // A headless run has no screen, so no millimetres: a tiny window keeps the scene's proportions.
    startAt(320, 568, 1);
    EXPECT_NEAR(box("Canvas/Home").width, 160 * 320 / 1920.0f, 0.01);
    engine->viewport().dpi = 96;
    engine->runFrames(1);
    EXPECT_NEAR(box("Canvas/Home").width, 96 / 25.4f * 10, 0.5);
}

}  // namespace
}  // namespace pr::test
