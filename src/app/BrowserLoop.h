#pragma once
// The program in a browser page (the WebAssembly build): the page calls the
// frame function once a display frame, and the game follows what a page goes
// through: the canvas resized or turned with the device, the page sent to the
// background and brought back, sound let out only once the player has
// touched the page. The page's scripts reach the game through the functions
// this file exports (tools/web/shell.html calls them).
#include <memory>

namespace pr {

struct Options;
class PlatformSession;
class Engine;
class Window;

/// Hands the running game to the browser's animation frames and returns; the
/// game lives on with the page. Builds without emscripten have no such loop.
void runInBrowser(std::unique_ptr<Options> options, std::unique_ptr<PlatformSession> platform,
                  std::unique_ptr<Engine> engine, std::unique_ptr<Window> window);

}  // namespace pr
