/*
 * Runs a command through a pipe, gathers its output in chunks and turns the wait status into an
 * exit code.
 */
#include "support/Command.h"

#include <sys/wait.h>

#include <cstdio>

namespace pr::test {

CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int status = pclose(p);
    // pclose gives a wait status: a normal exit with 3 yields 3, an end by signal yields -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace pr::test
