/*
 * Finds and prepares the folder for the program's data, and reads and writes whole files. One
 * DataFolder serves the whole process: it is worked out from the environment on first use and
 * replaced by SetPersistentDataPath. PrepareDataFolder creates and probes it, while the reading
 * and writing functions take complete paths and never consult it, so callers join names with
 * InDataFolder first.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace platform::Files {

namespace fs = std::filesystem;

namespace {
struct DataFolder {
    std::string path;
    bool chosen = false;  // by SetPersistentDataPath rather than the environment
};

// The environment is read for the path on the first call only. PersistentDataPath returns a
// reference into this object, so a reference kept by a caller changes when a new folder is set.
DataFolder& Folder() {
    static DataFolder folder{DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))};
    return folder;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string Reason(int error) { return std::strerror(error); }

// Each missing folder of the path is made private to the user, as the XDG rules ask.
std::optional<std::string> MakeFolders(const fs::path& dir) {
    // For "/home/a/x" this tries "/home", "/home/a" and "/home/a/x" in turn. An existing entry
    // counts as success even if it is a plain file, which is why PrepareDataFolder checks for a
    // folder afterwards.
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (partial == partial.root_path()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return Reason(errno);
    }
    return std::nullopt;
}
}  // namespace

std::string DefaultDataFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/veved";
    std::error_code ec;
    // HOME must already exist, while the XDG folder need not, since PrepareDataFolder can make it.
    // The error_code overload answers false instead of throwing.
    if (IsAbsolute(home) && fs::is_directory(home, ec))
        return std::string(home) + "/.local/share/veved";
    return {};
}

const std::string& PersistentDataPath() { return Folder().path; }

void SetPersistentDataPath(const std::string& dir) {
    // Made absolute now, so the folder stays the same whatever the working folder becomes.
    std::error_code ec;
    // An empty argument stays empty and means no data folder; if the absolute path cannot be
    // formed, the text is kept as given.
    fs::path full = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    Folder() = {ec ? dir : full.string(), true};
}

std::optional<std::string> PrepareDataFolder() {
    const DataFolder& folder = Folder();
    // The variable had no part in a folder set by SetPersistentDataPath, so the warning is left
    // out then.
    if (!folder.chosen) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && *xdg && !IsAbsolute(xdg))
            engine::Log::Warning("XDG_DATA_HOME is not an absolute path; it is ignored.");
    }
    if (folder.path.empty())
        return std::string(
            "There is no data folder: XDG_DATA_HOME is not set to an absolute path and HOME is "
            "not set to an existing absolute folder. Set one of them, or choose a folder with "
            "--data-dir DIR.");
    const std::string where = "The data folder " + folder.path;
    if (auto why = MakeFolders(folder.path)) return where + " could not be made: " + *why + ".";
    std::error_code ec;
    if (!fs::is_directory(folder.path, ec)) return where + " is not a folder.";
    // A real file, not access(): root passes access() for folders it still cannot write in.
    const std::string probe = folder.path + "/.write-test-" + std::to_string(::getpid());
    // O_EXCL makes the open fail rather than touch a file that already has this name.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return where + " is not writable: " + Reason(errno) + ".";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::string InDataFolder(const std::string& name) {
    const std::string& dir = PersistentDataPath();
    // Without this test an empty folder would give "/name", a path in the root folder.
    return dir.empty() ? std::string() : dir + "/" + name;
}

std::optional<std::vector<unsigned char>> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the stream's fail bit here, but str() still returns the empty text, so
    // only a failed open gives none.
    ss << in.rdbuf();
    return ss.str();
}

bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::path target(path);
    // The error is not looked at: if the folder is still missing, the open below fails and the
    // result is false.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // rename cannot cross file systems, so the temporary file sits beside its target.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on from the new offset.
        off += size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even when fsync failed; the other order
    // would leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, std::vector<unsigned char>(text.begin(), text.end()));
}

bool Exists(const std::string& path) { return fs::exists(path); }

}  // namespace platform::Files
