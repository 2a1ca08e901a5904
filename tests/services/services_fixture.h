#pragma once
// The services controller as the game starts it: a fresh run with an empty scratch data
// folder, on a headless 540 x 960 screen. Start() loads "Main" the way the game does, opening
// the store and reading "save.dat" itself (nothing stored beforehand is kept); Play() is the
// harness's start, with what the test stored as the game's store.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/scene_names.h"
#include "platform/files.h"
#include "services/moxo_controller.h"
#include "services/save_file.h"
#include "services/tracker_clock.h"

namespace services_test {

using brisvel::SecurePrefs;
using moxo::MoxoController;
using Store = std::map<std::string, std::string>;

class ServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
        }
    }
    void SetUp() override {
        harness::FreshRun();
        folder = platform::Files::PersistentDataPath();
        ASSERT_FALSE(folder.empty());
        save = folder + "/save.dat";
    }
    void TearDown() override {
        engine::Engine::Reset();
        moxo::TrackerClock::SetClockForTests(nullptr);
    }

    // The game's own start: the store is opened and the save file read by the controller.
    static MoxoController* Start() {
        MoxoController::KeepOpenStore(false);
        SecurePrefs::Reset();
        engine::SceneManager::LoadScene(veved::scenes::kMain, false);
        return MoxoController::Instance();
    }
    static void Frames(int n) { engine::Engine::StepFrames(n); }

    // A save block of these plain pairs under the configured keys. The store is closed after.
    static std::vector<uint8_t> Block(const Store& pairs) {
        auto keys = SecurePrefs::ConfiguredKeys();
        SecurePrefs::Init(keys.key, keys.serializeKey);
        for (const auto& [k, v] : pairs) SecurePrefs::SetString(k, v);
        std::vector<uint8_t> block = *SecurePrefs::Serialize();
        SecurePrefs::Reset();
        return block;
    }
    // The plain pairs of a save file, read with the configured keys (the game's own store when
    // it is open, which is left alone); none when it does not decipher.
    static std::optional<Store> Read(const std::string& path) {
        auto file = moxo::SaveFile::Read(path);
        if (!file.exists || !file.error.empty()) return std::nullopt;
        if (SecurePrefs::IsInitialized()) return SecurePrefs::DeserializeToDictionary(file.bytes);
        auto keys = SecurePrefs::ConfiguredKeys();
        SecurePrefs::Init(keys.key, keys.serializeKey);
        auto plain = SecurePrefs::DeserializeToDictionary(file.bytes);
        SecurePrefs::Reset();
        return plain;
    }
    // The files of the folder whose names begin with prefix.
    size_t CountStartingWith(const std::string& prefix) const {
        size_t n = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::string folder, save;
};

}  // namespace services_test
