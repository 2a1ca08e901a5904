// The game's start-up as the player meets it: the built veved run as a process with bad flags,
// settings, folders and assets, each giving its exit code and its one line on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot.h"
#include "engine/core/resources.h"

namespace fs = std::filesystem;

namespace {

// Calls the parser directly, without starting a process, so many spellings can be tried cheaply;
// the process tests below check the exit code and the full text.
TEST(CommandLine, FramesAreDigitsInRangeAndEveryFlagHasItsValue) {
    struct Case {
        std::vector<std::string> args;
        // Also says which outcome is expected: with a number the parse must succeed and give it,
        // without one it must fail with a message containing error.
        std::optional<long long> frames;  // none: a usage error
        const char* error = "";
    };
    // Without the flag frames is -1, yet a typed "-1" is refused, so that value cannot be asked
    // for. "007" is read as decimal 7. 9223372036854775807 is the largest long long, and one more
    // must be an error rather than wrap round. The last case expects the escape byte spelled out
    // as \x1b in the message.
    const Case cases[] = {
        {{}, -1},
        {{"--headless", "--frames", "0"}, 0},
        {{"--frames", "007"}, 7},
        {{"--frames", "9223372036854775807"}, LLONG_MAX},
        {{"--frames", "9223372036854775808"}, {}, "--frames takes a whole number"},
        {{"--frames", "99999999999999999999"}, {}, "not \"99999999999999999999\""},
        {{"--frames", ""}, {}, "not \"\""},
        {{"--frames", "-1"}, {}, "--frames takes"},
        {{"--frames", "+3"}, {}, "--frames takes"},
        {{"--frames", " 3"}, {}, "--frames takes"},
        {{"--frames", "3x"}, {}, "--frames takes"},
        {{"--frames", "0x10"}, {}, "--frames takes"},
        {{"--frames"}, {}, "--frames needs a value"},
        {{"--data-dir", ""}, {}, "--data-dir needs a value"},
        {{"--screenshot", ""}, {}, "--screenshot needs a value"},
        {{"--frames", "0", "--screenshot", "a.png"}, {}, "--screenshot needs at least one frame"},
        {{"--headles"}, {}, "unknown option \"--headles\""},
        {{"--x\x1b"}, {}, "unknown option \"--x\\x1b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        auto line = veved::ParseCommandLine(c.args, &error);
        // Once both sides agree on success or failure, c.frames can be read whenever line holds a
        // value.
        ASSERT_EQ(line.has_value(), c.frames.has_value()) << error;
        if (line) EXPECT_EQ(line->app.frames, *c.frames);
        else EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Runs the game built beside this test in a fresh folder; HOME is a folder there.
class StartupTest : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 until the process has ended, a value no finished run can give.
        int exit = -1;
        std::string err;
        size_t errors = 0;  // "[error]" lines
    };

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/veved_startup_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        fs::create_directories(dir + "/home");
        // Found from the test's own executable, so the working folder the tests are started from
        // does not matter.
        game = (fs::read_symlink("/proc/self/exe").parent_path() / "veved").string();
        ASSERT_TRUE(fs::exists(game)) << game;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
    // opens it again: it's becomes 'it'\''s'. An empty text becomes '', so an empty argument still
    // reaches the game.
    static std::string Quote(const std::string& s) {
        std::string out = "'";
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    // env: "NAME=value" to set, "-NAME" to unset.
    Run Start(const std::vector<std::string>& env, const std::vector<std::string>& args) {
        // Cleared for each run, so that the settings of the machine running the tests cannot
        // change the result. A case can still set one of them, because env applies its assignments
        // after the -u removals.
        std::vector<std::string> unset = {"VEVED_LOG_QUIET", "XDG_DATA_HOME", "VEVED_SAVE_KEY",
                                          "VEVED_SAVE_SERIALIZE_KEY"};
        std::vector<std::string> set = {"HOME=" + dir + "/home"};
        for (const std::string& e : env) {
            if (e[0] != '-') {
                set.push_back(e);
                continue;
            }
            const std::string name = e.substr(1);
            unset.push_back(name);
            // For the same reason -u alone is not enough: the HOME assignment above would bring
            // the variable back, so "-HOME" must drop it here too. The "=" in the comparison
            // spares names that merely begin alike.
            std::erase_if(set, [&](const std::string& a) { return a.rfind(name + "=", 0) == 0; });
        }
        // The game starts inside the test's folder, so relative paths in the cases, such as
        // "new/data", land there and are removed with it.
        std::string cmd = "cd " + Quote(dir) + " && env";
        for (const std::string& name : unset) cmd += " -u " + Quote(name);
        // Assignments are applied in order and the last one wins, so a case's "HOME=home"
        // overrides the default HOME placed first.
        for (const std::string& assignment : set) cmd += " " + Quote(assignment);
        cmd += " " + Quote(game) + " --headless";
        for (const std::string& a : args) cmd += " " + Quote(a);
        // Each run overwrites err.txt, so the text read back belongs to this run alone.
        cmd += " >/dev/null 2>" + Quote(dir + "/err.txt");
        Run run;
        int status = std::system(cmd.c_str());
        // system gives a wait status, not an exit code. A death by signal is turned into 128 plus
        // its number, as shells report it: signal 11 gives 139, which cannot be mistaken for the
        // 0, 1 or 2 the tests expect.
        run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(dir + "/err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        run.err = ss.str();
        // Counts the marks wherever they stand in the text, stepping one character past each find
        // so that the search moves on.
        for (size_t at = run.err.find("[error]"); at != std::string::npos;
             at = run.err.find("[error]", at + 1))
            ++run.errors;
        return run;
    }

    std::string dir, game;
};

TEST_F(StartupTest, BadFlagsAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    const Case cases[] = {
        {{"--frames", "99999999999999999999"},
         "--frames takes a whole number from 0 to 9223372036854775807, not "
         "\"99999999999999999999\""},
        {{"--frames", ""}, "--frames takes a whole number from 0 to 9223372036854775807, not \"\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0", "--screenshot", "shot.png"},
         "--screenshot needs at least one frame; --frames 0 draws none"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--fps", "60"}, "unknown option \"--fps\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Run run = Start({}, c.args);
        EXPECT_EQ(run.exit, 2) << run.err;
        // The leading ": " and the "usage: " on the next line pin down both ends of the message,
        // so extra words before or after it fail the test.
        EXPECT_NE(run.err.find(std::string(": ") + c.line + "\nusage: "), std::string::npos)
            << run.err;
    }
}

TEST_F(StartupTest, AScreenshotThatCannotBeWrittenStopsWithOneLine) {
    struct Case {
        std::string path;
        std::string line;
    };
    // The first two paths are refused with a reason. The third lies in /proc, where no file can be
    // created even by root, so the failure does not depend on who runs the tests.
    const Case cases[] = {
        {"nope/shot.png",
         "Cannot write the screenshot nope/shot.png: the folder nope does not exist."},
        {"home", "Cannot write the screenshot home: it is a folder."},
        {"/proc/self/shot.png", "Could not write the screenshot /proc/self/shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Two frames are asked for because a screenshot with none is a usage error, which would
        // exit with 2 before the path mattered.
        Run run = Start({}, {"--frames", "2", "--screenshot", c.path});
        EXPECT_EQ(run.exit, 1) << run.err;
        EXPECT_EQ(run.errors, 1u) << run.err;
        EXPECT_NE(run.err.find("[error] " + c.line + "\n"), std::string::npos) << run.err;
    }
    // The same command with a good path must succeed, which shows that the failures above come
    // from the paths and not from running headless.
    Run ok = Start({}, {"--frames", "2", "--screenshot", "shot.png"});
    EXPECT_EQ(ok.exit, 0) << ok.err;
    EXPECT_GT(fs::file_size(dir + "/shot.png"), 0u);
}

TEST_F(StartupTest, TheDataFolderIsMadeOrRefused) {
    // A plain file for the first case to name as its data folder. The temporary stream closes at
    // the end of this statement, so the file is complete before the game starts.
    std::ofstream(dir + "/file") << "x";
    const std::string home = dir + "/home";
    struct Case {
        const char* name;
        std::vector<std::string> env, args;
        int exit;
        std::string line;
        std::string made;  // the folder a good start leaves behind
    };
    // Relative folders are treated in two ways: one given by --data-dir is resolved against the
    // starting folder, while one in XDG_DATA_HOME is ignored with a warning. HOME is then the
    // fallback, and only when that is missing or relative too does the start fail.
    const Case cases[] = {
        {"a file",
         {},
         {"--data-dir", "file"},
         1,
         "[error] The data folder " + dir + "/file is not a folder.\n"},
        {"an unwritable folder",
         {},
         {"--data-dir", "/proc/self"},
         1,
         "[error] The data folder /proc/self is not writable: "},
        {"no HOME, no XDG_DATA_HOME",
         {"-HOME"},
         {},
         1,
         "[error] There is no data folder: XDG_DATA_HOME is not set to an absolute path and HOME "
         "is not set to an existing absolute folder. Set one of them, or choose a folder with "
         "--data-dir DIR.\n"},
        {"a relative HOME", {"HOME=home"}, {}, 1, "[error] There is no data folder: "},
        {"a relative XDG_DATA_HOME and no HOME",
         {"XDG_DATA_HOME=data", "-HOME"},
         {},
         1,
         "[warn] XDG_DATA_HOME is not an absolute path; it is ignored.\n"
         "[error] There is no data folder: "},
        {"a relative XDG_DATA_HOME",
         {"XDG_DATA_HOME=data"},
         {},
         0,
         "[warn] XDG_DATA_HOME is not an absolute path; it is ignored.\n",
         home + "/.local/share/veved"},
        {"an absolute XDG_DATA_HOME",
         {"XDG_DATA_HOME=" + dir + "/xdg"},
         {},
         0,
         "",
         dir + "/xdg/veved"},
        {"a new --data-dir", {}, {"--data-dir", "new/data"}, 0, "", dir + "/new/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // With no frames to draw, the game gets through its start-up and ends by itself.
        args.insert(args.end(), {"--frames", "0"});
        Run run = Start(c.env, args);
        EXPECT_EQ(run.exit, c.exit) << run.err;
        // A warning is not an error: the run that ignores a relative XDG_DATA_HOME must still have
        // none.
        EXPECT_EQ(run.errors, c.exit == 0 ? 0u : 1u) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        if (!c.made.empty()) {
            EXPECT_TRUE(fs::is_directory(c.made)) << c.made;
        }
        // Never a folder in wherever the game was started from.
        EXPECT_FALSE(fs::exists(dir + "/.veved"));
        // This is where a relative XDG_DATA_HOME=data would end up if it were resolved instead of
        // ignored.
        EXPECT_FALSE(fs::exists(dir + "/data"));
    }
}

TEST_F(StartupTest, ASaveKeyOfTheWrongLengthStopsTheGameWithoutShowingIt) {
    const std::string e = "\xC3\xA9";  // a two-byte letter
    const std::string data = dir + "/data";
    // Made beforehand, since settings.ini has to lie in it before the game starts.
    fs::create_directories(data);
    struct Case {
        const char* name;
        std::vector<std::string> env;
        std::string file;
        int exit;
        // secret is the piece of the key that must not turn up on stderr.
        std::string line, secret;
    };
    // The limit counts bytes, not letters. "serialize-key-x" is 15 bytes and the two-byte letter
    // makes 17, so 16 letters are refused, while eight two-byte letters make 16 bytes and pass.
    // The secret looked for there is only the key's beginning, so a shortened print of the key is
    // caught as well.
    const Case cases[] = {
        {"short, in the environment",
         {"VEVED_SAVE_KEY=short"},
         "",
         1,
         "[error] The setting save_key (from the environment variable VEVED_SAVE_KEY) must be 16, "
         "24 or 32 bytes of UTF-8; it is 5 bytes long.\n",
         "short"},
        {"16 letters, one of two bytes, in the file",
         {},
         "save_serialize_key = serialize-key-x" + e + "\n",
         1,
         "[error] The setting save_serialize_key (from settings.ini in " + data +
             ") must be 16, 24 or 32 bytes of UTF-8; it is 17 bytes long.\n",
         "serialize-key-"},
        {"empty in the file",
         {},
         "save_key=\n",
         1,
         "[error] The setting save_key (from settings.ini in " + data +
             ") must be 16, 24 or 32 bytes of UTF-8; it is 0 bytes long.\n",
         ""},
        {"eight two-byte letters",
         {"VEVED_SAVE_KEY=" + e + e + e + e + e + e + e + e},
         "",
         0,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, and opening the stream truncates the file, so a key from the
        // case before does not linger.
        std::ofstream(data + "/settings.ini") << c.file;
        Run run = Start(c.env, {"--data-dir", data, "--frames", "0"});
        EXPECT_EQ(run.exit, c.exit) << run.err;
        EXPECT_EQ(run.errors, c.exit == 0 ? 0u : 1u) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        // Every text contains the empty one, so without this guard the cases with no secret would
        // fail.
        if (!c.secret.empty()) {
            EXPECT_EQ(run.err.find(c.secret), std::string::npos) << run.err;
        }
    }
}

// Without a usable language table the level still builds and plays, with one error line.
TEST_F(StartupTest, ABrokenLanguageTableStillPlays) {
    const fs::path shipped = engine::Resources::AssetsRoot();
    const fs::path assets = dir + "/assets";
    fs::create_directories(assets / "Localization");
    // The assets are linked, not copied, except for Localization, which is a real folder of the
    // test's own. Were it a link as well, the remove and the write below would hit the shipped
    // table.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Localization")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    struct Case {
        const char* name;
        // No value means the file is absent, which differs from a file that exists but is empty;
        // the two give different error lines.
        std::optional<std::string> table;
        std::string line;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "[error] Language table not found: Localization/table.tsv\n"},
        {"empty", "", "[error] Language table: no header row.\n"},
        {"no header", "ok\tOK\n", "[error] Language table: the header must start with \"id\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the table left by the case before; on the first round there is nothing to remove,
        // which is not an error.
        fs::remove(assets / "Localization/table.tsv");
        if (c.table) std::ofstream(assets / "Localization/table.tsv") << *c.table;
        // Thirty frames rather than none, so that the game has to run on without its table and not
        // merely start.
        Run run = Start({"VEVED_ASSETS=" + assets.string()}, {"--frames", "30"});
        EXPECT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(run.errors, 1u) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        // The count above sees only "[error]" marks, so an exception reported in another form is
        // looked for separately.
        EXPECT_EQ(run.err.find("Exception"), std::string::npos) << run.err;
    }
}

}  // namespace
