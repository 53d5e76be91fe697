#include "platform/core/LargeBlocks.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pr {

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    // glibc's starting threshold; setting it at all switches off its growth.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    // Every thread that allocates gets a heap of its own, up to eight a core,
    // each keeping its own freed small blocks. The decoding workers come and
    // go with each scene; two heaps between them and the main thread keep
    // that slack to two (about 2 MiB less at the peak) and cost the decoders
    // nothing they would notice: their large blocks need no heap.
    constexpr int kHeaps = 2;
    mallopt(M_ARENA_MAX, kHeaps);
#endif
}

}  // namespace pr
