#pragma once
// The engine's two logs: the ordinary log and the error log.
//
// Game code writes fixed lines ("ahdckjasd", "Sound Click not found"); the
// text reaches every sink exactly as given. Tests capture both logs to check
// which line went to which log.
//
// The logs are the process's, as its stdout and stderr are: the one state of
// the engine that is not owned by an engine, so that any code, on any thread
// and outside any engine, can report.
#include <functional>
#include <string>
#include <vector>

namespace pr {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Writes one line to the ordinary log.
    static void info(const std::string& line);
    /// Writes one line to the error log.
    static void error(const std::string& line);
    /// Writes one line to the log file alone (and to the capture): what a
    /// library printed, kept off a player's terminal (LibraryChatter.h).
    static void quiet(const std::string& line);

    /// Also writes every line to this file (ordinary lines as they are, error
    /// lines behind "ERROR: "). An empty path closes the file.
    static bool openFile(const std::string& path);
    /// Closes the log file; false if any line could not be written to it (a
    /// full disk), which stderr was told once, as it happened.
    static bool closeFile();
    /// Ordinary lines go to stdout, error lines to stderr; on by default.
    static void setConsole(bool on);

    /// Starts keeping every line in memory (tests read them back).
    static void startCapture();
    static void stopCapture();
    static const std::vector<LogEntry>& captured();
    static void clearCaptured();
    /// Lines of one level that were captured, in order.
    static std::vector<std::string> lines(LogLevel level);

    /// An engine fault (see Dispatch.h): an error line, then the fault hook.
    static void fault(const std::string& line);
    /// Called with the line of each fault after it is logged (the test build
    /// fails the running test); returns the hook it replaces.
    static std::function<void(const std::string&)> setFaultHook(std::function<void(const std::string&)> hook);
};

}  // namespace pr
