#pragma once
// A scratch copy of the assets for bad-asset cases: every top folder but Levels links to the
// real one, Levels starts empty. The assets root points at the copy while it lives.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace scratch {

namespace fs = std::filesystem;

class ScratchAssets {
public:
    ScratchAssets() : real_(engine::Resources::AssetsRoot()) {
        static int made = 0;
        root_ = fs::temp_directory_path() /
                ("veved_assets_" + std::to_string(getpid()) + "_" + std::to_string(++made));
        fs::create_directories(root_ / "Levels");
        for (const auto& e : fs::directory_iterator(real_))
            if (e.path().filename() != "Levels")
                fs::create_directory_symlink(fs::absolute(e.path()), root_ / e.path().filename());
        engine::Resources::SetAssetsRoot(root_.string());
    }
    ~ScratchAssets() {
        engine::Resources::SetAssetsRoot(real_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const fs::path& root() const { return root_; }
    fs::path Path(const std::string& assetPath) const { return root_ / assetPath; }
    void Write(const std::string& assetPath, const std::string& text) const {
        fs::create_directories(Path(assetPath).parent_path());
        std::ofstream(Path(assetPath), std::ios::binary) << text;
    }
    // A text of the real assets, under another path here.
    void Copy(const std::string& realPath, const std::string& assetPath) const {
        std::ifstream in(fs::path(real_) / realPath, std::ios::binary);
        Write(assetPath, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    void Folder(const std::string& assetPath) const { fs::create_directories(Path(assetPath)); }
    void Fifo(const std::string& assetPath) const {
        fs::create_directories(Path(assetPath).parent_path());
        mkfifo(Path(assetPath).c_str(), 0600);
    }
    void Remove(const std::string& assetPath) const {
        std::error_code ec;
        fs::remove_all(Path(assetPath), ec);
    }

private:
    std::string real_;
    fs::path root_;
};

// The error lines logged since the log was last cleared.
inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

}  // namespace scratch
