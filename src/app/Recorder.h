#pragma once
// --record FILE: the pointer input of a session, written as an input script
// (see Script.h) that replays it, headless or in a window.
//
// The program hands over each pointer event it reads from the window, the
// window's size before each frame and each frame's length. A frame's events
// become script lines (consecutive moves within one frame as the last one,
// since the game sees only where the finger got to), the frames between them
// a `wait`, a new size a `window` line. A replayed pointer line takes a frame
// of its own, so a frame that held several is made up for in the next wait.
// Only the press the game follows is recorded: the first pointer down, until
// it is lifted; moves with nothing pressed do nothing in the game and are
// left out. The file is flushed after every frame with input, so a session
// that ends in a crash still leaves its input behind.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/PointerInput.h"

namespace pr {

class Recorder {
public:
    /// Starts the script with the scene and the window size; throws
    /// std::runtime_error when the file cannot be written.
    Recorder(const std::string& file, int scene, int width, int height);
    /// finish(), if it was not called.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// A pointer event read for the coming frame, in window pixels.
    void pointer(const PointerInput& e);
    /// The window's size for the coming frame.
    void windowSize(int width, int height);
    /// The frame ran, lasting `seconds`.
    void frameDone(double seconds);
    /// Writes the wait after the last input and closes the file; false if any
    /// of it could not be written (a full disk), which the error log was told
    /// once, when it happened.
    bool finish();

private:
    void writeWait();
    /// After a flush: says once that the file cannot be written.
    void checkWritten();

    std::ofstream out_;
    std::vector<std::string> lines_;  // this frame's
    bool lastIsMove_ = false;
    int pointerLines_ = 0;
    /// Time played since the last written line that a replay has not played yet.
    double idle_ = 0;
    int width_ = 0, height_ = 0;
    std::optional<int64_t> pressed_;
    bool otherFingerNoted_ = false;
    std::string file_;
    bool failed_ = false;
};

}  // namespace pr
