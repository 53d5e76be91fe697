#pragma once
// The game's window: an SDL window with a vsynced renderer, resizable, that
// shows each drawn frame. Its events are taken by pumpEvents (input/EventPump.h).
// On a phone or tablet the game runs in landscape only: the window says so to
// the platform (SDL's orientation hint), and a turned device keeps it so.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace pr {

class Window {
public:
    /// Opens the window; throws std::runtime_error with SDL's reason on failure.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Pixel size of the drawable area.
    int width() const;
    int height() const;
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* handle() const { return window_; }
    void setSize(int w, int h);
    /// Drawable pixels per inch, as the window's screen reports them;
    /// Viewport::kNominalDpi when it cannot tell or tells what no screen has.
    float dotsPerInch() const;

    void present();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace pr
