// One libFuzzer program for one reader; PLAYROOM_FUZZ_TARGET names which
// (scene, play, project, prefab, prefs, script, rate). A refusal that is not the
// reader's clean error stops the run as a crash, like any escaping exception.
// The JSON readers get tree mutations besides libFuzzer's byte mutations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzEntries.h"
#include "JsonMutator.h"
#include "platform/core/Log.h"

namespace {

const pr::fuzz::Target* target = nullptr;
const pr::fuzz::JsonMutator* mutator = nullptr;  // null for the script reader

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pr::Log::setConsole(false);
    target = pr::fuzz::findTarget(PLAYROOM_FUZZ_TARGET);
    if (!target) std::abort();
    if (std::string_view(target->name) != "script")
        mutator = new pr::fuzz::JsonMutator(pr::fuzz::JsonMutator::sceneWords());
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    if (mutator && seed % 2 == 0)
        if (size_t n = mutator->mutate(data, size, maxSize, seed / 2)) return n;
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    pr::fuzz::Outcome out = target->read(data);
    if (!out.accepted && (out.error.empty() || out.error.rfind(out.errorPrefix, 0) != 0)) {
        std::fprintf(stderr, "unclean error from the %s reader: \"%s\"\n", target->name, out.error.c_str());
        std::abort();
    }
    return 0;
}
