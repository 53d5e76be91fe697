#include "platform/core/LargeBlocks.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pr {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // glibc's starting threshold; setting it at all switches off its growth.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace pr
