// Drawing: sprite sizes and loading errors, what an offscreen frame of a
// fixture scene shows (layering, tint, hidden objects, rotation, text
// placement, the debug overlay) and screenshots from both kinds of target.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Math.h"
#include "platform/pictures/PictureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Anchor.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// A plain white picture of 120 x 80. Its size is what the size test expects back, and being white
// it takes on a tint exactly: each channel of the result is the tint's own.
constexpr const char* kWhiteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)"
    R"(<rect width="120" height="80" fill="#ffffff"/></svg>)";

struct Rgb {
    int r, g, b;
};
// The background colour, 142, 209, 252 in decimal, expected wherever nothing is drawn. The
// half-transparent sample below is worked out from it, so the two change together.
constexpr Rgb kSky{0x8e, 0xd1, 0xfc};

// Unpacks a pixel with red in its top byte and alpha in its lowest, which is dropped. The shift
// binds tighter than the mask, so 0x8ed1fcff gives 142, 209, 252.
Rgb rgbOf(std::uint32_t px) { return {int(px >> 24), int(px >> 16 & 0xff), int(px >> 8 & 0xff)}; }

// Compares channel by channel, not by a summed distance. The default of 3 absorbs rounding in
// blending and tinting; the overlay test passes 0 to count exact colours.
bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Rotation is in degrees about z. Anchors are left out, and the samples rely on pos then being
// measured from the canvas centre with y upwards; a test that needs other anchors writes its own
// rect.
json rect(Vec2 pos, Vec2 size, float rotation = 0, Vec2 scale = {1, 1}) {
    return {{"anchoredPosition", {pos.x, pos.y}},
            {"sizeDelta", {size.x, size.y}},
            {"localEulerAngles", {0, 0, rotation}},
            {"localScale", {scale.x, scale.y, 1}}};
}

json image(Color c, const std::string& sprite = "", bool enabled = true) {
    return {{"type", "Image"}, {"sprite", sprite}, {"color", {c.r, c.g, c.b, c.a}}, {"enabled", enabled}};
}

// `extra` carries whatever else the object needs, such as "active" or "children". A "rect" or
// "components" key in it is overwritten by the arguments.
json picture(const std::string& name, json rectJson, json components, json extra = json::object()) {
    extra["rect"] = std::move(rectJson);
    extra["components"] = std::move(components);
    return obj(name, std::move(extra));
}

json canvas(json children) {
    return obj("Canvas", {{"components", json::array({{{"type", "Canvas"}}})}, {"children", std::move(children)}});
}

class RenderTest : public EngineTest {
protected:
    /// Starts the engine on one canvas and draws it into a w x h offscreen target.
    void drawCanvas(json children, int w, int h) {
        start({scene("s", json::array({canvas(std::move(children))}))});
        // A frame is played before the drawing, so what a frame brings about, such as a particle
        // burst, is there to be seen.
        frames(1);
        renderer = Renderer::offscreen(w, h, engine->drawSources());
        ASSERT_TRUE(renderer);
        renderer->draw();
        pixels = renderer->readPixels();
        ASSERT_EQ(pixels.width, w);
    }

    /// Target pixel of a canvas point (the canvas fills the target's height).
    SDL_Point at(Vec2 canvasPoint) const {
        // The canvas is 1080 units high whatever the target, and its origin is the centre with y
        // up, while pixels count down from the top left. At 480 x 270 the scale is 0.25, so (600,
        // 200) becomes pixel (390, 85).
        float k = pixels.height / 1080.0f;
        return {int(pixels.width * 0.5f + canvasPoint.x * k), int(pixels.height * 0.5f - canvasPoint.y * k)};
    }
    Rgb colourAt(Vec2 canvasPoint) const {
        SDL_Point p = at(canvasPoint);
        return rgbOf(pixels.at(p.x, p.y));
    }

    // As a member of the derived fixture it is destroyed before the inherited engine whose draw
    // sources it was made from.
    std::unique_ptr<Renderer> renderer;
    // The frame that colourAt samples. A test that draws again has to assign a new read here
    // first, or it goes on checking the earlier frame.
    Pixels pixels;
};

TEST_F(RenderTest, SpriteSizesAndLoadErrors) {
    start({scene("s", json::array())});
    assets.write("pictures/white.svg", kWhiteSvg);
    assets.write("pictures/broken.png", "this is not a picture");
    struct Case {
        std::string name;
        SpriteSize size;
        bool fails;
    };
    // The failures differ in kind: a file that does not exist, one that exists but cannot be
    // decoded, and an emoji name with no emoji after the prefix. Each reports a size of zero.
    const Case cases[] = {
        {"pictures/white.svg", {120, 80}, false},
        {"emoji:💎", {kEmojiBox, kEmojiBox}, false},
        {"pictures/absent.svg", {0, 0}, true},
        {"pictures/broken.png", {0, 0}, true},
        {"emoji:", {0, 0}, true},
    };
    for (const Case& c : cases) {
        Log::clearCaptured();
        EXPECT_EQ(engine->pictures().size(c.name), c.size) << c.name;
        EXPECT_EQ(engine->pictures().size(c.name), c.size) << c.name << " (cached)";
        // Counted after two size requests, so a failure has to be remembered: a second attempt at
        // loading would log a second error. The load further down comes after the count for the
        // same reason.
        ASSERT_EQ(errors().size(), c.fails ? 1u : 0u) << c.name;
        if (c.fails) {
            EXPECT_NE(errors()[0].find(c.name), std::string::npos) << errors()[0];
            // The asset's own name, not the folder it was last looked for in.
            EXPECT_EQ(errors()[0].find(assets.path()), std::string::npos) << errors()[0];
            EXPECT_EQ(errors()[0].find(PLAYROOM_GENERATED_ASSETS), std::string::npos) << errors()[0];
        }
        EXPECT_EQ(engine->pictures().load(c.name).ok, !c.fails) << c.name;
    }
}

// SDL's software renderer addresses pixels with an int and crashed drawing a
// 30000 x 30000 canvas; such a target is refused before anything is drawn.
TEST_F(RenderTest, TargetsLargerThanTheRendererDrawsAreRefused) {
    start({scene("s", json::array({canvas({picture("Big", rect({0, 0}, {1920, 1080}), {image({1, 0, 0, 1})})})}))});
    struct Case {
        int w, h;
        bool made;
    };
    // The limit is inclusive and holds for each side separately: 16384 passes and 16385 does not,
    // in either direction. The other side is kept at 16 so that the accepted targets stay small,
    // 262144 pixels each.
    for (const Case& c : {Case{16384, 16, true}, Case{16, 16384, true}, Case{16385, 16, false}, Case{16, 16385, false},
                          Case{30000, 30000, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Log::clearCaptured();
        auto r = Renderer::offscreen(c.w, c.h, engine->drawSources());
        EXPECT_EQ(r != nullptr, c.made);
        EXPECT_EQ(errors().size(), c.made ? 0u : 1u);
        // A failed EXPECT does not end the test, so the list is checked again before its first
        // entry is read.
        if (!c.made && !errors().empty()) {
            EXPECT_NE(errors()[0].find("at most 16384x16384"), std::string::npos) << errors()[0];
        }
    }
    auto r = Renderer::offscreen(64, 36, engine->drawSources());
    ASSERT_TRUE(r);
    Log::clearCaptured();
    // A refused resize logs its error and leaves the renderer usable with the target it had, which
    // the 64 pixel width below confirms.
    r->resize(30000, 30000);
    EXPECT_EQ(errors().size(), 1u);
    r->draw();
    EXPECT_EQ(r->readPixels().width, 64);  // the old target, still drawing
}

TEST_F(RenderTest, EmojiComeOutInColour) {
    start({scene("s", json::array())});
    const Sprite& s = engine->pictures().load("emoji:💎");
    ASSERT_TRUE(s.ok);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // indexing below depends on.
    ASSERT_EQ(s.surface->format->format, SDL_PIXELFORMAT_RGBA32);
    int coloured = 0, clear = 0;
    for (int y = 0; y < s.surface->h; ++y)
        for (int x = 0; x < s.surface->w; ++x) {
            // Rows are stepped by pitch, not by width times four, because a surface may pad its
            // rows.
            const Uint8* p = static_cast<const Uint8*>(s.surface->pixels) + y * s.surface->pitch + x * 4;
            // Counts nearly opaque pixels whose strongest and weakest channels lie more than 60
            // apart. Any grey has a spread of 0, so a monochrome glyph adds nothing.
            if (p[3] > 200 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60) ++coloured;
            if (p[3] == 0) ++clear;
        }
    EXPECT_GT(coloured, s.surface->w * s.surface->h / 10);  // a blue gem, not a grey outline
    EXPECT_GT(clear, 0);                   // padding and corners stay see-through
}

TEST_F(RenderTest, FrameShowsLayeringTintRotationAndHiddenObjects) {
    assets.write("pictures/white.svg", kWhiteSvg);
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1}, yellow{1, 1, 0, 1};
    // Boxes are placed so that each sample has one explanation. Back spans x -700 to -500 and
    // Front -600 to -400, so they share -600 to -500. Glass spans -350 to -250 and touches
    // neither, so it blends with the sky alone.
    drawCanvas(json::array({
                   picture("Back", rect({-600, 200}, {200, 200}), {image(red)}),
                   picture("Front", rect({-500, 200}, {200, 200}), {image(blue)}),
                   picture("Hidden", rect({0, 200}, {200, 200}), {image(green)}, {{"active", false}}),
                   picture("Off", rect({300, 200}, {200, 200}), {image(green, "", false)}),
                   picture("Tinted", rect({600, 200}, {200, 200}), {image({0.5f, 1, 0, 1}, "pictures/white.svg")}),
                   picture("Glass", rect({-300, 200}, {100, 100}), {image({1, 1, 1, 0.5f})}),
                   picture("Bar", rect({0, -250}, {200, 40}, 90, {2, 1}), {image(black)}),
                   picture("Missing", rect({-600, -250}, {200, 200}), {image({1, 1, 1, 1}, "pictures/none.svg")}),
                   picture("Parent", rect({600, -250}, {200, 200}), {image(yellow)},
                           {{"children", {picture("Kid", rect({0, 0}, {80, 80}), {image(black)})}}}),
               }),
               480, 270);
    struct Sample {
        const char* what;
        Vec2 point;
        Rgb expected;
    };
    // Half white over the sky gives (142 + 255) / 2 = 198, then 232 and 253; half of full red
    // rounds to 128. The bar is 400 x 40 once stretched and reaches y -450 to -50 once turned, so
    // (0, -100) needs both steps, as unstretched it would end at -150. The point (150, -250) would
    // be black if the bar were stretched but not turned.
    const Sample samples[] = {
        {"earlier sibling where nothing covers it", {-660, 200}, {255, 0, 0}},
        {"later sibling on top of the earlier", {-550, 200}, {0, 0, 255}},
        {"inactive object not drawn", {0, 200}, kSky},
        {"disabled image not drawn", {300, 200}, kSky},
        {"sprite tinted by colour", {600, 200}, {128, 255, 0}},
        {"half alpha blends with what is below", {-300, 200}, {198, 232, 253}},
        {"rotated, stretched bar covers the point above it", {0, -100}, {0, 0, 0}},
        {"rotated bar leaves its unrotated extent", {150, -250}, kSky},
        {"missing sprite drawn as magenta", {-600, -250}, {255, 0, 255}},
        {"child over parent", {600, -250}, {0, 0, 0}},
        {"parent around the child", {660, -250}, {255, 255, 0}},
    };
    for (const Sample& s : samples) {
        Rgb got = colourAt(s.point);
        EXPECT_TRUE(near(got, s.expected)) << s.what << ": got " << show(got) << ", expected " << show(s.expected);
    }
    ASSERT_EQ(errors().size(), 1u);  // the missing sprite, once
    EXPECT_NE(errors()[0].find("pictures/none.svg"), std::string::npos);
}

// A background covers the window at any shape without being squashed: a 2:1
// picture with a square in its middle, filling a square window's canvas.
TEST_F(RenderTest, ACoverPictureFillsTheWindowUncutAtTheCentreAndUnstretched) {
    assets.write("pictures/wide.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                 R"(<rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/>)"
                 R"(<rect x="75" y="25" width="50" height="50" fill="#00ff00"/></svg>)");
    for (bool cover : {true, false}) {
        SCOPED_TRACE(cover ? "cover" : "stretched");
        json bg = image({1, 1, 1, 1}, "pictures/wide.svg");
        bg["cover"] = cover;
        // Anchors at opposite corners with no size added make the rect follow the canvas, whatever
        // shape the window gives it.
        json r = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        start({scene("s", json::array({canvas({picture("Background", r, {bg})})}))});
        // Set before the frame so that the layout is done for a square window, the same shape as
        // the target below.
        engine->setWindowSize(400, 400);
        frames(1);
        renderer = Renderer::offscreen(400, 400, engine->drawSources());
        ASSERT_TRUE(renderer);
        renderer->draw();
        pixels = renderer->readPixels();
        // Covered by height: 800 x 400 pixels, the square 200 pixels each way, the sides cut off.
        Rgb green{0, 255, 0};
        // Covered, the scale is 4 both ways and the green square runs from 100 to 300 on each
        // axis: 110 and 290 are inside, 90 is outside. Stretched, the width is scaled by 2 and the
        // square runs from 150 to 250 across, so the sample at x 110 misses it. The corners below
        // keep their colours in both cases.
        bool square = near(rgbOf(pixels.at(200 - 90, 200)), green) && near(rgbOf(pixels.at(200 + 90, 200)), green) &&
                      near(rgbOf(pixels.at(200, 200 - 90)), green) && near(rgbOf(pixels.at(200, 200 + 90)), green) &&
                      !near(rgbOf(pixels.at(200 - 110, 200)), green) && !near(rgbOf(pixels.at(200, 200 - 110)), green);
        EXPECT_EQ(square, cover) << "the square stays square only when covered";
        EXPECT_TRUE(near(rgbOf(pixels.at(1, 1)), {255, 0, 0})) << show(rgbOf(pixels.at(1, 1)));
        EXPECT_TRUE(near(rgbOf(pixels.at(398, 398)), {0, 0, 255})) << show(rgbOf(pixels.at(398, 398)));
        // The renderer goes before the engine whose sources it draws from, and both are gone
        // before the next pass starts a new engine.
        renderer.reset();
        engine.reset();
    }
}

// Particles live in world space and go over the whole tree, even over objects drawn after their emitter.
TEST_F(RenderTest, ParticlesDrawOverTheTreeAtTheirWorldPosition) {
    // With no speed and no further emission the burst stays on the emitter, and a lifetime of 5
    // seconds outlasts the one frame played. The dot's centre is therefore known.
    json sparks = {{"type", "ParticleSystem"}, {"burst", 5}, {"rate", 0},      {"speed", 0},
                   {"size", 1},                {"lifetime", 5}, {"color", {1, 0, 0, 1}}};
    drawCanvas(json::array({picture("Sparks", rect({-400, 0}, {10, 10}), {sparks}),
                            picture("Cover", rect({-400, 0}, {300, 300}), {image({0, 0, 1, 1})})}),
               480, 270);
    Rgb centre = colourAt({-400, 0});
    EXPECT_TRUE(centre.r > 200 && centre.b < 60) << show(centre);
    // One world unit is 108 canvas units: the dot's soft rim ends before 60 units out.
    EXPECT_TRUE(near(colourAt({-400 + 80, 0}), {0, 0, 255})) << show(colourAt({-400 + 80, 0}));
}

struct AlignCase {
    int alignment;
    float column, row;  // 0 / 0.5 / 1: where the red ink should sit in the rect
};

// Adds the alignment parameter to the drawing fixture, so every case starts its own engine and
// canvas.
class TextAlignTest : public RenderTest, public ::testing::WithParamInterface<AlignCase> {};

// The text's red ink, found by colour: its box must sit at the asked side of the rect.
TEST_P(TextAlignTest, InkSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    json text = {{"type", "Text"}, {"text", "Hello"}, {"fontSize", 120}, {"color", {1, 0, 0, 1}},
                 {"alignment", c.alignment}};
    drawCanvas(json::array({picture("Label", rect({0, 0}, {1600, 600}), {text})}), 960, 540);
    // The box starts inside out, so the first red pixel sets all four sides. If none is found,
    // right stays at -1 and the assertion after the loop stops the test before the box is used.
    int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            Rgb p = rgbOf(pixels.at(x, y));
            if (p.r > 200 && p.g < 80 && p.b < 80)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no red text drawn";
    SDL_Point rectMin = at({-800, 300}), rectMax = at({800, -300});  // top left, bottom right in pixels
    float inkWidth = float(right - left), inkHeight = float(bottom - top);
    // The free space is the rect's width less the ink's, and column says what share of it lies to
    // the left. The rect runs from pixel 80 to 880, so ink 140 wide and centred should start at 80
    // + 660 * 0.5 = 410.
    float expectLeft = rectMin.x + (rectMax.x - rectMin.x - inkWidth) * c.column;
    // Row counts from the bottom and pixels from the top, hence 1 - row: upper text, with row 1,
    // gets no offset from the top edge.
    float expectTop = rectMin.y + (rectMax.y - rectMin.y - inkHeight) * (1 - c.row);
    EXPECT_NEAR(left, expectLeft, 12);
    EXPECT_NEAR(top, expectTop, 30);  // the line box has room above and below the ink
    EXPECT_GT(inkHeight, 30);          // 120 canvas units at half a pixel each: ~60 px line
}

// Not all nine alignments, but each column and each row position occurs at least once.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::MiddleRight, 1, 0.5f},
                                           AlignCase{TextAnchor::UpperCenter, 0.5f, 1},
                                           AlignCase{TextAnchor::LowerRight, 1, 0}));

TEST_F(RenderTest, OverlayOutlinesCollidersByKind) {
    auto box = [](bool trigger) {
        return json{{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", trigger}};
    };
    // The objects have colliders and no images, so without the overlay nothing in them is painted.
    json scene = json::array({picture("Sensor", rect({-400, 0}, {200, 200}), {box(true)}),
                              picture("Wall", rect({400, 0}, {200, 200}), {box(false)})});
    drawCanvas(scene, 480, 270);
    auto count = [&](Vec2 centre, Rgb colour) {
        // The corner with the larger y comes first because it is the upper one in pixels. The area
        // reaches 10 units past the collider on each side, so an outline drawn on its very edge is
        // counted.
        SDL_Point a = at({centre.x - 110, centre.y + 110}), b = at({centre.x + 110, centre.y - 110});
        int n = 0;
        for (int y = a.y; y <= b.y; ++y)
            for (int x = a.x; x <= b.x; ++x) n += near(rgbOf(pixels.at(x, y)), colour, 0);
        return n;
    };
    Rgb green{0x30, 0xe0, 0x40}, yellow{0xff, 0xe0, 0x20};
    // Taken before the overlay is switched on: it shows that the overlay starts off and that
    // neither colour is in the scene already.
    EXPECT_EQ(count({-400, 0}, green) + count({400, 0}, yellow), 0);

    renderer->setDebugOverlay(true);
    renderer->draw();
    pixels = renderer->readPixels();
    int perimeter = 4 * 50;  // 200 canvas units are 50 px here
    // Three quarters of the 200 pixel perimeter, so more than 150 have to match, which leaves room
    // for how corners and edges fall on pixels.
    EXPECT_GT(count({-400, 0}, green), perimeter * 3 / 4);
    EXPECT_GT(count({400, 0}, yellow), perimeter * 3 / 4);
    EXPECT_EQ(count({-400, 0}, yellow), 0);
}

// Reads a saved picture back through SDL_image, independently of the renderer. The outputs are
// written on success alone; on false the caller can still ask IMG_GetError for the reason.
bool loadPng(const std::string& path, int& w, int& h, Rgb& centre) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    // The conversion makes a new surface in a known byte order, whatever the file decoded to, so
    // both surfaces have to be freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    w = rgba->w, h = rgba->h;
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (h / 2) * rgba->pitch + (w / 2) * 4;
    centre = {p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return true;
}

TEST_F(RenderTest, ScreenshotsArePngsOfTheTargetSize) {
    drawCanvas(json::array({picture("Dot", rect({0, 0}, {300, 300}), {image({1, 0, 0, 1})})}), 320, 180);
    struct Shot {
        int w, h;
    };
    // The second size is 2:1 where the first is 16:9, and goes to the same path, so a stale file
    // or an ignored resize shows up as a wrong size. The dot stays in the middle at either shape.
    for (Shot shot : {Shot{320, 180}, Shot{200, 100}}) {
        renderer->resize(shot.w, shot.h);
        renderer->draw();
        std::string path = assets.file("shot.png");
        ASSERT_TRUE(renderer->saveScreenshot(path));
        int w = 0, h = 0;
        Rgb centre{};
        ASSERT_TRUE(loadPng(path, w, h, centre)) << IMG_GetError();
        EXPECT_EQ(w, shot.w);
        EXPECT_EQ(h, shot.h);
        EXPECT_TRUE(near(centre, {255, 0, 0})) << show(centre);
    }
    EXPECT_TRUE(errors().empty());
    // The folder does not exist: saving returns false and logs one error. The list was checked to
    // be empty just before, so that error belongs to this call.
    EXPECT_FALSE(renderer->saveScreenshot(assets.file("no/such/folder/shot.png")));
    EXPECT_EQ(errors().size(), 1u);
}

// A window's back buffer is gone once shown; the pixels must still be the frame.
TEST_F(RenderTest, WindowTargetReadsBackItsFrameAfterShowingIt) {
    start({scene("s", json::array({canvas(json::array(
                          {picture("Dot", rect({0, 0}, {300, 300}), {image({0, 0, 1, 1})})}))}))});
    frames(1);
    Window window("render test", 320, 180);
    // Draws through the window's own SDL renderer. Being declared after the window, it is
    // destroyed before it.
    Renderer r(window.renderer(), engine->drawSources());
    r.draw();
    window.present();
    // Read after present on purpose; reading before it would not test that the frame is kept.
    Pixels p = r.readPixels();
    ASSERT_EQ(p.width, window.width());
    ASSERT_GT(p.height, 0);
    EXPECT_TRUE(near(rgbOf(p.at(p.width / 2, p.height / 2)), {0, 0, 255}));
    EXPECT_TRUE(near(rgbOf(p.at(2, 2)), kSky));
    std::string path = assets.file("window.png");
    EXPECT_TRUE(r.saveScreenshot(path));
    int w = 0, h = 0;
    Rgb centre{};
    ASSERT_TRUE(loadPng(path, w, h, centre));
    EXPECT_EQ(w, p.width);
    EXPECT_TRUE(near(centre, {0, 0, 255}));
}

// A phone or tablet shows the game in landscape only: the window tells the
// platform so. A screen that cannot say its dots per inch (SDL's dummy display
// here, a virtual X server) counts as the desktop's nominal 96.
TEST(WindowTest, TellsThePlatformLandscapeAndFallsBackToTheNominalDensity) {
    // SDL hints belong to the whole process, so a window made by an earlier test may have left
    // this one set. Clearing it makes the value read below the work of this window's constructor.
    SDL_ResetHint(SDL_HINT_ORIENTATIONS);
    Window window("window test", 320, 180);
    const char* orientations = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    ASSERT_NE(orientations, nullptr);
    EXPECT_STREQ(orientations, "LandscapeLeft LandscapeRight");
    EXPECT_EQ(window.dotsPerInch(), Viewport::kNominalDpi);
}

}  // namespace
}  // namespace pr::test
