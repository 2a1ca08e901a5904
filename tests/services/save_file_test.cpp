// The save file: an unreadable one is reported, play goes on with a fresh store and the file
// is kept aside (never over an earlier one) before the next save; a failed write is reported
// and leaves the store alone; and a save killed at any instant leaves the old file or the new
// one, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/core/log.h"
#include "harness/fresh_run.h"
#include "services_fixture.h"
#include "simulation/game_controller.h"

namespace services_test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& path) { return moxo::SaveFile::Read(path).bytes; }

TEST_F(ServicesTest, AnUnreadableSaveIsReportedPlayGoesOnAndItIsKeptAsideBeforeTheNextSave) {
    std::vector<uint8_t> truncated = Block({{"legacy_level", "9"}});
    truncated.resize(truncated.size() - 5);
    auto keys = SecurePrefs::ConfiguredKeys();
    std::string otherKey = keys.serializeKey;
    otherKey[0] = otherKey[0] == 'x' ? 'y' : 'x';
    SecurePrefs::Init(keys.key, otherKey);
    SecurePrefs::SetString("legacy_level", "9");
    const std::vector<uint8_t> otherKeys = *SecurePrefs::Serialize();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: a folder named save.dat
        const char* aside;           // the name it is kept under
    };
    const Case cases[] = {
        {"not a save at all", {'h', 'e', 'l', 'l', 'o'}, "save.dat.bad"},
        {"another serialize key", otherKeys, "save.dat.bad.1"},
        {"cut short", truncated, "save.dat.bad.2"},
        {"a folder", {}, "save.dat.bad.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::FreshRun();  // the scratch folder is emptied: keep what earlier cases set aside
        for (const Case& e : cases) {
            if (&e == &c) break;
            if (!e.bytes.empty()) WriteBytes(folder + "/" + e.aside, e.bytes);
            else fs::create_directory(folder + "/" + e.aside);
        }
        if (!c.bytes.empty()) WriteBytes(save, c.bytes);
        else fs::create_directory(save);

        auto* services = Start();
        ASSERT_TRUE(services);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Error parsing save file: "), 1u);
        EXPECT_EQ(SecurePrefs::GetString("mute"), "False") << "first-run settings written";
        Frames(3);
        EXPECT_EQ(SecurePrefs::GetString("legacy_level"), "1") << "a fresh store plays level 1";
        if (!c.bytes.empty()) {
            EXPECT_EQ(Bytes(save), c.bytes) << "untouched until a save";
        }

        services->SaveProgress();
        const std::string aside = folder + "/" + c.aside;
        if (!c.bytes.empty()) {
            EXPECT_EQ(Bytes(aside), c.bytes);
        } else {
            EXPECT_TRUE(fs::is_directory(aside));
        }
        EXPECT_TRUE(engine::Log::Contains(
            engine::LogLevel::Warning, "The save file that could not be read was kept as " + aside +
                                           "; a new one is written."));
        for (const Case& e : cases) {
            if (&e == &c) break;
            if (!e.bytes.empty()) {
                EXPECT_EQ(Bytes(folder + "/" + e.aside), e.bytes) << e.aside;
            }
        }
        auto fresh = Read(save);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->at("legacy_level"), "1");
        // Only once: the next save has nothing to keep aside.
        services->SaveProgress();
        EXPECT_EQ(CountStartingWith("save.dat.bad"), size_t(&c - cases) + 1);
        engine::Engine::Reset();
    }
}

TEST_F(ServicesTest, TheGameSavesAtPauseAtFocusLossAndWhenALevelIsWon) {
    ASSERT_TRUE(harness::StartGame("main", 2));
    struct Row {
        const char* name;
        std::function<void()> happen;
        bool saves;
    };
    const Row rows[] = {
        {"pause", [] { engine::Engine::SetPaused(true); }, true},
        {"resume", [] { engine::Engine::SetPaused(false); }, false},
        {"focus lost", [] { engine::Engine::SetFocused(false); }, true},
        {"focus back", [] { engine::Engine::SetFocused(true); }, false},
        {"level won", [] { veved::GameController::Instance()->View()->OnCompleted(); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fs::remove(save);
        r.happen();
        EXPECT_EQ(fs::exists(save), r.saves);
    }
    EXPECT_EQ(Read(save)->at("legacy_level"), "3") << "the next level is what was saved";
}

TEST_F(ServicesTest, AFailedWriteIsReportedAndTheStoreInMemoryStays) {
    auto* services = Start();
    ASSERT_TRUE(services);
    SecurePrefs::SetString("coins", "40");
    services->securePrefsFilename = "no/such/folder/save.dat";
    services->SaveProgress();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Error while saving data: cannot create " + folder +
                                          "/no/such/folder/save.dat.tmp: No such file or "
                                          "directory"));
    EXPECT_EQ(SecurePrefs::GetString("coins"), "40");
    services->securePrefsFilename = "save.dat";
    services->SaveProgress();
    EXPECT_EQ(Read(save)->at("coins"), "40") << "the next save tries again";
}

// A child process saves the new store over the old one again and again and is killed at a
// random instant; whatever instant it was, "save.dat" is there and deciphers to one of them.
TEST_F(ServicesTest, ASaveKilledAtAnyInstantLeavesTheOldOrTheNewFileWhole) {
    Store old = {{"legacy_level", "3"}, {"coins", "10"}};
    Store next = {{"legacy_level", "4"}, {"coins", "25"}};
    // Big enough that a write takes a while: the kills land inside writes, not between them.
    // Few entries, each long, so reading one back after every trial stays cheap.
    for (int i = 0; i < 40; ++i) next["item_" + std::to_string(i)] = std::string(400, 'a' + i % 26);
    const std::vector<uint8_t> oldBlock = Block(old), nextBlock = Block(next);

    std::mt19937 random(20241227);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int sawOld = 0, sawNew = 0, leftTemporary = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        {
            // The starting point only; how it is written is not what this test is about.
            WriteBytes(save + ".start", oldBlock);
            fs::rename(save + ".start", save);
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                moxo::SaveFile::Write(save, nextBlock);
                moxo::SaveFile::Write(save, oldBlock);
            }
        }
        usleep(useconds_t(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(fs::exists(save)) << "the save file went missing";
        auto stored = Read(save);
        ASSERT_TRUE(stored) << "the save file was torn: " << fs::file_size(save) << " bytes";
        if (*stored == old) {
            ++sawOld;
        } else if (*stored == next) {
            ++sawNew;
        } else {
            FAIL() << "the save file holds neither store";
        }
        if (fs::exists(save + ".tmp")) ++leftTemporary;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(leftTemporary, 0) << "no kill landed inside a write";
    EXPECT_GT(sawOld + sawNew, 0);
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace services_test
