/*
 * Opens a path, checks through the open descriptor what it is, reads it under a byte limit and
 * inflates it if it is gzip. The limit is tested against the size a regular file reports, then the
 * bytes really read, then the inflated size. Whichever way it ends, the outcome travels in the
 * returned status, and text is filled only on Ok.
 */
#include "platform/core/FileText.h"

#include "platform/core/detail/Gunzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pr {
namespace {

FileText refused(FileText::Status status, std::string error) {
    FileText r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

FileText failed(std::string error) { return refused(FileText::Status::Failed, std::move(error)); }

/// "larger than 16 MiB": the words for a TooLarge file's limit.
FileText tooLarge(size_t limit) {
    // Only exact multiples are shortened: 16777216 gives "16 MiB", while 1536 leaves 512 over and
    // gives "1536 bytes".
    if (limit >= (1u << 20) && limit % (1u << 20) == 0)
        return refused(FileText::Status::TooLarge, "larger than " + std::to_string(limit >> 20) + " MiB");
    if (limit >= 1024 && limit % 1024 == 0)
        return refused(FileText::Status::TooLarge, "larger than " + std::to_string(limit >> 10) + " KiB");
    return refused(FileText::Status::TooLarge, "larger than " + std::to_string(limit) + " bytes");
}

/// Reads until the end or until `limit` + 1 bytes are in; false on a read error.
bool readUpTo(int fd, size_t limit, std::string& text, int& err) {
    char buffer[64 * 1024];
    // The one byte past the limit tells a full file from one too large: with a limit of 10, a
    // 10-byte file ends at the next read, and a longer one stops the loop at 11.
    while (text.size() <= limit) {
        size_t want = std::min(sizeof buffer, limit + 1 - text.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            return true;
        } else if (errno != EINTR) {
            err = errno;
            return false;
        }
    }
    return true;
}

}  // namespace

FileText readFileText(const std::string& path, size_t limit, bool regularOnly) {
    // Non-blocking: a pipe put where a file belongs must not stall the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is no folder, so the file is not there either; a
        // default FileText is already Missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return failed(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close, which may overwrite errno.
        int err = errno;
        ::close(fd);
        return failed(std::strerror(err));
    }
    if (S_ISDIR(st.st_mode) || (regularOnly && !S_ISREG(st.st_mode))) {
        ::close(fd);
        return failed(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    // A regular file says its size: one too large is not read at all.
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return tooLarge(limit);
    }
    FileText r;
    if (S_ISREG(st.st_mode)) r.text.reserve(static_cast<size_t>(st.st_size));
    int err = 0;
    bool ok = readUpTo(fd, limit, r.text, err);
    ::close(fd);
    if (!ok) return failed(std::strerror(err));
    // Catches what the size check could not: a pipe or device, or a file that grew after fstat.
    if (r.text.size() > limit) return tooLarge(limit);
    if (detail::isGzip(r.text)) {
        std::string inflated;
        switch (detail::gunzip(r.text, limit, inflated)) {
            case detail::GunzipResult::Ok: r.text = std::move(inflated); break;
            case detail::GunzipResult::TooLarge: return tooLarge(limit);
            case detail::GunzipResult::Damaged: return failed("a damaged gzip stream");
        }
    }
    r.status = FileText::Status::Ok;
    return r;
}

}  // namespace pr
