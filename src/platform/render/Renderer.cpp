/*
 * Draws frames from a DrawState whose textures live and die with target_. News from the read-ahead
 * only sets flags, and the next draw acts on them: it starts a switched scene, makes pictures that
 * have arrived, draws the tree and the ads, and leaves textures for the coming scene to the end.
 * The constructors and resize go through makeState, which sets the same flags, so a new target
 * begins as a new scene does.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/render/Window.h"
#include "platform/scene/Project.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/SceneCover.h"

namespace pr {
namespace {

constexpr SDL_Color kSky{0x8e, 0xd1, 0xfc, 0xff};

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Target makeSoftwareTarget(int w, int h) {
    Target t;
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (t.surface) t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    if (!t.renderer) {
        Log::error(std::string("Offscreen target could not be made: ") + SDL_GetError());
        // On failure both pointers end null, so callers need to test only the renderer.
        if (t.surface) SDL_FreeSurface(t.surface);
        t.surface = nullptr;
    }
    return t;
}

}  // namespace

std::uint32_t Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Widened to size_t before multiplying, so a large picture cannot overflow an int. With width
    // 10, the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

Renderer::Renderer(SDL_Renderer* target, const DrawSources& sources) : Renderer(target, nullptr, sources) {}

Renderer::Renderer(Window& window, const DrawSources& sources) : Renderer(window.renderer(), sources) {}

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* surface, const DrawSources& sources)
    : target_(target), surface_(surface), sources_(sources), cover_(sources.tree.services().get<SceneCover>()) {
    makeState();
    news_ = sources_.readAhead.listen([this](ReadAhead::News news) {
        if (news == ReadAhead::News::Switched) switched_ = true;
        // A switch makes the textures ahead stale too, since the new scene may have another one
        // ahead of it.
        ahead_ = Ahead::Stale;
    });
}

Renderer::~Renderer() {
    state_.reset();  // its textures belong to the target
    if (surface_) {
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
}

std::string Renderer::sizeProblem(int w, int h, SDL_Renderer* target) {
    // This bound also holds for a window that reports a larger limit. At 16384 x 16384 with 4
    // bytes a pixel, the buffer takes 1,073,741,824 bytes, which still fits an int.
    int largestW = kLargestSoftwareSide, largestH = kLargestSoftwareSide;
    SDL_RendererInfo info{};
    if (target && SDL_GetRendererInfo(target, &info) == 0) {
        // A reported limit of 0 names none, so the bound above stays.
        if (info.max_texture_width > 0) largestW = std::min(largestW, info.max_texture_width);
        if (info.max_texture_height > 0) largestH = std::min(largestH, info.max_texture_height);
    }
    if (w >= 1 && h >= 1 && w <= largestW && h <= largestH) return "";
    return "a " + std::to_string(w) + "x" + std::to_string(h) + " window is larger than the renderer draws (at most " +
           std::to_string(largestW) + "x" + std::to_string(largestH) + ")";
}

std::string Renderer::sizeProblem(int w, int h, const Window* window) {
    return sizeProblem(w, h, window ? window->renderer() : nullptr);
}

std::unique_ptr<Renderer> Renderer::offscreen(int w, int h, const DrawSources& sources) {
    if (std::string problem = sizeProblem(w, h); !problem.empty()) {
        Log::error("Offscreen target could not be made: " + problem);
        return nullptr;
    }
    Target t = makeSoftwareTarget(w, h);
    if (!t.renderer) return nullptr;
    // The constructor that takes a surface is private, out of reach of std::make_unique.
    return std::unique_ptr<Renderer>(new Renderer(t.renderer, t.surface, sources));
}

void Renderer::makeState() {
    state_ = std::make_unique<DrawState>(target_, sources_.pictures, sources_.fonts);
    switched_ = true;
    ahead_ = Ahead::Stale;
    // The new state holds no textures, so neither a way back nor a scene made ahead may be
    // assumed.
    lastScene_ = madeAheadFor_ = -1;
}

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    return h;
}

void Renderer::draw() {
    DrawState& s = *state_;
    s.camera.width = width();
    s.camera.height = height();
    s.canvasPixels = s.camera.height / sources_.project.referenceHeight;
    // Lets translucent fills, such as the ad card's backdrop with alpha 0xf0, mix with the scene
    // below.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, kSky.r, kSky.g, kSky.b, kSky.a);
    SDL_RenderClear(target_);
    // Copied because startScene clears switched_, while the end of the frame still needs to know.
    const bool firstFrame = switched_;
    if (firstFrame) startScene();
    const GameObject* cover = cover_.panel();
    if (!s.arriving.empty()) makeArrived(s, cover != nullptr);
    drawScene(s, sources_.tree, overlay_, cover);
    drawAds(s, sources_.ads.overlay());
    s.texts.endFrame();
    drawn_ = true;
    // The decoders must not delay a scene's first frame, nor the pictures it
    // still waits for behind its curtain.
    if (!firstFrame && s.arriving.empty()) readAhead();
}

void Renderer::startScene() {
    switched_ = false;
    const int scene = sources_.tree.buildIndex, wayBack = sources_.project.sceneAhead(scene);
    // Going from scene 1 to a scene 2 whose sceneAhead is 1 is a way back, and scene 1's textures
    // may stay. The test for lastScene_ >= 0 keeps a sceneAhead of -1 from matching the -1 of a
    // fresh state.
    const bool kept =
        prepareSceneTextures(*state_, sources_.tree, lastScene_ >= 0 && wayBack == lastScene_, cover_.panel());
    cover_.expect({state_->arriving.begin(), state_->arriving.end()});
    lastScene_ = scene;
    // A way back that kept what it showed is not read again: its file
    // would also name what it hid as it started (a returning player's
    // consent panel).
    madeAheadFor_ = kept ? wayBack : -1;
}

void Renderer::readAhead() {
    // Only further news ends the wait, by setting Stale in the listener.
    if (ahead_ == Ahead::Waiting) return;
    if (ahead_ == Ahead::Stale && !lookAhead()) return;
    makeTexturesAhead(*state_);
}

// Also returns false in the frame that calls prefetchSceneTextures, so making the textures starts
// a frame later.
bool Renderer::lookAhead() {
    const ReadAhead& read = sources_.readAhead;
    const int wanted = read.scene();
    ahead_ = Ahead::Following;
    // Repeated news about the same scene ends here and leaves the queue as it is.
    if (wanted == madeAheadFor_) return true;
    const ParsedSceneFiles* files = wanted >= 0 ? read.parsed() : nullptr;
    if (wanted >= 0 && !files) {  // its names come from its parsed files
        ahead_ = Ahead::Waiting;
        return false;
    }
    // A scene other than the one the project reads ahead was asked for by a
    // pressed button: the switch is a tap away.
    prefetchSceneTextures(*state_, files, read.soon());
    // When no scene is read ahead any more, wanted is negative: the prefetch above got null files,
    // and this forgets the former scene.
    madeAheadFor_ = wanted;
    return false;
}

Pixels Renderer::readPixels() {
    bool shown = surface_ == nullptr;
    // This is a full draw, so it also does the frame's texture work and can start a scene.
    if (shown && drawn_) draw();
    Pixels p;
    p.width = width();
    p.height = height();
    p.rgba.resize(std::size_t(p.width) * p.height * 4);
    // An output without pixels counts as a failure. The empty result is what saveScreenshot tests
    // for.
    if (p.rgba.empty() ||
        SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4) != 0) {
        Log::error(std::string("Pixels could not be read: ") + SDL_GetError());
        return {};
    }
    return p;
}

bool Renderer::saveScreenshot(const std::string& path) {
    Pixels p = readPixels();
    if (p.rgba.empty()) return false;
    // The surface uses p's bytes without copying them, so p must live until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.width, p.height, 32, p.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    // The file is closed by hand: a write that fails only as the buffer is
    // flushed (a full disk) shows in the close, which IMG_SavePNG ignores.
    SDL_RWops* file = s ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    // The 0 tells SDL_image to leave the file open for the close below, which runs even after a
    // failed write.
    bool ok = file && IMG_SavePNG_RW(s, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0) ok = false;
    if (!ok) Log::error("Screenshot " + path + " could not be saved: " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

size_t Renderer::spriteTextureCount() const { return state_->sprites.count(); }
size_t Renderer::spriteTexturesMade() const { return state_->sprites.made(); }
int Renderer::sceneMadeAhead() const {
    // While news is Stale or Waiting, madeAheadFor_ may still name the former scene, hence the
    // test for Following.
    return ahead_ == Ahead::Following && madeAheadFor_ >= 0 && state_->ahead.empty() ? madeAheadFor_ : -1;
}

void Renderer::resize(int w, int h) {
    if (!surface_ || (w == width() && h == height())) return;
    if (std::string problem = sizeProblem(w, h); !problem.empty()) {
        Log::error("Offscreen target keeps its size: " + problem);
        return;
    }
    // Made before the old target is given up, so a failure leaves the renderer drawing at its old
    // size.
    Target t = makeSoftwareTarget(w, h);
    if (!t.renderer) return;
    // The textures must go before the renderer they belong to is destroyed.
    state_.reset();
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
    target_ = t.renderer;
    surface_ = t.surface;
    makeState();
}

}  // namespace pr
