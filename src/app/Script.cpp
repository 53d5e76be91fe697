/*
 * Turns the text of an input script into checked commands, then plays them frame by frame. Parsing
 * tests verbs, argument counts and number ranges up front, so a typing mistake stops the script
 * before any of it has run; object names are looked up only when their command starts. The caller
 * alternates beforeFrame, the frame itself and afterFrame. Between those calls steps_, framesLeft_
 * and secondsLeft_ hold what the current command still needs, and the next command begins once
 * they are used up. Problems in either phase leave as a ScriptError with the script's name and
 * line.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/Dump.h"
#include "platform/core/FileText.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gesture.h"
#include "platform/input/PointerRouter.h"

namespace pr {

namespace {

constexpr int kSmallestWindow = 16;
// A double, so that a script's number is compared before it is cast to int; casting a value that
// int cannot hold is undefined.
constexpr double kLargestWindow = std::numeric_limits<int>::max();
// Pointer positions further out than this are typing mistakes, and would not fit a float's pixel grid.
constexpr double kFarthestPointer = 1e7;
// Words from the script shown in an error line are cut to this many bytes.
constexpr size_t kShownBytes = 60;

/// A word of the script as an error line shows it: control and non-ASCII
/// bytes escaped (a binary file must not reach the terminal raw), long words cut.
std::string shown(const std::string& word) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShownBytes; ++i) {
        // Unsigned, so that bytes from 0x80 up count as large values and the shift below yields an
        // index from 0 to 15.
        auto c = static_cast<unsigned char>(word[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Two hex digits, high half first: byte 0x1b comes out as \x1b.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The size given is that of the whole word before cutting and escaping.
    if (word.size() > kShownBytes) out += "... (" + std::to_string(word.size()) + " bytes)";
    return out;
}

// Carriage returns go too, so a script saved with CRLF line ends reads the same as one with LF.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts a word only if strtod stops at its terminating zero: "12px" stops at the p and is
// refused. The words "inf" and "nan" and an overflowing 1e999 do parse, and fall to isfinite. On
// failure out has still been written, so look at the result first.
bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && end != s.c_str() && std::isfinite(out);
}

/// What each command takes after its verb: numbers, one name, two names, a file.
enum class Shape { Numbers, Name, TwoNames, File };

struct Grammar {
    const char* verb;
    Shape shape;
    int count;  // numbers only
    const char* usage;
};

// A verb added here also needs its branch in queuePointer or begin; without one it would parse and
// then do nothing. The count is what lets checkNumbers and begin index the numbers without looking
// at their size.
constexpr Grammar kGrammar[] = {
    {"down", Shape::Numbers, 2, "down X Y"},
    {"move", Shape::Numbers, 2, "move X Y"},
    {"up", Shape::Numbers, 2, "up X Y"},
    {"wait", Shape::Numbers, 1, "wait SECONDS"},
    {"frames", Shape::Numbers, 1, "frames N"},
    {"window", Shape::Numbers, 2, "window W H"},
    {"tap", Shape::Name, 0, "tap NAME_OR_PATH"},
    {"drag", Shape::TwoNames, 0, "drag NAME_OR_PATH to NAME_OR_PATH"},
    {"shot", Shape::File, 0, "shot FILE.png"},
    {"dump", Shape::File, 0, "dump FILE.json"},
};

const Grammar* grammarOf(const std::string& verb) {
    for (const Grammar& g : kGrammar)
        if (verb == g.verb) return &g;
    return nullptr;
}

// Huge doubles have no fraction left, so floor alone would pass 1e300 as a whole number; the limit
// refuses it.
bool isWhole(double v) {
    return v == std::floor(v) && std::fabs(v) < 1e15;
}

/// The problem with a command's numbers beyond their count, or "".
std::string checkNumbers(const std::string& verb, const std::vector<double>& n) {
    if (verb == "wait" && n[0] < 0) return "wait needs seconds of 0 or more";
    if (verb == "frames" && (!isWhole(n[0]) || n[0] < 0)) return "frames needs a whole number of 0 or more";
    if (verb == "window" && (!isWhole(n[0]) || !isWhole(n[1]) || n[0] < kSmallestWindow ||
                             n[1] < kSmallestWindow || n[0] > kLargestWindow || n[1] > kLargestWindow))
        return "window needs whole pixel sizes from " + std::to_string(kSmallestWindow) + " to " +
               std::to_string(static_cast<int>(kLargestWindow));
    if ((verb == "down" || verb == "move" || verb == "up") &&
        (std::fabs(n[0]) > kFarthestPointer || std::fabs(n[1]) > kFarthestPointer))
        return verb + " needs X and Y within 10000000 pixels of the window";
    return "";
}

GameObject* findTarget(Engine& engine, const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return engine.tree().findPath(nameOrPath);
    return engine.tree().find(nameOrPath);
}

/// Reads what follows the verb; returns the problem, or "" when it is fine.
std::string readArguments(const Grammar& g, const std::string& rest, std::vector<std::string>& args,
                          std::vector<double>& numbers) {
    std::string usage = std::string("expected: ") + g.usage;
    switch (g.shape) {
        case Shape::Numbers: {
            auto w = words(rest);
            // Must come before checkNumbers, which reads n[0] and n[1] unchecked.
            if (static_cast<int>(w.size()) != g.count) return usage;
            for (const auto& x : w) {
                double v = 0;
                if (!toNumber(x, v)) return "bad number \"" + shown(x) + "\"";
                numbers.push_back(v);
            }
            return checkNumbers(g.verb, numbers);
        }
        case Shape::TwoNames: {
            // The first " to " splits the line, so "drag A to B to C" goes from "A" to "B to C":
            // the second name may contain the word, the first may not.
            size_t to = rest.find(" to ");
            if (to == std::string::npos) return usage;
            args = {trim(rest.substr(0, to)), trim(rest.substr(to + 4))};
            return args[0].empty() || args[1].empty() ? usage : "";
        }
        // The rest of the line is one argument and is not split, so "tap Big Door" looks for an
        // object named "Big Door".
        case Shape::Name:
        case Shape::File:
            args = {rest};
            return rest.empty() ? usage : "";
    }
    return usage;
}

}  // namespace

Script Script::load(const std::string& file) {
    FileText text = readFileText(file, limits::kScriptFile);
    // Tested before the general case, which would also catch it and lose the reason.
    if (text.status == FileText::Status::TooLarge) throw ScriptError(file + ": the script is " + text.error + ", not read");
    if (text.status != FileText::Status::Ok) throw ScriptError(file + ": cannot read the script");
    return parse(file, text.text);
}

Script Script::parse(const std::string& name, const std::string& text) {
    Script s;
    s.name_ = name;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        std::string line = trim(raw);
        // The comma counts the line before deciding to skip it, so blank and comment lines keep
        // their numbers and an error points at the right line of the file.
        if (++lineNo, line.empty() || line[0] == '#') continue;
        s.commands_.push_back(s.parseLine(lineNo, line));
    }
    return s;
}

Script::Command Script::parseLine(int lineNo, const std::string& line) const {
    Command c;
    // Set first, because fail reads it for the message.
    c.line = lineNo;
    size_t space = line.find_first_of(" \t");
    c.verb = line.substr(0, space);
    const Grammar* g = grammarOf(c.verb);
    if (!g) fail(c, "unknown command \"" + shown(c.verb) + "\"");
    // With no space in the line the verb is all of it and the rest is empty, so a lone "shot" is
    // answered with its usage text.
    std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
    if (std::string problem = readArguments(*g, rest, c.args, c.numbers); !problem.empty()) fail(c, problem);
    return c;
}

// Never returns, and callers build on that: parseLine dereferences the grammar and centreOf the
// object right after their null checks.
void Script::fail(const Command& c, const std::string& what) const {
    throw ScriptError(name_ + ":" + std::to_string(c.line) + ": " + what);
}

// Pointer steps come first, each using one frame, even a step without an event. Commands that
// leave nothing to wait for, such as shot, window or "frames 0", go round the loop again, so
// several can run before the same frame. A shot after a tap therefore runs once the frame of the
// tap's last step is over.
bool Script::beforeFrame(ScriptHost& host) {
    for (;;) {
        if (!steps_.empty()) {
            if (steps_.front()) host.engine().pointer().push(*steps_.front());
            steps_.pop_front();
            return true;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            return true;
        }
        // The tolerance absorbs rounding from the repeated subtraction in afterFrame: "wait 0.05"
        // takes three frames of 1/60 s, and a tiny remainder must not add a fourth.
        if (secondsLeft_ > 1e-9) return true;
        if (next_ >= commands_.size()) return false;
        // next_ moves on before the command runs, so one that throws is not begun a second time.
        begin(commands_[next_++], host);
    }
}

// Only a wait is counted down here; pointer steps and counted frames were already taken off in
// beforeFrame.
void Script::afterFrame(double seconds) {
    if (steps_.empty() && framesLeft_ == 0 && secondsLeft_ > 0) secondsLeft_ -= seconds;
}

Vec2 Script::centreOf(const Command& c, Engine& engine, const std::string& nameOrPath) const {
    GameObject* o = findTarget(engine, nameOrPath);
    if (!o) {
        bool path = nameOrPath.find('/') != std::string::npos;
        fail(c, std::string(path ? "no object at path \"" : "no object named \"") + shown(nameOrPath) + "\"");
    }
    // Uses the window size of this moment, so a window command earlier in the script is taken into
    // account.
    return aimPoint(*o, engine.windowWidth(), engine.windowHeight());
}

void Script::queue(const Gesture& g) { steps_.insert(steps_.end(), g.begin(), g.end()); }

bool Script::queuePointer(const Command& c, Engine& engine) {
    static const std::pair<const char*, PointerAction> raw[] = {
        {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
    for (const auto& [verb, action] : raw)
        if (c.verb == verb) {
            // Whole pixels survive the cast: a float holds whole numbers exactly up to 16777216,
            // beyond the limit checkNumbers sets.
            queue({PointerInput{action, {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])}}});
            return true;
        }
    if (c.verb == "tap") {
        queue(tapGesture(centreOf(c, engine, c.args[0])));
        return true;
    }
    if (c.verb != "drag") return false;
    // Both ends are found before anything is queued, so a missing second object leaves no
    // half-finished drag. The positions are fixed here; an object that moves during the drag is
    // not followed.
    Vec2 from = centreOf(c, engine, c.args[0]), to = centreOf(c, engine, c.args[1]);
    queue(dragGesture(from, to));
    return true;
}

void Script::begin(const Command& c, ScriptHost& host) {
    if (queuePointer(c, host.engine())) return;
    if (c.verb == "wait") {
        // Assigned, not added: the time by which the last frame of an earlier wait ran over is
        // dropped.
        secondsLeft_ = c.numbers[0];
    } else if (c.verb == "frames") {
        framesLeft_ = static_cast<long>(c.numbers[0]);
    } else if (c.verb == "window") {
        std::string problem = host.resize(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]));
        if (!problem.empty()) fail(c, problem);
    } else if (c.verb == "shot") {
        if (!host.screenshot(c.args[0])) fail(c, "cannot write the screenshot " + shown(c.args[0]));
    } else if (c.verb == "dump") {
        if (!writeDump(host.engine(), c.args[0])) fail(c, "cannot write the dump " + shown(c.args[0]));
    }
}

}  // namespace pr
