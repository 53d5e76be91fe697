#pragma once
// Raw file access for the preference store: reading the whole file and
// replacing it atomically, so a process killed mid-write leaves either the
// old file or the new one on disk, never a torn mix.
#include <optional>
#include <string>

namespace pr {

/// Outcome of reading the store file.
struct PrefFileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string text;   ///< the bytes read when Ok
    std::string error;  ///< errno text when Failed
};

/// Reads the whole file. A file (or folder) that does not exist is Missing.
PrefFileRead readPrefFile(const std::string& path);

/// Replaces `path` with `text`: writes `tmpPath`, flushes and fsyncs it,
/// renames it over `path`, then fsyncs `folder` so the rename itself is durable.
/// Returns nothing on success, else a message naming the failing file and errno.
std::optional<std::string> replaceFileAtomically(const std::string& path, const std::string& tmpPath,
                                                 const std::string& folder, const std::string& text);

/// Makes sure `folder` exists (with its parents); quiet about failure, since
/// the first write reports it when it matters.
void ensureFolder(const std::string& folder);

}  // namespace pr
