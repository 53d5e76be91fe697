#include "app/Recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Log.h"

namespace pr {

namespace {

std::string number(float v) {
    // Nine digits: the same float comes back when the script is read.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

const char* verbOf(PointerAction a) {
    switch (a) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    return "move";
}

}  // namespace

Recorder::Recorder(const std::string& file, int scene, int width, int height)
    : out_(file), width_(width), height_(height), file_(file) {
    if (!out_) throw std::runtime_error(file + ": cannot write the recording");
    out_ << "# recorded by playroom --record; replay: playroom --scene " << scene << " --script FILE\n"
         << "window " << width << ' ' << height << '\n';
    out_.flush();
    checkWritten();
}

Recorder::~Recorder() { finish(); }

bool Recorder::finish() {
    if (!out_.is_open()) return !failed_;
    writeWait();
    out_.close();
    checkWritten();
    return !failed_;
}

void Recorder::checkWritten() {
    if (out_.good() || failed_) return;
    failed_ = true;
    Log::error(file_ + ": cannot write the recording (" + std::strerror(errno) + "); the rest of it is lost");
}

void Recorder::pointer(const PointerInput& e) {
    if (e.action == PointerAction::Down && !pressed_) pressed_ = e.pointer;
    if (!pressed_ || *pressed_ != e.pointer) {
        // A second finger: the game ignores it while multi-touch is off, and
        // a script has one pointer.
        if (e.action == PointerAction::Down && !otherFingerNoted_) {
            lines_.push_back("# a second finger was pressed here and is not recorded");
            otherFingerNoted_ = true;
            lastIsMove_ = false;
        }
        return;
    }
    std::string line = std::string(verbOf(e.action)) + ' ' + number(e.position.x) + ' ' + number(e.position.y);
    bool move = e.action == PointerAction::Move;
    if (move && lastIsMove_) {
        lines_.back() = line;
    } else {
        lines_.push_back(line);
        ++pointerLines_;
    }
    lastIsMove_ = move;
    if (e.action == PointerAction::Up) pressed_.reset();
}

void Recorder::windowSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    // Before the frame's pointer lines: the game resizes before it routes them.
    lines_.insert(lines_.begin(), "window " + std::to_string(width) + ' ' + std::to_string(height));
}

void Recorder::frameDone(double seconds) {
    if (lines_.empty()) {
        idle_ += seconds;
        return;
    }
    writeWait();
    for (const auto& l : lines_) out_ << l << '\n';
    out_.flush();
    checkWritten();
    // The replay gives each pointer line a frame; this frame was one.
    idle_ = seconds * (1 - pointerLines_);
    lines_.clear();
    pointerLines_ = 0;
    lastIsMove_ = false;
}

void Recorder::writeWait() {
    // Rounded down to the millisecond: a wait plays whole frames until it is
    // used up, so k frames of 1/60 s come back as k frames.
    double ms = std::floor(idle_ * 1000);
    if (ms < 1) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "wait %.3f\n", ms / 1000);
    out_ << buf;
    idle_ = 0;
}

}  // namespace pr
