#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
namespace Files = platform::Files;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/veved_files_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        root = tmpl;
        old = Files::PersistentDataPath();
    }
    void TearDown() override {
        Files::SetPersistentDataPath(old);
        fs::permissions(root, fs::perms::owner_all);
        fs::remove_all(root);
    }
    std::string root, old;
};

// XDG_DATA_HOME counts only as an absolute path; HOME only as an existing absolute folder.
// Without either there is no folder, never one relative to wherever the game was started.
TEST_F(DataFolderTest, TheDefaultFollowsTheXdgRules) {
    fs::create_directories(root + "/home");
    const std::string home = root + "/home";
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data", home.c_str(), "/data/veved"},
        {"/data", nullptr, "/data/veved"},
        {nullptr, home.c_str(), home + "/.local/share/veved"},
        {"", home.c_str(), home + "/.local/share/veved"},
        {"relative/data", home.c_str(), home + "/.local/share/veved"},
        {"./data", home.c_str(), home + "/.local/share/veved"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative/data", nullptr, ""},
        {nullptr, "home", ""},           // relative HOME
        {nullptr, "/no/such/home", ""},  // HOME that is not there
        {nullptr, "/etc/hostname", ""},  // HOME that is a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(Files::DefaultDataFolder(c.xdg, c.home), c.folder);
    }
}

// Start-up makes the folder or says in one sentence why it cannot be used.
TEST_F(DataFolderTest, AFolderThatCannotHoldTheSaveIsRefusedWithTheReason) {
    std::ofstream(root + "/file") << "x";
    fs::create_directories(root + "/locked");
    fs::permissions(root + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root_user = ::geteuid() == 0;  // root writes in a locked folder anyway
    struct Case {
        std::string dir;
        std::optional<std::string> problem;
        bool skip = false;
    };
    const Case cases[] = {
        {root + "/new/nested", std::nullopt},
        {root, std::nullopt},
        {root + "/file", "The data folder " + root + "/file is not a folder."},
        {root + "/file/below",
         "The data folder " + root + "/file/below could not be made: Not a directory."},
        {"/proc/self", "The data folder /proc/self is not writable: "},
        {root + "/locked",
         "The data folder " + root + "/locked is not writable: Permission denied.", root_user},
        {"",
         "There is no data folder: XDG_DATA_HOME is not set to an absolute path and HOME is "
         "not set to an existing absolute folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        if (c.skip) continue;
        Files::SetPersistentDataPath(c.dir);
        auto problem = Files::PrepareDataFolder();
        ASSERT_EQ(problem.has_value(), c.problem.has_value()) << problem.value_or("");
        if (problem) {
            EXPECT_EQ(problem->rfind(*c.problem, 0), 0u) << *problem;
            EXPECT_EQ(Files::InDataFolder("save.dat").empty(), c.dir.empty());
        } else {
            EXPECT_TRUE(fs::is_directory(c.dir));
            for (const auto& entry : fs::directory_iterator(c.dir))
                EXPECT_NE(entry.path().filename().string().rfind(".write-test", 0), 0u)
                    << "the write test leaves nothing behind";
            EXPECT_TRUE(Files::WriteAtomic(Files::InDataFolder("save.dat"), std::string("ok")));
            fs::remove(Files::InDataFolder("save.dat"));
        }
    }
    // Made for this user alone, as the XDG rules ask.
    EXPECT_EQ(fs::status(root + "/new").permissions() & fs::perms::all, fs::perms::owner_all);
    // A relative folder is fixed to the working folder of the moment it is chosen.
    Files::SetPersistentDataPath("relative");
    EXPECT_EQ(Files::PersistentDataPath(), (fs::current_path() / "relative").string());
}

}  // namespace
