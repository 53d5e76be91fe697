// Pictures prepared at build time: every picture the game's scenes name is a
// texture of the build, taken at the scale the window needs, and a scene
// switch frees the textures the new scene does not show but keeps the shared.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <cstring>

#include "platform/core/FileText.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/PictureMask.h"
#include "platform/pictures/PreparedList.h"
#include "platform/pictures/Surfaces.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ClassCast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneAhead.h"
#include "shell/SettingController.h"
#include "support/ProgramTypes.h"
#include "support/EngineFixture.h"
#include "support/GameStart.h"

namespace pr::test {
namespace {

constexpr const char* kNotPrepared = "was not prepared at build time";

int linesWith(const std::vector<std::string>& lines, const std::string& part) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

/// The game in a window of that height, 16:9 unless given a width, on a device
/// whose first-run questions were answered (or a fresh install).
std::unique_ptr<Engine> gameEngine(const TempDir& prefs, int windowHeight, int windowWidth = 0, bool firstRun = true) {
    return startGame(prefs, {.width = windowWidth ? windowWidth : windowHeight * 16 / 9,
                             .height = windowHeight,
                             .seed = 3,
                             .firstRun = firstRun});
}

/// Every picture an Image of the tree names, on shown and hidden objects.
void collectPictures(const GameObject& o, std::vector<std::string>& names) {
    for (const auto& c : o.components())
        if (auto* image = componentCast<Image>(c.get()); image && !image->sprite.empty()) names.push_back(image->sprite);
    for (const auto& child : o.children()) collectPictures(*child, names);
}

/// The emoji as the colour emoji font draws it, in the square box around it:
/// what the build prepares. Null without the font.
SDL_Surface* fontEmoji(const std::string& text) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    static TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    SDL_Surface* glyph = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!glyph) return nullptr;
    const int side = std::max(glyph->w, glyph->h);
    return fitInBox(glyph, side, side);
}

// The build scans the scenes and prefabs; a picture it missed would be drawn
// from its SVG or the emoji font here, which the game must never need.
TEST(PreparedPictures, EveryPictureOfEveryGameSceneIsPreparedByTheBuild) {
    TempDir prefs;
    Log::clearCaptured();
    auto engine = gameEngine(prefs, 720);
    auto renderer = Renderer::offscreen(1280, 720, engine->drawSources());
    ASSERT_TRUE(renderer);
    for (int i = 0; i < engine->scenes().sceneCount(); ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        engine->scenes().loadNow(i);
        engine->runFrames(2);
        renderer->draw();  // makes the textures of the pictures shown
        EXPECT_GT(renderer->spriteTextureCount(), 0u);
        std::vector<std::string> names;  // and those of hidden panels, made when first shown
        for (const auto& root : engine->tree().roots()) collectPictures(*root, names);
        for (const auto& root : engine->tree().keptRoots()) collectPictures(*root, names);
        for (const std::string& name : names) EXPECT_TRUE(engine->pictures().load(name).ok) << name;
    }
    EXPECT_EQ(linesWith(Log::lines(LogLevel::Info), kNotPrepared), 0);
    EXPECT_EQ(Log::lines(LogLevel::Error), std::vector<std::string>{});
}

// The size is the picture's own; the pixels come from the smallest prepared
// scale that is at least what the canvas wants (its window pixels per canvas
// unit: the smaller of width / 1920 and height / 1080), shrunk to the
// canvas' own scale (at least half) as they are decoded when the window
// shows them smaller than that scale holds them.
TEST(PreparedPictures, TheWindowPicksTheScaleAndTheSizeStaysThePictures) {
    struct Case {
        int windowHeight;
        int pixelsWide, pixelsHigh;  // of the 520 x 760 door
        int windowWidth = 0;  // 16:9 when 0
    };
    SDL_Surface* fontGem = fontEmoji("💎");
    ASSERT_TRUE(fontGem);
    const int gemSide = fontGem->w;
    SDL_FreeSurface(fontGem);
    // The build prepares the scales 1 and 1.5.
    // The 1x strips shrunk, as coded, the 1.5x strips shrunk, as coded.
    for (const Case& c : {Case{540, 260, 380}, Case{720, 347, 507}, Case{810, 390, 570}, Case{1080, 520, 760},
                          Case{1090, 525, 767}, Case{1440, 693, 1013}, Case{1620, 780, 1140},
                          Case{2160, 780, 1140}, Case{4320, 780, 1140},
                          // Narrower than 16:9: the width sets the canvas' scale.
                          Case{1080, 390, 570, 1440}, Case{1536, 555, 811, 2048}, Case{1440, 520, 760, 1920},
                          // Wider: the height does.
                          Case{1080, 520, 760, 2560}, Case{1440, 693, 1013, 3440}, Case{720, 347, 507, 1680}}) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        TempDir prefs;
        Log::clearCaptured();
        auto engine = gameEngine(prefs, c.windowHeight, c.windowWidth);
        EXPECT_EQ(engine->pictures().size("pictures/door.svg"), (SpriteSize{520, 760}));
        const Sprite& door = engine->pictures().load("pictures/door.svg");
        ASSERT_TRUE(door.ok);
        EXPECT_EQ(door.surface->w, c.pixelsWide);
        EXPECT_EQ(door.surface->h, c.pixelsHigh);
        EXPECT_EQ(door.size, (SpriteSize{520, 760}));
        const Sprite& gem = engine->pictures().load("emoji:💎");
        ASSERT_TRUE(gem.ok);
        EXPECT_EQ(gem.size, (SpriteSize{kEmojiBox, kEmojiBox}));
        EXPECT_EQ(gem.surface->w, gemSide);  // the font's own size, for every window
        EXPECT_EQ(linesWith(Log::lines(LogLevel::Info), kNotPrepared), 0);
    }
}

/// `name` drawn by SDL_image at w x h, RGBA32.
SDL_Surface* drawSvg(const char* name, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile((std::string(PLAYROOM_SOURCE_ASSETS "/") + name).c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* svg = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Surface* drawn = svg ? SDL_ConvertSurfaceFormat(svg, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(svg);
    return drawn;
}

struct Difference {
    int rowsOver = 0;  // rows with a channel further off than the bound
    int largest = 0;   // the largest difference of any channel
};

/// How far apart two RGBA32 surfaces of one size are, channel by channel.
Difference compare(const SDL_Surface* a, const SDL_Surface* b, int bound) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const Uint8* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        int row = 0;
        for (int x = 0; x < a->w * 4; ++x) row = std::max(row, std::abs(int(p[x]) - int(q[x])));
        d.rowsOver += row > bound;
        d.largest = std::max(d.largest, row);
    }
    return d;
}

// The strips of a tall picture stack back into the picture the build drew:
// the SVG drawn at that size here, to within the near-lossless coding's
// rounding. The build codes smooth stretches (soft edges, gradients) to 4
// levels in 255 and keeps flat colour and hard edges exact; a wrong
// picture, a wrong scale, a swapped or shifted strip, or alpha coded
// wrongly differs by far more at the hard edges.
TEST(PreparedPictures, StripsStackIntoTheSvgDrawnAtThatScale) {
    constexpr int kNearLossless = 4;
    // Natively the drawing is the same to the bit; across processors an edge
    // pixel may round a few levels apart as well.
    const int kBound = kNearLossless + (std::string(PLAYROOM_EMULATOR_NAME).empty() ? 0 : 8);
    struct Case {
        int windowHeight;
        int w, h;  // the door at that scale: 520 x 760 at 1x
    };
    for (const Case& c : {Case{1080, 520, 760}, Case{1620, 780, 1140}}) {
        SCOPED_TRACE(std::to_string(c.windowHeight) + " lines");
        TempDir prefs;
        auto engine = gameEngine(prefs, c.windowHeight);
        const Sprite& door = engine->pictures().load("pictures/door.svg");
        ASSERT_TRUE(door.ok);
        SDL_Surface* drawn = drawSvg("pictures/door.svg", c.w, c.h);
        ASSERT_TRUE(drawn);
        ASSERT_EQ(door.surface->w, drawn->w);
        ASSERT_EQ(door.surface->h, drawn->h);
        const Difference d = compare(door.surface, drawn, kBound);
        EXPECT_EQ(d.rowsOver, 0) << "rows that differ by more than the coding's rounding; largest difference " << d.largest;
        SDL_FreeSurface(drawn);
    }
}

/// The mean difference of two RGBA32 surfaces of one size, channel by
/// channel, over the rows [top, bottom).
double meanDifference(const SDL_Surface* a, const SDL_Surface* b, int top, int bottom) {
    double sum = 0;
    for (int y = top; y < bottom; ++y) {
        const Uint8* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(bottom - top) * a->w * 4);
}

// A picture the window shows smaller than its strips hold it is shrunk as it
// is decoded: each strip's rows land where the SVG drawn at that size has
// them. Shrinking and drawing smaller round soft edges differently, so the
// two are compared on average, band by band: a strip shifted, swapped,
// stretched or left out, or alpha mixed wrongly, is far off in its band.
TEST(PreparedPictures, ShrunkStripsStackIntoTheSvgDrawnAtThatSize) {
    constexpr double kShrinkingRounding = 2.0;
    constexpr int kBands = 8;
    struct Case {
        int windowHeight;
        const char* name;
        int w, h;  // the picture at the canvas' scale
    };
    for (const Case& c : {Case{720, "pictures/door.svg", 347, 507}, Case{720, "pictures/menu_bg.svg", 1280, 720},
                          Case{1440, "pictures/door.svg", 693, 1013},
                          Case{1440, "pictures/level1_bg.svg", 2560, 1440}}) {
        SCOPED_TRACE(std::to_string(c.windowHeight) + " lines, " + c.name);
        TempDir prefs;
        auto engine = gameEngine(prefs, c.windowHeight);
        const Sprite& picture = engine->pictures().load(c.name);
        ASSERT_TRUE(picture.ok);
        SDL_Surface* drawn = drawSvg(c.name, c.w, c.h);
        ASSERT_TRUE(drawn);
        ASSERT_EQ(picture.surface->w, drawn->w);
        ASSERT_EQ(picture.surface->h, drawn->h);
        for (int band = 0; band < kBands; ++band) {
            const int top = drawn->h * band / kBands, bottom = drawn->h * (band + 1) / kBands;
            EXPECT_LE(meanDifference(picture.surface, drawn, top, bottom), kShrinkingRounding) << "rows " << top << " to " << bottom;
        }
        SDL_FreeSurface(drawn);
    }
}

/// Every emoji an Image of the tree names.
void collectEmoji(const GameObject& o, std::set<std::string>& names) {
    std::vector<std::string> all;
    collectPictures(o, all);
    for (const std::string& n : all)
        if (n.starts_with("emoji:")) names.insert(n);
}

// An emoji is stored as the font's own bitmap, pixel for pixel: no larger
// (the renderer's filtering enlarges it as well as a larger texture would) and
// no smaller or lossy (the largest uses, a horse of 400 canvas units, show
// every pixel the font has). A wrong emoji, a smaller box, a shifted glyph or
// lost alpha differs here.
TEST(PreparedPictures, EmojiAreTheFontsOwnPixels) {
    TempDir prefs;
    auto engine = gameEngine(prefs, 1080);
    std::set<std::string> names;
    for (int i = 0; i < engine->scenes().sceneCount(); ++i) {
        engine->scenes().loadNow(i);
        engine->runFrames(1);
        for (const auto& root : engine->tree().roots()) collectEmoji(*root, names);
        for (const auto& root : engine->tree().keptRoots()) collectEmoji(*root, names);
    }
    EXPECT_GE(names.size(), 40u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Sprite& stored = engine->pictures().load(name);
        ASSERT_TRUE(stored.ok);
        EXPECT_EQ(stored.size, (SpriteSize{kEmojiBox, kEmojiBox}));
        SDL_Surface* drawn = fontEmoji(name.substr(6));
        ASSERT_TRUE(drawn);
        ASSERT_EQ(stored.surface->w, drawn->w);
        ASSERT_EQ(stored.surface->h, drawn->h);
        const Difference d = compare(stored.surface, drawn, 0);
        EXPECT_EQ(d.rowsOver, 0) << "largest difference " << d.largest;
        SDL_FreeSurface(drawn);
    }
}

// The build writes the alpha mask of each picture a press may take by its
// shape, and the game reads every one back as the picture's own alpha: a cell
// is opaque where a pixel of the picture as the game decodes it (at 1x, an
// emoji's bitmap) is at least the mask's alpha, give or take the coding's
// rounding. A mask that does not read, rows or columns swapped or shifted, or
// the wrong picture's mask differs here.
TEST(PreparedPictures, EachMaskIsThePicturesOwnAlphaCellByCell) {
    constexpr int kRounding = 4;
    const std::string file = std::string(PLAYROOM_GENERATED_ASSETS) + "/" + PreparedList::kFile;
    const json written = json::parse(readFileText(file, limits::kPictureList).text)["pictures"];
    const PreparedList list = PreparedList::read(file);
    TempDir prefs;
    auto engine = gameEngine(prefs, 1080);
    int masks = 0;
    for (const auto& [name, entry] : written.items()) {
        if (!entry.contains("mask")) continue;
        SCOPED_TRACE(name);
        ++masks;
        const PictureMask* mask = list.mask(name);
        ASSERT_NE(mask, nullptr) << "not read";
        const Sprite& picture = engine->pictures().load(name);
        ASSERT_TRUE(picture.ok);
        const SDL_Surface* s = picture.surface;
        const int columns = mask->columns(), rows = mask->rows();
        std::vector<int> alpha(size_t(columns) * rows, 0);  // the most of each cell
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                int& a = alpha[size_t(y * rows / s->h) * columns + x * columns / s->w];
                a = std::max(a, int(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]));
            }
        int wrong = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const float u = (c + 0.5f) / columns, v = (r + 0.5f) / rows;
                const int a = alpha[size_t(r) * columns + c];
                wrong += mask->anyIn(u, v, u, v) ? a < PictureMask::kOpaqueAlpha - kRounding
                                                 : a >= PictureMask::kOpaqueAlpha + kRounding;
            }
        EXPECT_EQ(wrong, 0) << "cells of " << columns << " x " << rows;
    }
    EXPECT_GE(masks, 40);
}

// The build's scene data is the sources' written compactly and gzip-compressed:
// every scene and prefab file there holds the same JSON as its source, read
// back through the game's own file reader, in fewer bytes, and all of them in
// under a quarter of the sources' bytes.
TEST(PreparedData, TheBuildsSceneFilesHoldTheSourcesJsonCompressed) {
    namespace fs = std::filesystem;
    int files = 0;
    uintmax_t sourceBytes = 0, builtBytes = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLAYROOM_SOURCE_ASSETS) / folder)) {
            if (entry.path().extension() != ".json") continue;
            const fs::path relative = fs::relative(entry.path(), PLAYROOM_SOURCE_ASSETS);
            SCOPED_TRACE(relative.string());
            const fs::path built = fs::path(PLAYROOM_GENERATED_ASSETS) / relative;
            ASSERT_TRUE(fs::exists(built));
            sourceBytes += fs::file_size(entry.path());
            builtBytes += fs::file_size(built);
            const FileText copy = readFileText(built.string(), limits::kSceneFile);
            ASSERT_EQ(copy.status, FileText::Status::Ok) << copy.error;
            std::ifstream source(entry.path());
            EXPECT_EQ(json::parse(copy.text), json::parse(source));
            EXPECT_LE(fs::file_size(built), fs::file_size(entry.path()));
            ++files;
        }
    EXPECT_GE(files, 6);
    EXPECT_LE(builtBytes * 4, sourceBytes);
}

/// `text` as a gzip stream.
std::string gzipped(const std::string& text) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The game's file reader gives a gzip-compressed file inflated, holds the
// inflated text to the file's limit (a small file that inflates to gigabytes
// is refused, not read into memory), and refuses a stream that breaks off.
TEST(PreparedData, ACompressedFileIsReadInflatedWithinItsLimit) {
    const std::string text = json{{"name", "s"}, {"objects", json::array()}, {"pad", std::string(5000, 'x')}}.dump();
    const std::string packed = gzipped(text);
    struct Case {
        const char* what;
        std::string bytes;
        size_t limit;
        FileText::Status status;
        std::string read;
    } cases[] = {
        {"inflated", packed, text.size(), FileText::Status::Ok, text},
        {"plain text as it is", text, text.size(), FileText::Status::Ok, text},
        {"inflates past the limit", packed, text.size() - 1, FileText::Status::TooLarge, ""},
        {"broken off", packed.substr(0, packed.size() / 2), text.size(), FileText::Status::Failed, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("f.json", c.bytes);
        const FileText r = readFileText(dir.file("f.json"), c.limit);
        EXPECT_EQ(r.status, c.status) << r.error;
        if (c.status == FileText::Status::Ok) EXPECT_EQ(r.text, c.read);
    }
}

class DamagedTextures : public EngineTest {};

// A prepared strip that is missing or not a picture: one error line naming the
// picture, and the placeholder, as for any picture that cannot load.
TEST_F(DamagedTextures, APictureWithABadStripIsThePlaceholderWithOneError) {
    json list = {{"scales", {1}}, {"pictures", json::object()}};
    list["pictures"]["pictures/gone.svg"] = {{"size", {8, 8}}, {"files", json::array({json::array({"textures/1x/gone.0.png", "textures/1x/gone.1.png"})})}};
    list["pictures"]["pictures/junk.svg"] = {{"size", {8, 8}}, {"files", json::array({json::array({"textures/1x/junk.png"})})}};
    assets.write("textures/pictures.json", list.dump());
    assets.write("textures/1x/junk.png", "not a picture");
    start({scene("s", json::array())});
    for (const char* name : {"pictures/gone.svg", "pictures/junk.svg"}) {
        SCOPED_TRACE(name);
        Log::clearCaptured();
        EXPECT_FALSE(engine->pictures().load(name).ok);
        EXPECT_FALSE(engine->pictures().load(name).ok);  // cached: no second line
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(name), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find("prepared texture"), std::string::npos) << errors()[0];
    }
}

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#f00"/></svg>)";

json pictureObject(const std::string& name, const std::string& sprite, bool active = true) {
    return obj(name, {{"active", active}, {"components", json::array({{{"type", "Image"}, {"sprite", sprite}}})}});
}

/// What a renderer that never saw another scene draws of the running one.
Pixels drawnCold(Engine& engine, size_t* textures = nullptr) {
    auto cold = Renderer::offscreen(engine.windowWidth(), engine.windowHeight(), engine.drawSources());
    cold->draw();
    if (textures) *textures = cold->spriteTextureCount();
    return cold->readPixels();
}

/// The game's menu on a returning player's device, drawn offscreen at 16:9.
struct MenuOnScreen {
    TempDir prefs;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;

    explicit MenuOnScreen(int height = 720) {
        Log::clearCaptured();
        engine = gameEngine(prefs, height, 0, /*firstRun=*/false);
        renderer = Renderer::offscreen(height * 16 / 9, height, engine->drawSources());
        engine->scenes().loadNow(0);
        engine->runFrames(1);
        renderer->draw();
    }
    void frame() {
        engine->runFrames(1);
        renderer->draw();
    }
    /// Switches to `scene` and draws its first frame: a success when that
    /// frame made no texture and looks as drawn by a renderer that makes its
    /// textures on the spot.
    ::testing::AssertionResult switchFindsEveryTextureMade(int scene) {
        const size_t made = renderer->spriteTexturesMade();
        engine->scenes().loadScene(scene);
        frame();
        if (renderer->spriteTexturesMade() != made)
            return ::testing::AssertionFailure() << "the switch to " << scene << " made textures";
        if (renderer->readPixels().rgba != drawnCold(*engine).rgba)
            return ::testing::AssertionFailure() << "scene " << scene << " drawn from textures made ahead differs";
        return ::testing::AssertionSuccess();
    }
};

// While the menu is shown, the pictures of the scene its Play button opens
// are decoded on a worker and made into textures, the largest first and one
// at a time (the next is decoded once the one before is a texture), so the
// switch to it makes none. The menu's textures stay for the way back, which
// then makes none either. Both scenes look exactly as drawn by a renderer
// that makes its textures on the spot.
TEST(PreparedPictures, PlayAndHomeSwitchBetweenTexturesMadeAhead) {
    MenuOnScreen m;
    const size_t menu = m.renderer->spriteTextureCount();
    for (int i = 0; i < 2000 && m.renderer->spriteTextureCount() == menu; ++i, SDL_Delay(1)) m.frame();
    ASSERT_EQ(m.renderer->spriteTextureCount(), menu + 1) << "no texture of Level_1 was made while the menu was shown";
    EXPECT_TRUE(m.engine->pictures().loaded("pictures/level1_bg.svg")) << "the first made ahead is not the largest";
    for (const char* smaller : {"pictures/door.svg", "pictures/popup.svg", "pictures/toybox_front.svg"}) {
        EXPECT_FALSE(m.engine->pictures().loaded(smaller)) << smaller;
        EXPECT_FALSE(m.engine->pictures().pixelsReady(smaller)) << smaller << " was decoded beside the largest";
    }
    // The workers' pace is the machine's: a frame at a time until every
    // picture of Level_1 is a texture (the count is a backstop only).
    for (int i = 0; i < 20000 && m.renderer->sceneMadeAhead() != 1; ++i, SDL_Delay(1)) m.frame();
    ASSERT_EQ(m.renderer->sceneMadeAhead(), 1) << "the read-ahead of Level_1 never finished";
    EXPECT_TRUE(m.switchFindsEveryTextureMade(1));
    size_t shown = 0;
    drawnCold(*m.engine, &shown);
    EXPECT_GE(m.renderer->spriteTextureCount(), shown + menu - 2) << "the menu's textures were freed";  // two are Level_1's too
    const size_t made = m.renderer->spriteTexturesMade();
    for (int i = 0; i < 30; ++i) m.frame();
    EXPECT_EQ(m.renderer->spriteTexturesMade(), made) << "the kept way back was made again";
    EXPECT_TRUE(m.switchFindsEveryTextureMade(0));  // Home
    EXPECT_EQ(Log::lines(LogLevel::Error), std::vector<std::string>{});
}

// A menu tile held down reads its scene ahead: its pictures decode side by
// side while the finger is on it and become textures as they come, so the
// switch at the release waits for no decoder. A press taken back gives them up.
// The workers' pace is the machine's: each step waits, a frame at a time, for
// the renderer to have made every picture of the scene read ahead.
TEST(PreparedPictures, AHeldTileDecodesItsScenesPicturesBeforeTheRelease) {
    constexpr int kFrames = 20000;  // a backstop only: minutes of frames on a loaded machine
    MenuOnScreen m;
    auto framesUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < kFrames && !done(); ++i, SDL_Delay(1)) m.frame();
        return done();
    };
    auto madeAhead = [&](int scene) { return [&m, scene] { return m.renderer->sceneMadeAhead() == scene; }; };
    ASSERT_TRUE(framesUntil(madeAhead(1))) << "the menu's read-ahead of Level_1 never finished";
    const size_t menuAndPlay = m.renderer->spriteTextureCount();
    SceneAhead* tile = m.engine->tree().findPath("Canvas/Levels/Level3")->getComponent<SceneAhead>();
    ASSERT_NE(tile, nullptr);
    constexpr const char* kWardrobe = "pictures/level3_bg.svg";
    PictureCache& pictures = m.engine->pictures();
    ASSERT_FALSE(pictures.pixelsReady(kWardrobe));

    // Taken back: the wardrobe's pixels and textures go, and the menu reads
    // Level_1 ahead again.
    tile->onPointerDown({});
    ASSERT_TRUE(framesUntil([&] { return pictures.loaded(kWardrobe) || pictures.pixelsReady(kWardrobe); }))
        << "held, the wardrobe was not read ahead";
    tile->onPointerUp({});
    EXPECT_EQ(m.engine->readAhead().scene(), 1);
    ASSERT_TRUE(framesUntil(madeAhead(1))) << "the read-ahead of Level_1 never came back";
    EXPECT_EQ(m.renderer->spriteTextureCount(), menuAndPlay) << "a press taken back kept the wardrobe's textures";
    EXPECT_FALSE(pictures.pixelsReady(kWardrobe)) << "a press taken back kept the wardrobe's pixels";

    // Held until every picture of the wardrobe is a texture, the switch finds them all made.
    tile->onPointerDown({});
    ASSERT_TRUE(framesUntil(madeAhead(3))) << "held, the wardrobe's pictures were never all made";
    EXPECT_TRUE(m.switchFindsEveryTextureMade(3));
    EXPECT_EQ(Log::lines(LogLevel::Error), std::vector<std::string>{});
}

// The settings panel opens 0.2 s after its button: its pictures decode
// meanwhile.
TEST(PreparedPictures, TheSettingsButtonDecodesThePanelsPicturesBeforeItOpens) {
    TempDir prefs;
    auto engine = gameEngine(prefs, 720, 0, /*firstRun=*/false);
    engine->scenes().loadNow(1);
    engine->runFrames(2);
    GameObject* shell = engine->tree().findPath("Canvas/Shell");
    ASSERT_NE(shell, nullptr);
    auto* settings = shell->getComponent<SettingController>();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(engine->pictures().pixelsReady("pictures/panel.svg"));
    settings->SettingBtnClicked();
    bool ready = false;
    for (int i = 0; i < 2000 && !ready; ++i, SDL_Delay(1)) ready = engine->pictures().pixelsReady("pictures/panel.svg");
    EXPECT_TRUE(ready);
    EXPECT_FALSE(settings->settingPanel->activeSelf()) << "the panel opened before the wait was over";
    engine->runFrames(30);
    EXPECT_TRUE(settings->settingPanel->activeInHierarchy());
}

// Pictures are kept by the size they are decoded at. A window that changes
// its scale leaves nothing of the old size behind: neither what was decoded
// ahead and never taken (the settings panel's pictures decoded at every size
// a player tried) nor what was loaded. Random play through many window sizes
// grew without bound before.
TEST(PreparedPictures, AWindowOfAnotherScaleKeepsNoPictureOfTheOldSize) {
    TempDir prefs;
    auto engine = gameEngine(prefs, 720);
    PictureCache& pictures = engine->pictures();
    const std::vector<std::string> ahead = {"pictures/door.svg", "pictures/panel.svg"};
    // Each a scale of its own: the 1x strips shrunk and as coded, the 1.5x shrunk, the 1x shrunk to another size.
    for (int height : {720, 1080, 1440, 900, 720}) {
        SCOPED_TRACE(std::to_string(height) + " lines");
        engine->setWindowSize(height * 16 / 9, height);
        EXPECT_EQ(pictures.prefetch(ahead), ahead) << "a picture of this size was kept from before";
        auto decoded = [&] { return pictures.pixelsReady(ahead[0]) && pictures.pixelsReady(ahead[1]); };
        for (int i = 0; i < 2000 && !decoded(); ++i) SDL_Delay(1);
        ASSERT_TRUE(decoded());
        ASSERT_TRUE(pictures.load("pictures/menu_bg.svg").ok);
        EXPECT_EQ(pictures.picturesInMemory(), 3u);
    }
}

class SceneSwitchTextures : public EngineTest {};

// A picture of the folder that cannot be decoded is a fault: one error line
// names it, and the ordinary log does not claim it is drawn.
TEST_F(SceneSwitchTextures, APictureThatCannotBeDecodedIsOnTheErrorLogAlone) {
    assets.write("pictures/good.svg", kSvg);
    // (Not one that starts as an SVG: SDL_image's SVG parser leaks what it
    // took for a file it cannot parse, which the leak checker would report.)
    assets.write("pictures/broken.svg", "a picture in name only");
    start({scene("a", json::array({obj("Canvas", {{"components", json::array({{{"type", "Canvas"}}})},
                                                  {"children", json::array({pictureObject("G", "pictures/good.svg"),
                                                                            pictureObject("B", "pictures/broken.svg")})}})}))});
    auto renderer = Renderer::offscreen(320, 180, engine->drawSources());
    ASSERT_TRUE(renderer);
    renderer->draw();
    EXPECT_EQ(linesWith(infos(), kNotPrepared), 1);
    EXPECT_EQ(linesWith(infos(), "good.svg"), 1);
    EXPECT_EQ(linesWith(infos(), "broken.svg"), 0);
    EXPECT_EQ(linesWith(errors(), "Sprite \"pictures/broken.svg\" could not be loaded"), 1);
    EXPECT_EQ(errors().size(), 1u);
}

// Pictures of a fixture folder are not prepared, so each read of one is a line
// on the log: what was kept is not read again.
TEST_F(SceneSwitchTextures, TheNewSceneFreesWhatItDoesNotShowAndKeepsWhatBothShow) {
    for (const char* name : {"only_a", "only_b", "shared", "hidden"}) assets.write(std::string("pictures/") + name + ".svg", kSvg);
    auto canvas = [](json children) {
        return obj("Canvas", {{"components", json::array({{{"type", "Canvas"}}})}, {"children", std::move(children)}});
    };
    start({scene("a", json::array({canvas(json::array({pictureObject("A", "pictures/only_a.svg"),
                                                      pictureObject("S", "pictures/shared.svg")}))})),
           scene("b", json::array({canvas(json::array({pictureObject("S", "pictures/shared.svg"),
                                                      pictureObject("B", "pictures/only_b.svg"),
                                                      pictureObject("H", "pictures/hidden.svg", false)}))}))});
    auto renderer = Renderer::offscreen(320, 180, engine->drawSources());
    ASSERT_TRUE(renderer);
    renderer->draw();
    EXPECT_EQ(renderer->spriteTextureCount(), 2u);
    EXPECT_EQ(linesWith(infos(), kNotPrepared), 2);

    Log::clearCaptured();
    engine->scenes().loadScene(1);
    frames(1);
    renderer->draw();
    // only_a freed; shared kept, not read again; only_b made; the hidden
    // picture waits until its object is shown.
    EXPECT_EQ(renderer->spriteTextureCount(), 2u);
    EXPECT_EQ(linesWith(infos(), kNotPrepared), 1);
    EXPECT_EQ(linesWith(infos(), "shared.svg"), 0);
    EXPECT_EQ(linesWith(infos(), "only_b.svg"), 1);
    EXPECT_EQ(linesWith(infos(), "hidden.svg"), 0);

    Log::clearCaptured();
    for (int i = 0; i < 3; ++i) renderer->draw();  // an ordinary frame reads nothing
    EXPECT_EQ(linesWith(infos(), kNotPrepared), 0);
    EXPECT_EQ(renderer->spriteTextureCount(), 2u);

    // Shown: made on the frame it is first drawn, once, and drawn.
    find("Canvas/H").setActive(true);
    frames(1);
    for (int i = 0; i < 3; ++i) renderer->draw();
    EXPECT_EQ(renderer->spriteTextureCount(), 3u);
    EXPECT_EQ(linesWith(infos(), "hidden.svg"), 1);
    EXPECT_EQ(linesWith(infos(), kNotPrepared), 1);
}

// A play scene's way back leads to the menu, whose textures it keeps when
// the switch had everything made ahead. A switch that has pictures to make
// frees the way back's first, so they are never in memory beside the new
// scene's and the decoders' (fixture pictures are never made ahead).
TEST_F(SceneSwitchTextures, ASwitchThatMustMakePicturesFreesTheWayBacksFirst) {
    for (const char* name : {"only_a", "only_b", "shared"}) assets.write(std::string("pictures/") + name + ".svg", kSvg);
    auto canvas = [](json children) {
        return obj("Canvas", {{"components", json::array({{{"type", "Canvas"}}})}, {"children", std::move(children)}});
    };
    start({scene("a", json::array({canvas(json::array({pictureObject("A", "pictures/only_a.svg"),
                                                      pictureObject("S", "pictures/shared.svg")}))})),
           scene("b", json::array({canvas(json::array({pictureObject("S", "pictures/shared.svg"),
                                                      pictureObject("B", "pictures/only_b.svg")}))}))},
          {{"scenesAhead", {1, 0}}});
    auto renderer = Renderer::offscreen(320, 180, engine->drawSources());
    ASSERT_TRUE(renderer);
    renderer->draw();
    for (int target : {1, 0, 1}) {
        SCOPED_TRACE(target);
        engine->scenes().loadScene(target);
        frames(1);
        renderer->draw();
        EXPECT_EQ(renderer->spriteTextureCount(), 2u);
        for (int i = 0; i < 3; ++i) renderer->draw();
        EXPECT_EQ(renderer->spriteTextureCount(), 2u);
    }
}

// Loading the running scene again is a switch like any other: the scene
// starts as its file says, and the textures of what it showed meanwhile and
// no longer shows go.
TEST_F(SceneSwitchTextures, AReloadOfTheRunningSceneFreesWhatItNoLongerShows) {
    for (const char* name : {"first", "second"}) assets.write(std::string("pictures/") + name + ".svg", kSvg);
    start({scene("a", json::array({obj("Canvas", {{"components", json::array({{{"type", "Canvas"}}})},
                                                  {"children", json::array({pictureObject("P", "pictures/first.svg")})}})}))});
    engine->setWindowSize(320, 180);
    auto renderer = Renderer::offscreen(320, 180, engine->drawSources());
    ASSERT_TRUE(renderer);
    renderer->draw();
    find("Canvas/P").getComponent<Image>()->sprite = "pictures/second.svg";
    frames(1);
    renderer->draw();
    EXPECT_EQ(renderer->spriteTextureCount(), 2u);

    engine->scenes().loadScene(0);
    frames(1);
    renderer->draw();
    EXPECT_EQ(renderer->spriteTextureCount(), 1u) << "the reload kept the texture of a picture it does not show";
    EXPECT_TRUE(renderer->readPixels().rgba == drawnCold(*engine).rgba);
}

// The pictures of what a scene hides at its start are left out of the
// textures made ahead for it and at its first frame.
TEST(PreparedPictures, AScenesHiddenPanelsGetTheirTexturesWhenFirstShown) {
    TempDir prefs;
    Log::clearCaptured();
    auto engine = gameEngine(prefs, 720, 0, /*firstRun=*/false);
    auto renderer = Renderer::offscreen(1280, 720, engine->drawSources());
    ASSERT_TRUE(renderer);
    engine->scenes().loadNow(1);
    engine->runFrames(1);
    renderer->draw();
    // The scene's loading curtain lifts first: it alone is drawn while it is up.
    for (int i = 0; i < 600 && engine->tree().findPath("Canvas/Loading")->activeInHierarchy(); ++i) {
        engine->runFrames(1);
        renderer->draw();
        SDL_Delay(1);
    }
    const size_t shown = renderer->spriteTextureCount();
    GameObject* panel = engine->tree().findPath("Canvas/Shell/Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeInHierarchy());
    panel->setActive(true);
    engine->runFrames(1);
    renderer->draw();
    Pixels opened = renderer->readPixels();
    EXPECT_GT(renderer->spriteTextureCount(), shown) << "the settings panel's pictures were made before it was shown";
    auto coldRenderer = Renderer::offscreen(1280, 720, engine->drawSources());
    coldRenderer->draw();
    EXPECT_TRUE(opened.rgba == coldRenderer->readPixels().rgba) << "the panel drawn on first show differs";
    EXPECT_EQ(Log::lines(LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace pr::test
