#pragma once
// The frame loop: window events, one engine frame, drawing, until the window
// closes, a signal arrives, the game quits or the run's limit is reached.
namespace pr {

struct Options;
class Engine;
class Window;

/// Returns the program's exit status.
int runLoop(const Options& options, Engine& engine, Window* window);
/// Safe from a signal handler: the loop ends after the current frame.
void requestStop();

}  // namespace pr
