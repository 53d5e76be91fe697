#pragma once
// The threads the engine's workers run on (Workers::ThreadStart).
#include <functional>

namespace pr {

/// Runs `body` on a new detached SDL thread; false when none can be made.
/// SDL's threads, not std::thread: a failed decode sets SDL's error text in
/// the thread's own storage, which only SDL's threads free as they end.
bool startSdlThread(std::function<void()> body);

}  // namespace pr
