#include "engine/core/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::Resources {

namespace {
std::string& Root() {
    static std::string root = [] {
        namespace fs = std::filesystem;
        if (const char* env = std::getenv("VEVED_ASSETS"); env && *env) return std::string(env);
#ifdef VEVED_DEFAULT_ASSETS
        if (fs::is_directory(VEVED_DEFAULT_ASSETS)) return std::string(VEVED_DEFAULT_ASSETS);
#endif
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec && fs::is_directory(exe.parent_path() / "assets"))
            return (exe.parent_path() / "assets").string();
        return std::string("assets");
    }();
    return root;
}
}  // namespace

const std::string& AssetsRoot() { return Root(); }
void SetAssetsRoot(const std::string& root) { Root() = root; }
std::string FullPath(const std::string& assetPath) { return Root() + "/" + assetPath; }

bool Exists(const std::string& assetPath) {
    return std::filesystem::is_regular_file(FullPath(assetPath));
}

std::optional<std::string> ReadText(const std::string& assetPath) {
    for (const char* ext : {"", ".txt", ".json"}) {
        std::ifstream in(FullPath(assetPath + ext), std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

}  // namespace engine::Resources
