#include "platform/pictures/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <semaphore>
#include <thread>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/pictures/Fonts.h"
#include "platform/pictures/Surfaces.h"
#include "platform/pictures/WebpFiles.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Viewport.h"

namespace pr {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
// The build draws every SVG and emoji a scene names into WebP textures (the
// SVGs near-lossless at a few scales, the emoji lossless at the font's size) (textures/pictures.json lists them), so a scene
// switch decodes small images and nothing else. The scale wanted is the one the picture takes on this
// window (one canvas unit is window height / 1080 pixels), so a 720p phone does
// not pay for a 4K picture and a tall tablet still gets crisp edges. A picture
// the build did not prepare (an asset folder given at run time) is drawn from
// its source here, with a line on the log.
constexpr const char* kPreparedList = "textures/pictures.json";
constexpr float kMinSvgScale = 0.5f, kMaxSvgScale = 2.0f;
constexpr int kMaxSvgSide = 4096;
constexpr int kDecodersAtOnce = 2;

struct Loaded {
    SDL_Surface* surface = nullptr;
    SpriteSize size;
    std::string reason;
};

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

void startImages() {
    static bool started = false;
    if (!started) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP), started = true;
}

// Pictures are drawn at the canvas' scale: window pixels per canvas unit.
float svgScale() {
    if (!Engine::exists()) return 1;
    return std::clamp(std::ceil(canvasScale(Engine::get().project(), Engine::get().viewport()) * 4) / 4, kMinSvgScale, kMaxSvgScale);
}

/// The width and height an SVG file declares on its root element, read without
/// rasterising it; {0, 0} when it declares none.
SpriteSize declaredSvgSize(const std::string& path) {
    std::ifstream in(path);
    std::string head(2048, '\0');
    in.read(head.data(), head.size());
    head.resize(in.gcount());
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return {};
    auto number = [&](const char* attr) {
        size_t at = head.find(attr, svg);
        if (at == std::string::npos) return 0;
        return std::atoi(head.c_str() + at + std::strlen(attr));
    };
    return {number(" width=\""), number(" height=\"")};
}

Loaded loadSvg(const std::string& path) {
    SpriteSize declared = declaredSvgSize(path);
    if (declared.width <= 0 || declared.height <= 0) {
        SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
        if (!s) return {nullptr, {}, IMG_GetError()};
        return {s, {s->w, s->h}, {}};
    }
    float k = svgScale();
    while (k > kMinSvgScale && std::max(declared.width, declared.height) * k > kMaxSvgSide) k -= 0.25f;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return {nullptr, {}, SDL_GetError()};
    SDL_Surface* s = toRgba32(IMG_LoadSizedSVG_RW(rw, int(declared.width * k + 0.5f), int(declared.height * k + 0.5f)));
    SDL_RWclose(rw);
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, declared, {}};
}

/// The build's list of prepared pictures under one asset root.
struct PreparedList {
    std::filesystem::path root;
    std::vector<float> scales;
    nlohmann::json pictures;
};

const PreparedList* preparedList() {
    static std::map<std::string, std::unique_ptr<PreparedList>> byPath;
    if (!Engine::exists()) return nullptr;
    std::string path = Engine::get().assets().resolve(kPreparedList);
    auto it = byPath.find(path);
    if (it != byPath.end()) return it->second.get();
    std::unique_ptr<PreparedList> list;
    std::error_code ec;
    FileText file;
    if (!path.empty() && std::filesystem::exists(path, ec)) file = readFileText(path, limits::kPictureList);
    if (file.status == FileText::Status::TooLarge) {
        Log::error(path + ": the list of prepared pictures is " + file.error + ", not read");
    } else if (file.status != FileText::Status::Missing) {
        nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
        if (j.is_object() && j["scales"].is_array() && j["pictures"].is_object()) {
            list = std::make_unique<PreparedList>();
            list->root = std::filesystem::path(path).parent_path().parent_path();
            for (const auto& k : j["scales"]) list->scales.push_back(k.get<float>());
            list->pictures = std::move(j["pictures"]);
        } else {
            Log::error(path + " is not a list of prepared pictures");
        }
    }
    return byPath.emplace(path, std::move(list)).first->second.get();
}

/// A prepared picture: its strips for this window (top to bottom; a tall
/// picture is cut into strips so that they decode side by side), the
/// picture's own size, and the pixel size to decode it at when the window
/// shows it smaller than the strips hold it ({0,0}: as the strips are).
struct Prepared {
    std::vector<std::string> strips;
    SpriteSize size;
    SpriteSize pixels;
};

// The canvas' own scale, not rounded up: a picture prepared larger than the
// window shows it is shrunk to this as it is decoded, so a small window holds
// no pixels it cannot show.
float decodeScale() {
    if (!Engine::exists()) return 1;
    return std::clamp(canvasScale(Engine::get().project(), Engine::get().viewport()), kMinSvgScale, kMaxSvgScale);
}

/// The prepared strips for `name` (a file name or "emoji:..."), or none.
std::optional<Prepared> prepared(const std::string& name) {
    const PreparedList* list = preparedList();
    if (!list) return std::nullopt;
    auto it = list->pictures.find(name);
    if (it == list->pictures.end() || !it->is_object()) return std::nullopt;
    const nlohmann::json files = it->value("files", nlohmann::json()), size = it->value("size", nlohmann::json());
    if (!files.is_array() || files.empty() || !size.is_array() || size.size() != 2) return std::nullopt;
    // The smallest scale at least as large as the window wants, else the largest.
    size_t pick = files.size() - 1;
    for (size_t i = 0; i < files.size() && i < list->scales.size(); ++i)
        if (list->scales[i] >= svgScale()) {
            pick = i;
            break;
        }
    try {
        Prepared p{{}, {size[0].get<int>(), size[1].get<int>()}, {}};
        for (const auto& strip : files[pick]) p.strips.push_back((list->root / strip.get<std::string>()).string());
        if (p.strips.empty()) return std::nullopt;
        // An emoji has one set of strips for every scale: the font's own bitmap, kept whole.
        const float k = decodeScale();
        if (files.size() > 1 && pick < list->scales.size() && k < list->scales[pick])
            p.pixels = {std::max(1, int(std::lround(p.size.width * k))), std::max(1, int(std::lround(p.size.height * k)))};
        return p;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // not the build's list: the picture is drawn from its source
    }
}

/// One strip to decode: its file, the first row of the picture it fills and
/// the size it is decoded at.
struct Strip {
    std::string file;
    int top = 0;
    SpriteSize pixels;
};

/// A prepared picture's pixel size and its strips' places in it.
struct Layout {
    SpriteSize pixels;
    std::vector<Strip> strips;
};

/// Where the strips of `p` go. As prepared, each keeps its own size; shrunk,
/// each takes the rows of the picture's height that fall to it, so the strips
/// stack into exactly the picture's pixel size. Empty when a strip's header
/// cannot be read or the strips do not share a width (a damaged build).
std::optional<Layout> layoutOf(const Prepared& p) {
    std::vector<WebpSize> coded;
    long total = 0;
    for (const std::string& file : p.strips) {
        coded.push_back(webpSize(file));
        if (coded.back().height <= 0 || coded.back().width != coded.front().width) return std::nullopt;
        total += coded.back().height;
    }
    const bool shrunk = p.pixels.width > 0;
    Layout layout{shrunk ? p.pixels : SpriteSize{coded.front().width, int(total)}, {}};
    long above = 0;
    for (size_t i = 0; i < coded.size(); ++i) {
        long top = std::lround(double(above) * layout.pixels.height / total);
        above += coded[i].height;
        long bottom = std::lround(double(above) * layout.pixels.height / total);
        layout.strips.push_back({p.strips[i], int(top), {layout.pixels.width, int(bottom - top)}});
    }
    return layout;
}

/// Decodes one strip into its rows of `picture`; a strip shrunk to no rows
/// has nothing to decode.
bool decodeStrip(const Strip& strip, SDL_Surface* picture) {
    if (strip.pixels.height <= 0) return true;
    auto* rows = static_cast<unsigned char*>(picture->pixels) + size_t(strip.top) * picture->pitch;
    return decodeWebpInto(strip.file, strip.pixels.width, strip.pixels.height, rows, picture->pitch);
}

/// The surface a picture's strips decode into; null when it cannot be made.
SDL_Surface* pictureFor(const std::optional<Layout>& layout) {
    if (!layout || layout->pixels.width <= 0 || layout->pixels.height <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, layout->pixels.width, layout->pixels.height, 32, SDL_PIXELFORMAT_RGBA32);
}

/// The decoded picture, or why there is none (its surface freed).
Loaded finished(SDL_Surface* picture, bool whole, SpriteSize size) {
    if (picture && whole) return {picture, size, {}};
    if (picture) SDL_FreeSurface(picture);
    return {nullptr, {}, "its prepared texture is missing or damaged"};
}

/// The strips decoded one after another on this thread.
Loaded decodeHere(const Prepared& p) {
    std::optional<Layout> layout = layoutOf(p);
    SDL_Surface* picture = pictureFor(layout);
    bool whole = picture != nullptr;
    for (size_t i = 0; whole && i < layout->strips.size(); ++i) whole = decodeStrip(layout->strips[i], picture);
    return finished(picture, whole, p.size);
}

Loaded loadFile(const std::string& path) {
    if (path.empty()) return {nullptr, {}, "not an asset name"};
    // The error line names the asset; the path it was last looked for under
    // (the first of several folders) would send the reader to the wrong place.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {nullptr, {}, "no such file in the assets"};
    startImages();
    if (isSvg(path)) {
        // Said only once it is drawn: one that cannot be is the error log's alone.
        Loaded svg = loadSvg(path);
        if (svg.surface) Log::info("Picture " + path + " was not prepared at build time; it is drawn from its source");
        return svg;
    }
    SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, {s->w, s->h}, {}};
}

Loaded loadEmoji(const std::string& text) {
    if (text.empty()) return {nullptr, {}, "no emoji after \"emoji:\""};
    TTF_Font* font = emojiFont();
    if (!font) return {nullptr, {}, "no emoji font"};
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {nullptr, {}, TTF_GetError()};
    SDL_Surface* boxed = fitInBox(glyph, kEmojiBox, kEmojiBox);
    if (!boxed) return {nullptr, {}, SDL_GetError()};
    Log::info("Emoji " + text + " was not prepared at build time; it is drawn from the font");
    return {boxed, {kEmojiBox, kEmojiBox}, {}};
}

SDL_Surface* placeholder() { return solidSurface(64, 64, 255, 0, 255, 255); }

// Files are cached by the file their pixels come from, so two engines on
// different asset folders (or windows wanting different scales) never share
// a picture; emoji that were not prepared by their name.
struct Source {
    std::string key;
    std::string file;  // a source file not prepared; empty for a name outside the assets
    std::optional<Prepared> prepared;
};

Source sourceOf(const std::string& name, bool emoji) {
    if (auto p = prepared(name)) {
        std::string key = p->strips.front();
        if (p->pixels.width > 0) key += "@" + std::to_string(p->pixels.width) + "x" + std::to_string(p->pixels.height);
        return {key, p->strips.front(), p};
    }
    if (emoji) return {name, {}, std::nullopt};
    if (!Engine::exists()) return {name, name, std::nullopt};
    std::string path = Engine::get().assets().resolve(name);
    return {path.empty() ? name : path, path, std::nullopt};
}

Loaded load(const std::string& name, bool emoji, const Source& source) {
    if (source.prepared) return decodeHere(*source.prepared);
    if (emoji) return loadEmoji(name.substr(kEmojiPrefix.size()));
    return loadFile(source.file);
}

/// The cache lives as long as the process; its pictures are freed at exit.
struct FreeSprite {
    void operator()(Sprite* s) const {
        if (s) SDL_FreeSurface(s->surface);
        delete s;
    }
};

std::unordered_map<std::string, std::unique_ptr<Sprite, FreeSprite>>& cache() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite, FreeSprite>> c;
    return c;
}

// Keeps what was loaded for `name` under `key` (the placeholder and one
// error line when nothing was), or gives the pixels back to an entry whose
// pixels were released after upload.
const Sprite& store(const std::string& name, const std::string& key, Loaded l) {
    auto it = cache().find(key);
    if (it != cache().end() && l.surface) {
        SDL_FreeSurface(it->second->surface);
        it->second->surface = l.surface;
        return *it->second;
    }
    std::unique_ptr<Sprite, FreeSprite> sprite(new Sprite);
    if (l.surface) {
        *sprite = {l.surface, l.size, true};
    } else {
        Log::error("Sprite \"" + name + "\" could not be loaded: " + l.reason);
        *sprite = {placeholder(), {}, false};
    }
    if (it != cache().end()) {
        it->second = std::move(sprite);
        return *it->second;
    }
    return *cache().emplace(key, std::move(sprite)).first->second;
}

bool hasPixels(const std::string& key) {
    auto it = cache().find(key);
    return it != cache().end() && it->second->surface;
}

/// Decodes a strip once one of two slots is free. A strip is decoded whole
/// in the decoder's own buffer (2 MB for a full-width strip of a 1080-line
/// picture) before it is shrunk, so a scene's pictures all at once would hold
/// every full-size strip together; four slots held 3 MiB more than two at a
/// switch with nothing made ahead, and the first menu frame comes as soon
/// with two.
bool decodeInTurn(const Strip& strip, SDL_Surface* picture) {
    static std::counting_semaphore<> slots(kDecodersAtOnce);
    slots.acquire();
    bool ok = decodeStrip(strip, picture);
    slots.release();
    return ok;
}

/// A picture being decoded on worker threads: its strips side by side, each
/// straight into its rows of the picture, so the main thread only takes the
/// finished picture.
struct Decoding {
    std::string name;
    std::future<Loaded> picture;

    static Decoding start(const std::string& name, const Prepared& p) {
        auto decode = [p] {
            std::optional<Layout> layout = layoutOf(p);
            SDL_Surface* picture = pictureFor(layout);
            if (!picture) return finished(nullptr, false, p.size);
            std::vector<std::future<bool>> strips;
            for (const Strip& strip : layout->strips)
                strips.push_back(std::async(std::launch::async, decodeInTurn, strip, picture));
            bool whole = true;
            for (auto& strip : strips) whole = strip.get() && whole;
            return finished(picture, whole, p.size);
        };
        return Decoding(name, std::async(std::launch::async, decode));
    }
    bool ready() const { return picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    Loaded finish() { return picture.get(); }
    ~Decoding() {
        if (picture.valid()) SDL_FreeSurface(picture.get().surface);  // fetched for a scene not shown
    }
    Decoding(const std::string& n, std::future<Loaded> f) : name(n), picture(std::move(f)) {}
    Decoding(Decoding&&) = default;
    // An assigned-over future would drop its pixels without freeing them.
    Decoding& operator=(Decoding&&) = delete;
};

/// Prefetched pictures nobody has asked for yet, by cache key.
std::unordered_map<std::string, Decoding>& prefetched() {
    static std::unordered_map<std::string, Decoding> p;
    return p;
}

/// Prefetched pictures nobody wants any more, freed once their decoding is
/// through (waiting for it would hold up the frame).
std::list<Decoding>& discarded() {
    static std::list<Decoding> d;
    return d;
}

void freeDiscardedThatAreThrough() {
    discarded().remove_if([](const Decoding& p) { return p.ready(); });
}

/// The prefetched pixels for `key`, stored in the cache; false when none.
bool takePrefetched(const std::string& key) {
    auto it = prefetched().find(key);
    if (it == prefetched().end()) return false;
    Decoding d = std::move(it->second);
    prefetched().erase(it);
    store(d.name, key, d.finish());
    return true;
}

}  // namespace

const Sprite& loadSprite(const std::string& name) {
    bool emoji = name.starts_with(kEmojiPrefix);
    Source source = sourceOf(name, emoji);
    if (hasPixels(source.key) || takePrefetched(source.key)) return *cache().find(source.key)->second;
    return store(name, source.key, load(name, emoji, source));
}

namespace {

/// Starts decoding the prepared pictures among `names` that are neither in
/// memory nor on their way; gives the names started.
std::vector<std::string> startDecoding(const std::vector<std::string>& names, bool sideBySide) {
    startImages();  // on this thread, before any decoder runs
    std::vector<std::string> started;
    std::vector<std::pair<Prepared, std::promise<Loaded>>> queue;
    for (const std::string& name : names) {
        Source source = sourceOf(name, name.starts_with(kEmojiPrefix));
        if (!source.prepared || hasPixels(source.key) || prefetched().contains(source.key)) continue;
        if (sideBySide) {
            prefetched().emplace(source.key, Decoding::start(name, *source.prepared));
        } else {
            queue.emplace_back(*source.prepared, std::promise<Loaded>());
            prefetched().emplace(source.key, Decoding(name, queue.back().second.get_future()));
        }
        started.push_back(name);
    }
    // One worker, one picture after another: the scene shown keeps the other
    // cores, and the decoded pictures live in one thread's memory at a time.
    // It touches nothing but the files and its own surfaces; the prefetched
    // list waits for every picture it was promised before it goes at exit.
    if (!queue.empty())
        std::thread([queue = std::move(queue)]() mutable {
            for (auto& [picture, promise] : queue) promise.set_value(decodeHere(picture));
        }).detach();
    return started;
}

}  // namespace

void preloadSprites(const std::vector<std::string>& names) {
    startDecoding(names, true);
    for (const std::string& name : names) takePrefetched(sourceOf(name, name.starts_with(kEmojiPrefix)).key);
}

std::vector<std::string> prefetchSprites(const std::vector<std::string>& names, bool sideBySide) {
    freeDiscardedThatAreThrough();
    return startDecoding(names, sideBySide);
}

void dropPrefetchedSprites(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto it = prefetched().find(sourceOf(name, name.starts_with(kEmojiPrefix)).key);
        if (it == prefetched().end()) continue;
        discarded().push_back(std::move(it->second));
        prefetched().erase(it);
    }
    freeDiscardedThatAreThrough();
}

bool spritePixelsReady(const std::string& name) {
    Source source = sourceOf(name, name.starts_with(kEmojiPrefix));
    if (hasPixels(source.key)) return true;
    auto it = prefetched().find(source.key);
    return it != prefetched().end() && it->second.ready();
}

std::optional<SpriteSize> preparedSpriteSize(const std::string& name) {
    if (auto p = prepared(name)) return p->pixels.width > 0 ? p->pixels : p->size;
    return std::nullopt;
}

SpriteSize spriteSize(const std::string& name) {
    bool emoji = name.starts_with(kEmojiPrefix);
    Source source = sourceOf(name, emoji);
    auto it = cache().find(source.key);
    if (it != cache().end()) return it->second->size;
    if (source.prepared) return source.prepared->size;  // no need to read the pixels yet
    return loadSprite(name).size;
}

bool spriteLoaded(const std::string& name) {
    return cache().contains(sourceOf(name, name.starts_with(kEmojiPrefix)).key);
}

void releaseSpritePixels(const std::string& name) {
    auto it = cache().find(sourceOf(name, name.starts_with(kEmojiPrefix)).key);
    if (it == cache().end() || !it->second->ok) return;  // the placeholder stays, with its one error line
    SDL_FreeSurface(it->second->surface);
    it->second->surface = nullptr;
}

}  // namespace pr
