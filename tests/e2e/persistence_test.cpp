// A level won in the game is kept in "save.dat": the file, opened with the openssl command line
// alone, holds the stars, the current level and the coins, and the next run of the game reads
// them back.
#include "support/session_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "services/moxo_controller.h"

namespace session_test {
namespace {

namespace fs = std::filesystem;

std::string Hex(const std::string& key) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : key) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

std::string Cipher(const std::string& key) {
    return "-aes-" + std::to_string(key.size() * 8) + "-ecb -K " + Hex(key);
}

// What a shell command prints; the command must succeed.
std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return out;
}

// The store's pairs as the openssl command line reads the file: the block under the serialize
// key gives lines of Base64 texts, each opened under the value key.
std::map<std::string, std::string> OpenWithOpenssl(const std::string& path,
                                                   const std::string& folder) {
    const auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    const std::string lines =
        Run("openssl enc -d " + Cipher(keys.serializeKey) + " -in '" + path + "'");
    std::vector<std::string> plain;
    size_t start = 0;
    for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string piece = folder + "/piece.txt";
        std::ofstream(piece) << lines.substr(start, end - start) << "\n";
        plain.push_back(
            Run("openssl base64 -d -A -in '" + piece + "' | openssl enc -d " + Cipher(keys.key)));
    }
    std::map<std::string, std::string> pairs;
    for (size_t i = 0; i + 1 < plain.size(); i += 2) pairs[plain[i]] = plain[i + 1];
    return pairs;
}

int PlayOut(int max) {
    int f = 0;
    for (; f < max && !veved::GameController::Instance()->IsCompleted(); ++f)
        engine::Engine::StepFrames(1);
    return f;
}

TEST_F(SessionTest, AWonLevelIsKeptInTheSaveFileAcrossRuns) {
    // Coins come only from the result sequence's bottle, so the test seeds them.
    brisvel::SecurePrefs::SetLong("coins", 345);
    Play(1);
    Stroke(FirstHint());
    PlayOut(900);
    ASSERT_TRUE(Game()->IsCompleted());
    Seconds(veved::flows::MainFlowView::kResultDelay + 1.0f);
    SettleFade();

    auto* services = moxo::MoxoController::Instance();
    ASSERT_TRUE(services);
    const std::string save = services->SaveFilePath();
    ASSERT_TRUE(fs::exists(save));
    const std::string folder = fs::path(save).parent_path().string();
    auto pairs = OpenWithOpenssl(save, folder);
    EXPECT_EQ(pairs["legacy_level_1"], "3");
    EXPECT_EQ(pairs["star"], "3");
    EXPECT_EQ(pairs["highest_level_main"], "1");
    EXPECT_EQ(pairs["legacy_level"], "2");
    EXPECT_EQ(pairs["coins"], "345");
    EXPECT_EQ(pairs["session_order"], "1");
    EXPECT_TRUE(fs::exists(folder + "/thumbs_1.png")) << "the solved level's picture";

    // The next run reads the file.
    const std::string kept = fs::temp_directory_path() / "veved_persistence_save.dat";
    fs::copy_file(save, kept, fs::copy_options::overwrite_existing);
    harness::FreshRun();
    fs::copy_file(kept, save, fs::copy_options::overwrite_existing);
    fs::remove(kept);
    moxo::MoxoController::KeepOpenStore(false);
    Launch();
    auto* app = veved::AppController::Instance();
    ASSERT_TRUE(app);
    EXPECT_EQ(veved::AppController::CurrentLevel(), 2);
    EXPECT_EQ(veved::AppController::GetLevelStars(1), 3);
    EXPECT_EQ(veved::AppController::CurrentStars(), 3);
    EXPECT_EQ(app->Coins(), 345);
    EXPECT_EQ(veved::AppController::SessionOrder(), 2);
}

}  // namespace
}  // namespace session_test
