#pragma once
// Input scripts (--script FILE): taps, drags, waits, screenshots and dumps
// played into the running game, one command a line, the same with and
// without a window. Blank lines and lines starting with # are skipped.
//
//   down X Y | move X Y | up X Y   a pointer event at window pixels (one frame)
//   tap NAME_OR_PATH               press the centre of the object, release it the next frame
//   drag NAME_OR_PATH to NAME_OR_PATH
//                                  press the first centre, move to the second in 8 frames, release there
//                                  (tap and drag are paced as platform/input/Gesture.h says)
//   wait SECONDS                   play that long (frame times as the program runs them)
//   frames N                       play N frames
//   shot FILE.png                  screenshot of the current state
//   dump FILE.json                 the state dump
//   window W H                     resize the window (or the headless canvas)
//
// NAME_OR_PATH with a '/' is a path from the scene root ("Canvas/Door/Slot1"),
// otherwise the first active object of that name.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Gesture.h"

namespace pr {

class Engine;

/// A script problem, as "FILE:LINE: what".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a script needs from the program that runs it.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Engine& engine() = 0;
    /// Draws the current state and saves it as a PNG; false when that failed.
    virtual bool screenshot(const std::string& file) = 0;
    /// Gives the window (or the headless canvas) a new size in pixels; returns
    /// why it cannot (larger than the renderer draws), or "" when done.
    virtual std::string resize(int width, int height) = 0;
};

class Script {
public:
    /// Reads and checks a whole script; throws ScriptError for an unreadable
    /// file, an unknown command or a bad number.
    static Script load(const std::string& file);
    /// The same from text; `name` is what error messages call the file.
    static Script parse(const std::string& name, const std::string& text);

    /// Runs what is due before the next frame: commands that take no frame at
    /// once, pointer events into the engine's router. False when the script
    /// has ended and needs no more frames. Throws ScriptError for an object
    /// that cannot be found or a shot or dump that cannot be written.
    bool beforeFrame(ScriptHost& host);
    /// The frame asked for has run, lasting `seconds` of real time.
    void afterFrame(double seconds);
    bool finished() const { return next_ >= commands_.size() && !busy(); }

private:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::vector<double> numbers;
    };

    bool busy() const { return !steps_.empty() || framesLeft_ > 0 || secondsLeft_ > 1e-9; }
    Command parseLine(int lineNo, const std::string& line) const;
    /// Starts one command: runs it, or sets up the frames it takes.
    void begin(const Command& c, ScriptHost& host);
    /// Queues the pointer events of a pointer command; false for other commands.
    bool queuePointer(const Command& c, Engine& engine);
    void queue(const Gesture& g);
    /// The centre of the object's screen rect, in window pixels.
    Vec2 centreOf(const Command& c, Engine& engine, const std::string& nameOrPath) const;
    [[noreturn]] void fail(const Command& c, const std::string& what) const;

    std::string name_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    /// The frames of the pointer commands still to come, each with its event (or none).
    std::deque<std::optional<PointerInput>> steps_;
    long framesLeft_ = 0;
    double secondsLeft_ = 0;
};

}  // namespace pr
