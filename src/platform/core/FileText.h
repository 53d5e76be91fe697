#pragma once
// Reading a whole file into memory, up to a size limit. Every file the game
// reads whole (its project, scenes and prefabs, the prepared picture list and
// pictures, input scripts, the preferences and the rate prompt's file) goes through
// here, so that a file that never ends (a link to /dev/zero) or one far
// larger than any real one is refused with a line instead of filling memory.
#include <cstddef>
#include <string>

namespace pr {

/// Size limits, far above the largest real file of each kind.
namespace limits {
inline constexpr size_t kProjectFile = 1u << 20;      ///< project.json (about 2 KB)
inline constexpr size_t kSceneFile = 16u << 20;       ///< a scene or prefab (at most about 64 KB)
inline constexpr size_t kPictureList = 16u << 20;     ///< the prepared picture list (about 100 KB)
inline constexpr size_t kPictureFile = 64u << 20;     ///< a prepared WebP strip (at most about 1 MB)
inline constexpr size_t kScriptFile = 64u << 20;      ///< an input script (an hour recorded is about 4 MB)
inline constexpr size_t kPreferenceFile = 1u << 20;   ///< prefs.json, rate.json (about 100 bytes)
}  // namespace limits

struct FileText {
    enum class Status { Ok, Missing, Failed, TooLarge };
    Status status = Status::Missing;
    std::string text;   ///< the bytes, when Ok
    std::string error;  ///< what went wrong, when Failed; "larger than 16 MiB", when TooLarge
};

/// Reads `path` whole if it holds at most `limit` bytes. A file (or folder)
/// that is not there is Missing; one that cannot be opened or read is Failed
/// (with errno's text); one with more than `limit` bytes is TooLarge, and no
/// more than `limit` + 1 bytes of it are read. With `regularOnly`, anything but
/// a regular file (a pipe, a device) is Failed without being read. A pipe is
/// never waited on. A gzip-compressed file is given inflated (the build
/// writes the scene data so), its inflated size held to `limit` too; one that
/// does not inflate is Failed.
FileText readFileText(const std::string& path, size_t limit, bool regularOnly = false);

}  // namespace pr
