/*
 * Sends every line through one function to up to three sinks: the console, an optional file and a
 * list in memory. A single shared state holds the switches for them, so each sink can be on or off
 * without touching the others.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace pr {
namespace {

struct LogState {
    bool console = true;
    bool capturing = false;
    std::FILE* file = nullptr;
    std::vector<LogEntry> captured;
};

LogState& state() {
    // Built on the first call, so a line logged during static initialisation elsewhere still finds
    // a ready state.
    static LogState s;
    return s;
}

void write(LogLevel level, const std::string& line) {
    LogState& s = state();
    if (s.console) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        std::fprintf(out, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", level == LogLevel::Error ? "ERROR: " : "", line.c_str());
        // Flushed after each line, so lines already written survive a crash.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, line});
}

}  // namespace

void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }

bool Log::openFile(const std::string& path) {
    LogState& s = state();
    if (s.file) std::fclose(s.file);
    // Cleared before the new open, so a failed open leaves no file sink.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::setConsole(bool on) { state().console = on; }
void Log::startCapture() { state().capturing = true; }
void Log::stopCapture() { state().capturing = false; }
const std::vector<LogEntry>& Log::captured() { return state().captured; }
void Log::clearCaptured() { state().captured.clear(); }

std::vector<std::string> Log::lines(LogLevel level) {
    std::vector<std::string> out;
    for (const LogEntry& e : state().captured)
        if (e.level == level) out.push_back(e.text);
    return out;
}

}  // namespace pr
