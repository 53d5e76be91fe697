/*
 * Points descriptor 2 at a temporary file while the call runs, puts it back, then copies the file
 * to the log line by line.
 */
#include "platform/core/LibraryChatter.h"

#include <cstdio>

#include "platform/core/Log.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#define PLAYROOM_SWAPS_STDERR 1
#endif

namespace pr {

#ifdef PLAYROOM_SWAPS_STDERR

void keepChatterInLog(const std::string& source, const std::function<void()>& call) {
    // A file, not a pipe: however much a library says, it never blocks.
    std::FILE* held = std::tmpfile();
    int saved = held ? dup(STDERR_FILENO) : -1;
    // Text buffered before the swap still belongs to the real stderr.
    std::fflush(stderr);
    if (saved < 0 || dup2(fileno(held), STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (held) std::fclose(held);
        // Without a file or descriptor to swap, the call still runs, unheld.
        return call();
    }
    struct Restore {
        int saved;
        ~Restore() {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    };
    {
        Restore restore{saved};
        call();
    }
    // The duplicated descriptor shares its offset with the file, which now stands at the end.
    std::rewind(held);
    char buffer[1024];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, held)) {
        line += buffer;
        // fgets returns at most 1023 bytes, so a longer line is joined from pieces.
        if (line.back() != '\n') continue;
        line.pop_back();
        Log::quiet(source + ": " + line);
        line.clear();
    }
    if (!line.empty()) Log::quiet(source + ": " + line);
    std::fclose(held);
}

#else

void keepChatterInLog(const std::string&, const std::function<void()>& call) { call(); }

#endif

}  // namespace pr
