#pragma once
// Runs a shell command for the tests that start whole programs, and keeps
// what it wrote to stdout and stderr.
#include <string>

namespace pr::test {

struct CommandResult {
    /// The exit status; -1 when the command could not start or did not exit.
    int status = -1;
    std::string output;
};

/// `command` through the shell, its stderr joined to its stdout.
CommandResult runCommand(const std::string& command);

}  // namespace pr::test
