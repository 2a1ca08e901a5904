/*
 * Replaces, reads and sets aside one file with plain POSIX calls, reporting failures as text
 * instead of throwing. Write builds the new content beside the target and swaps it in by rename,
 * while Read tells a missing file from one that is there but unreadable. For the second case
 * MoveAside picks a free name with AsideName and renames without replacing, trying again when the
 * name was taken meanwhile.
 */
#include "services/save_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace moxo::SaveFile {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run before any clean-up call such as close or unlink, which may change
// it.
std::string Why(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A bare name such as "save.dat" has an empty parent, which open would reject, so it becomes ".".
std::string FolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// One write may take only part of the data, so the loop goes on from where it stopped. A result of
// 0 counts as failure, otherwise the loop might never end.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A rename that refuses to replace what is there; filesystems without the flag get a check
// first, which only a second game saving at the same instant could race.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    std::error_code ec;
    if (fs::exists(to, ec)) {
        // Set by hand so that MoveAside sees the same "name taken" answer from both ways of
        // renaming.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::optional<std::string> Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string tmp = path + ".tmp";
    // O_TRUNC empties a temporary file left by an interrupted write, and 0600 lets only the owner
    // read a newly created one.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Why("cannot create", tmp);
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        std::string why = Why("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    // Has to come before the rename, or a power cut could leave the final name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        std::string why = Why("cannot flush", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = Why("cannot close", tmp);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = Why("cannot rename " + tmp + " to", path);
        ::unlink(tmp.c_str());
        return why;
    }
    // Without this the rename may be lost with the power even though the data reached the disk.
    const std::string folder = FolderOf(path);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new file is already in place, so a returned reason means only that the
    // rename may not last.
    if (dir < 0) return Why("cannot open the folder", folder);
    const bool synced = ::fsync(dir) == 0;
    std::string why = synced ? std::string() : Why("cannot flush the folder", folder);
    ::close(dir);
    if (!synced) return why;
    return std::nullopt;
}

ReadResult Read(const std::string& path) {
    ReadResult result;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only ENOENT means there is no file. Other failures set exists together with an error, so
        // a save that can't be reached isn't taken for a first run.
        if (errno == ENOENT) return result;
        result.exists = true;
        result.error = Why("cannot read", path);
        return result;
    }
    result.exists = true;
    if (!S_ISREG(st.st_mode)) {
        result.error = "cannot read " + path + ": it is not a file";
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = Why("cannot read", path);
        return result;
    }
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = Why("cannot read", path);
            // Drops the part already read, so an error never comes with half a file. An empty file
            // gives exists, no bytes and no error.
            result.bytes.clear();
            break;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

std::string AsideName(const std::string& path) {
    std::error_code ec;
    std::string name = path + ".bad";
    // exists follows links and reports a dangling one as absent, hence the second test. With
    // ".bad" and ".bad.1" taken the result is ".bad.2".
    for (int i = 1; fs::exists(name, ec) || fs::is_symlink(name, ec); ++i)
        name = path + ".bad." + std::to_string(i);
    return name;
}

std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::string();
    // Another name may appear between the look and the rename: try the next one then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = AsideName(path);
        if (RenameNoReplace(path, aside) == 0) return aside;
        // Only a taken name is worth another try; other errors would just repeat.
        if (errno != EEXIST) {
            if (error) *error = Why("cannot rename " + path + " to", aside);
            return std::nullopt;
        }
    }
    if (error) *error = "cannot find a free name beside " + path;
    return std::nullopt;
}

}  // namespace moxo::SaveFile
