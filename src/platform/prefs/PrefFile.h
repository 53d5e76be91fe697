#pragma once
// Raw file access for the preference store: reading the whole file, replacing
// it atomically, so a process killed mid-write leaves either the old file or
// the new one on disk, never a torn mix, and setting a bad file aside without
// ever overwriting an earlier one.
#include <optional>
#include <string>

#include "platform/core/FileText.h"

namespace pr {

/// Outcome of reading the store file.
using PrefFileRead = FileText;

/// Reads the whole file. A file (or folder) that does not exist is Missing;
/// anything there that is not a regular file (a folder, a pipe) is Failed, and
/// is never waited on; a file larger than any the game writes is TooLarge.
PrefFileRead readPrefFile(const std::string& path);

/// Writes `text` to a new temporary file beside `path` and syncs it; its name
/// goes to `tmpPath`. The name is "<path>.tmp.XXXXXX", made exclusively, so
/// nothing already in the folder (not even a folder called "<path>.tmp") is in
/// the way. Returns nothing on success, else a message naming the file and errno.
std::optional<std::string> writeTempFile(const std::string& path, const std::string& text, std::string& tmpPath);

/// Renames `tmpPath` over `path`, then fsyncs `folder` so the rename itself is
/// durable. The temporary file is removed when the rename fails.
std::optional<std::string> commitTempFile(const std::string& tmpPath, const std::string& path,
                                          const std::string& folder);

/// writeTempFile, then commitTempFile.
std::optional<std::string> replaceFileAtomically(const std::string& path, const std::string& folder,
                                                 const std::string& text);

/// Removes the temporary files a killed writer left beside `path`: regular
/// files called "<path>.tmp" or "<path>.tmp.*". The real file is still the last
/// complete one.
void removeStaleTempFiles(const std::string& path, const std::string& folder);

/// Where a bad store file went, or why it could not be set aside.
struct SetAside {
    std::string path;                  ///< its set-aside name
    std::optional<std::string> error;  ///< set when it could not be set aside
};

/// Gives the file at `path` a set-aside name of its own: the first free one of
/// "<path>.corrupt", "<path>.corrupt.1" ... "<path>.corrupt.99", or the one
/// that already is this very file (a repair cut short by a kill). Earlier
/// set-aside files are never replaced. The name is a second hard link, so
/// `path` stays in place until the caller replaces or removes it; where the
/// file system has no hard links, `bytes` (the content read, if any) is copied,
/// or else the file is renamed.
SetAside setFileAside(const std::string& path, const std::string& folder, const std::string* bytes);

/// Removes `path` (already gone is fine) and fsyncs `folder`.
std::optional<std::string> removeFile(const std::string& path, const std::string& folder);

/// Makes sure `folder` exists (with its parents); quiet about failure, since
/// the first write reports it when it matters.
void ensureFolder(const std::string& folder);

/// What a file written through at every change says of its writes: a folder
/// that cannot be written fails every write alike, so the first failure is
/// one error-log line, the next ones none, and the first write that works
/// again one ordinary line.
class WriteReport {
public:
    /// After a write: `error` is its failure, if it failed; `failedLine` and
    /// `againLine` are the lines to say.
    void after(const std::optional<std::string>& error, const std::string& failedLine, const std::string& againLine);

private:
    bool failing_ = false;
};

}  // namespace pr
