/*
 * Hands a std::function to a detached SDL thread through a heap copy, since SDL passes on only a
 * raw pointer.
 */
#include "platform/device/Threads.h"

#include <SDL.h>

#include <memory>

namespace pr {

namespace {

int runBody(void* body) {
    // The new thread owns the copy from here.
    const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(body));
    (*run)();
    return 0;
}

}  // namespace

bool startSdlThread(std::function<void()> body) {
    auto* run = new std::function<void()>(std::move(body));
    SDL_Thread* thread = SDL_CreateThread(&runBody, "worker", run);
    if (!thread) {
        // No thread started, so runBody will not free it.
        delete run;
        return false;
    }
    SDL_DetachThread(thread);
    return true;
}

}  // namespace pr
