#pragma once
// Draws the running scene: every active object in tree order (parents before
// children, later siblings on top), its enabled Image and Text, then the
// particles, then the debug overlay (collider outlines and object names),
// then what the ad SDK shows (a banner strip, a full-screen card).
//
// A Renderer draws either into a window's renderer or into an offscreen
// software surface (headless screenshots and tests), from the engine's scene
// tree and services it is given (DrawSources). The first draw of a scene (the
// read-ahead tells of every switch, a reload too) makes the textures of every
// picture it shows and frees the ones it does not, but for the way back's
// when nothing was left to make (see prepareSceneTextures); a picture that
// appears later (a spawned item) is made when drawn. Between frames it makes
// the textures of the scene read ahead, once the read-ahead tells it that
// scene's files are parsed.
//
// A scene that opens under a loading curtain (SceneCover) draws its first
// frame at once: only the curtain's pictures are made then, the others decode
// on workers and are made as they come in, a screenful a frame; while the
// curtain is up it is drawn alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ReadAhead.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace pr {

class Fonts;
class PictureCache;
class SceneCover;
class SceneTree;
class Window;
struct DrawState;
struct Project;
namespace ads {
class AdSdk;
}

/// What a renderer draws from: an engine's (Engine::drawSources()). They
/// must outlive every call of the renderer but its destructor.
struct DrawSources {
    const SceneTree& tree;
    const Project& project;  ///< the canvas' reference screen and the scene read ahead of each
    const ads::AdSdk& ads;   ///< what the ad SDK shows over the scene
    PictureCache& pictures;
    Fonts& fonts;            ///< for text
    ReadAhead& readAhead;    ///< tells of switches and of the scene to make textures ahead for
};

/// A copy of the drawn pixels, rows top to bottom, bytes R, G, B, A.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    /// The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside.
    std::uint32_t at(int x, int y) const;
};

class Renderer {
public:
    /// Draws into a window's renderer; the window keeps owning it and must
    /// outlive this Renderer.
    Renderer(SDL_Renderer* target, const DrawSources& sources);
    /// Draws into `window`, which must outlive this Renderer.
    Renderer(Window& window, const DrawSources& sources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// A w x h software target of its own, for headless screenshots; null
    /// (and one error line) when SDL cannot make one or sizeProblem refuses the size.
    static std::unique_ptr<Renderer> offscreen(int w, int h, const DrawSources& sources);

    /// Why a w x h window or canvas cannot be drawn by `target` (null: the
    /// offscreen software target), or "" when it can. A side may not exceed
    /// the renderer's largest texture; a software target, which names no
    /// limit, takes kLargestSoftwareSide, so its pixels stay within what SDL
    /// addresses with an int.
    static std::string sizeProblem(int w, int h, SDL_Renderer* target = nullptr);
    /// The same for a window's renderer (null: the offscreen software target).
    static std::string sizeProblem(int w, int h, const Window* window);
    static constexpr int kLargestSoftwareSide = 16384;

    /// The whole tree in tree order + particles + overlay.
    void draw();
    /// PNG of what draw() drew last; false (and one error line) on failure.
    bool saveScreenshot(const std::string& path);
    /// What draw() drew last. A window's back buffer is not kept after it is
    /// shown, so for a window the frame is drawn again first.
    Pixels readPixels();

    void setDebugOverlay(bool on) { overlay_ = on; }
    bool debugOverlay() const { return overlay_; }
    /// Sprite textures held (the running scene's and those drawn since).
    size_t spriteTextureCount() const;
    /// Sprite textures made since the start (a frame that made none leaves it).
    size_t spriteTexturesMade() const;
    /// The build index of the scene read ahead once every picture of it that
    /// is made ahead is a texture; -1 while some are still to come, when no
    /// scene is read ahead, or before the renderer has looked at the news of
    /// the read-ahead.
    int sceneMadeAhead() const;
    /// Gives the offscreen target a new size (its textures are made again);
    /// a window's renderer follows its window by itself, so there it does nothing.
    void resize(int w, int h);

    int width() const;
    int height() const;

private:
    /// Where the textures made ahead stand against the read-ahead's news.
    enum class Ahead {
        Following,  ///< made for the scene read ahead, a picture a frame
        Stale,      ///< news came: the next draw looks at what is read ahead now
        Waiting,    ///< for the news that the files of the scene read ahead are parsed
    };

    Renderer(SDL_Renderer* target, SDL_Surface* surface, const DrawSources& sources);
    void makeState();
    /// The first draw of a scene: its textures made, the previous scene's freed.
    void startScene();
    /// Between frames: the textures of the scene read ahead, once its
    /// pictures are known from its parsed files.
    void readAhead();
    /// Follows the news: false while the parsed files are still to come.
    bool lookAhead();

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, with target_, when offscreen
    DrawSources sources_;
    SceneCover& cover_;  // the tree's: a curtain's panel, the pictures it waits for
    std::unique_ptr<DrawState> state_;
    ReadAhead::Subscription news_;
    bool switched_ = true;  // the next draw is a scene's first
    bool drawn_ = false;
    Ahead ahead_ = Ahead::Stale;
    int lastScene_ = -1;     // build index of the scene whose textures are made
    int madeAheadFor_ = -1;  // build index whose pictures are made ahead
    bool overlay_ = false;
};

}  // namespace pr
