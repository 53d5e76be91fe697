/*
 * Sends each line to up to three places: the console, the log file and the capture list. The
 * public calls differ in the level they pass and in whether the console is used, and share one
 * state that lives as long as the process. A failed file write is remembered until the next file
 * is opened, which is how closeFile can report it at the end.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace pr {
namespace {

struct LogState {
    bool console = true;
    bool capturing = false;
    std::FILE* file = nullptr;
    std::string filePath;
    bool fileFailed = false;
    std::vector<LogEntry> captured;
    std::function<void(const std::string&)> faultHook;
};

LogState& state() {
    // Made on first use, so code that runs before main can already log.
    static LogState s;
    return s;
}

/// Says once, on stderr itself, that the log file lost a line.
void fileFailed(LogState& s, int err) {
    if (s.fileFailed) return;
    s.fileFailed = true;
    // Printed directly: going through write() would try the failing file again.
    std::fprintf(stderr, "playroom: cannot write the log file %s: %s\n", s.filePath.c_str(), std::strerror(err));
}

void write(LogLevel level, const std::string& line, bool console = true) {
    LogState& s = state();
    if (s.console && console) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        std::fprintf(out, "%s\n", line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", level == LogLevel::Error ? "ERROR: " : "", line.c_str());
        // Flushing each line hands it to the system at once, so it outlives a crash, and a full
        // disk shows at the line it hits.
        if (std::fflush(s.file) != 0 || std::ferror(s.file)) fileFailed(s, errno);
    }
    if (s.capturing) s.captured.push_back({level, line});
}

}  // namespace

void Log::info(const std::string& line) { write(LogLevel::Info, line); }
void Log::error(const std::string& line) { write(LogLevel::Error, line); }
void Log::quiet(const std::string& line) { write(LogLevel::Info, line, false); }

bool Log::openFile(const std::string& path) {
    // Runs before the path is looked at, as an empty path means only closing.
    closeFile();
    LogState& s = state();
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    s.filePath = path;
    s.fileFailed = false;
    return s.file != nullptr;
}

bool Log::closeFile() {
    LogState& s = state();
    // A repeated close gives the same answer as the first.
    if (!s.file) return !s.fileFailed;
    if (std::fclose(s.file) != 0) fileFailed(s, errno);
    s.file = nullptr;
    return !s.fileFailed;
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

void Log::fault(const std::string& line) {
    error(line);
    if (state().faultHook) state().faultHook(line);
}

std::function<void(const std::string&)> Log::setFaultHook(std::function<void(const std::string&)> hook) {
    // The old hook is handed back so that the caller can restore it later.
    return std::exchange(state().faultHook, std::move(hook));
}

}  // namespace pr
