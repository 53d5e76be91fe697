#include "platform/prefs/PrefFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace pr {
namespace {

std::string failure(const std::string& what, const std::string& path, int err) {
    return "Preferences: cannot " + what + " " + path + ": " + std::strerror(err);
}

// Writes and syncs the temporary file; the caller renames it into place.
std::optional<std::string> writeSynced(const std::string& tmpPath, const std::string& text) {
    std::FILE* f = std::fopen(tmpPath.c_str(), "wb");
    if (!f) return failure("write", tmpPath, errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return std::nullopt;
    ::unlink(tmpPath.c_str());
    return failure("write", tmpPath, err);
}

// Some file systems cannot sync a directory (EINVAL); the rename is still done.
std::optional<std::string> syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return failure("open folder", folder, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL) return failure("sync folder", folder, err);
    return std::nullopt;
}

}  // namespace

PrefFileRead readPrefFile(const std::string& path) {
    PrefFileRead result;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = PrefFileRead::Status::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            result.text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            result.status = PrefFileRead::Status::Ok;
            break;
        } else if (errno != EINTR) {
            result.status = PrefFileRead::Status::Failed;
            result.error = std::strerror(errno);
            break;
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> replaceFileAtomically(const std::string& path, const std::string& tmpPath,
                                                 const std::string& folder, const std::string& text) {
    if (auto err = writeSynced(tmpPath, text)) return err;
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmpPath.c_str());
        return failure("replace", path, err);
    }
    return syncFolder(folder);
}

void ensureFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}

}  // namespace pr
