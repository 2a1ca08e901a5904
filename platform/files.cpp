#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::Files {

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder = [] {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            return std::string(x) + "/veved";
        if (const char* h = std::getenv("HOME"); h && *h)
            return std::string(h) + "/.local/share/veved";
        return std::string(".veved");
    }();
    return folder;
}
}  // namespace

const std::string& PersistentDataPath() {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    return Folder();
}
void SetPersistentDataPath(const std::string& dir) { Folder() = dir; }
std::string InDataFolder(const std::string& name) { return PersistentDataPath() + "/" + name; }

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
    ss << in.rdbuf();
    return ss.str();
}

bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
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
        off += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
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
