#pragma once
// How the program's memory allocator treats large blocks.

namespace pr {

/// Pictures and sounds are decoded into blocks of hundreds of kilobytes, on
/// worker threads, and most are freed soon after (a picture's pixels once its
/// texture is made, a decoder's buffers once its clip is done). glibc hands
/// out blocks that large as mappings of their own, but raises that threshold
/// each time one is freed, and from then on the same blocks come from the
/// threads' heaps, where freed pages stay resident: tens of MiB after a scene
/// switch. Fixing the threshold keeps each large block a mapping of its own,
/// given back the moment it is freed; and the threads share two heaps rather
/// than one each. Called once, at program start.
void giveFreedMemoryBack();

}  // namespace pr
