#pragma once
// Inputs that the fuzz programs pass over because they hit a fault that is
// known and being mended elsewhere, so that fuzzing goes on finding others.
// Each entry names the exact pattern; drop an entry once its fault is gone.
// The programs count what they pass over; PLAYROOM_FUZZ_KNOWN=1 in the
// environment feeds these inputs to the readers too.
#include <string_view>

namespace pr::fuzz {

/// The known fault that `data` would hit in the reader of `target`, or null.
const char* knownFault(std::string_view target, std::string_view data);

}  // namespace pr::fuzz
