#pragma once
// The frame function and the desktop's loop around it: window events, one
// engine frame, drawing, the work beside the frame that has no thread, until
// the window closes, a signal arrives, the game quits or the run's limit is
// reached. The desktop calls frame() in a loop; a browser once a display
// frame.
#include <memory>

namespace pr {

struct Options;
class Engine;
class Window;

class GameLoop {
public:
    /// `options`, `engine` and `window` (null headless) must outlive the loop.
    GameLoop(const Options& options, Engine& engine, Window* window);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// One frame; false once the run is over (nothing more is done then).
    bool frame();
    /// The program's exit status, once frame() has said the run is over.
    int status() const { return status_; }
    /// The program was stopped a while (a page in the background): the next
    /// frame counts none of that time.
    void resumed();
    /// A headless run without a limit or a script: frames 1/60 s apart in real time.
    bool keepsRealTime() const;

private:
    struct Run;
    bool end();

    std::unique_ptr<Run> run_;
    bool over_ = false;
    int status_ = 0;
};

/// Runs frames until the run is over; returns the program's exit status.
int runLoop(const Options& options, Engine& engine, Window* window);
/// Safe from a signal handler: the loop ends after the current frame.
void requestStop();

}  // namespace pr
