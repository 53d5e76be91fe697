/*
 * Writes, replaces, sets aside and removes files through POSIX calls, in an order meant to survive
 * a sudden kill. New content is synced under a temporary name before it is renamed over the
 * target, and the folder is synced after its names change. Most steps hand back an optional
 * message built from errno, where an empty one means success.
 */
#include "platform/prefs/PrefFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace pr {
namespace {

constexpr int kAsideNames = 100;

// `err` is passed in rather than read here, so that a caller can save errno before its cleanup
// calls change it.
std::string failure(const std::string& what, const std::string& path, int err) {
    return "cannot " + what + " " + path + ": " + std::strerror(err);
}

// A write may take only part of the text or be interrupted by a signal, so the loop carries on
// from `done`. A result of 0 counts as failure, which keeps the loop from spinning without
// progress.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// Writes, syncs and closes `fd`; errno text of the first failure, or nothing.
std::optional<int> finishFile(int fd, const std::string& text) {
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved before close, which can set errno itself; the error of close is used only when the
    // write and the sync both worked.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return std::nullopt;
    return err;
}

// Some file systems cannot sync a directory (EINVAL); the rename is still done.
std::optional<std::string> syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("open folder", folder, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL) return failure("sync folder", folder, err);
    return std::nullopt;
}

std::string asideName(const std::string& path, int n) {
    return path + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
}

/// The content of a file that cannot get a second link, in a new file of its own.
std::optional<std::string> copyAside(const std::string& name, const std::string& bytes) {
    // O_EXCL makes this fail when the name already exists, so an earlier set-aside file is not
    // overwritten.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure("write", name, errno);
    if (auto err = finishFile(fd, bytes)) {
        ::unlink(name.c_str());
        return failure("write", name, *err);
    }
    return std::nullopt;
}

}  // namespace

PrefFileRead readPrefFile(const std::string& path) {
    return readFileText(path, limits::kPreferenceFile, true);
}

std::optional<std::string> writeTempFile(const std::string& path, const std::string& text, std::string& tmpPath) {
    std::string pattern = path + ".tmp.XXXXXX";
    // The call puts the name it made in place of the X's in `pattern`, so the name is copied to
    // `tmpPath` only afterwards. Being in the same folder as `path` lets the later rename replace
    // it in one step.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return failure("write", path + ".tmp.*", errno);
    tmpPath = pattern;
    if (auto err = finishFile(fd, text)) {
        ::unlink(tmpPath.c_str());
        return failure("write", tmpPath, *err);
    }
    return std::nullopt;
}

std::optional<std::string> commitTempFile(const std::string& tmpPath, const std::string& path,
                                          const std::string& folder) {
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmpPath.c_str());
        return failure("replace", path, err);
    }
    // An error from here comes after the rename: the new content is already in place under `path`,
    // and only the folder's sync failed.
    return syncFolder(folder);
}

std::optional<std::string> replaceFileAtomically(const std::string& path, const std::string& folder,
                                                 const std::string& text) {
    std::string tmp;
    if (auto err = writeTempFile(path, text, tmp)) return err;
    return commitTempFile(tmp, path, folder);
}

void removeStaleTempFiles(const std::string& path, const std::string& folder) {
    const std::string base = std::filesystem::path(path).filename().string() + ".tmp";
    std::error_code ec;
    // Names are gathered first and removed after the loop, so the folder does not change while it
    // is being walked.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // The dot keeps other names out: for "prefs.json", "prefs.json.tmp.a1B2c3" matches and
        // "prefs.json.tmpold" does not.
        bool ours = name == base || name.rfind(base + ".", 0) == 0;
        if (ours && entry.is_regular_file(ec) && !entry.is_symlink(ec)) stale.push_back(entry.path());
    }
    for (const auto& p : stale) ::unlink(p.c_str());
}

SetAside setFileAside(const std::string& path, const std::string& folder, const std::string* bytes) {
    struct stat self {};
    // lstat looks at the name itself and follows no symlink. The device and inode it gives tell
    // below whether a set-aside name is already a link to this same file.
    if (::lstat(path.c_str(), &self) != 0) return {{}, failure("look at", path, errno)};
    for (int n = 0; n < kAsideNames; ++n) {
        std::string name = asideName(path, n);
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) {
            if (st.st_dev == self.st_dev && st.st_ino == self.st_ino) return {name, std::nullopt};
            continue;
        }
        // Any other error leaves it unknown whether the name is free, so the next one is tried.
        if (errno != ENOENT) continue;
        // The name is returned even when the folder sync fails, so both fields can be set; an
        // empty `path` is what tells that nothing was set aside.
        if (::link(path.c_str(), name.c_str()) == 0) return {name, syncFolder(folder)};
        // link never replaces an existing name: one taken since the lstat above gives EEXIST, and
        // the search goes on.
        if (errno == EEXIST) continue;
        int err = errno;
        if (bytes) {
            if (auto e = copyAside(name, *bytes)) return {{}, e};
            return {name, syncFolder(folder)};
        }
        // Unlike the link and the copy, this leaves nothing at `path`. If it fails too, the
        // message gives the reason the link failed.
        if (::rename(path.c_str(), name.c_str()) == 0) return {name, syncFolder(folder)};
        return {{}, failure("set aside", path, err)};
    }
    return {{}, "no free name from " + asideName(path, 0) + " to " + asideName(path, kAsideNames - 1)};
}

std::optional<std::string> removeFile(const std::string& path, const std::string& folder) {
    // The folder is synced even when the file was already gone.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure("remove", path, errno);
    return syncFolder(folder);
}

void WriteReport::after(const std::optional<std::string>& error, const std::string& failedLine,
                        const std::string& againLine) {
    // Speaks only when the state changes: two failures followed by two successes give the error
    // line, silence, the info line, silence.
    if (error && !failing_) Log::error(failedLine);
    if (!error && failing_) Log::info(againLine);
    failing_ = error.has_value();
}

void ensureFolder(const std::string& folder) {
    std::error_code ec;
    // With `ec` passed, a folder that cannot be made does not throw.
    std::filesystem::create_directories(folder, ec);
}

}  // namespace pr
