// The services controller's start-up: its steps in their binding order read back from the
// recorded calls, what the application's set-up can and cannot see, the first run's settings
// and pinned folder, a second controller, and two runs of the real game sharing one folder.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/app_controller.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/audio_manager.h"
#include "platform/plain_prefs.h"
#include "platform/sdk/sdk.h"
#include "services/launchers/ez_launcher.h"
#include "services/launchers/launchers.h"
#include "services_fixture.h"

namespace services_test {
namespace {

namespace fs = std::filesystem;

// Starts the services controller on a prepared data folder and checks the order of its start-up,
// the settings it stores and the save file it leaves. Start-up runs when the controller's object
// is activated, so the folder, the pinned path and any set-up listener must be ready before that.
// The launcher passes finish only in the frames that follow. The store in memory, the save file
// and the plain preferences are looked at separately, because each is written at a different
// moment.
TEST_F(ServicesTest, StartUpRunsItsStepsInOrderAndTheAppSetUpSeesOnlyTheLoadedStore) {
    // The "mute" entry marks this as a later run, which is why "vibration" must stay absent below.
    WriteBytes(save, Block({{"legacy_level", "4"}, {"mute", "True"}}));

    // What the application's set-up sees, taken inside it.
    struct Seen {
        // Each flag starts with the value that fails its check, so a set-up that is never called
        // cannot pass by accident.
        bool ran = false, storeLoaded = false, launchers = true, sdkCalled = true;
        bool ezLauncherReady = true, firstRunWritten = true;
        std::string level;
    } seen;
    engine::SceneManager::Register("StartupProbe", [&seen](engine::Scene&) {
        auto* services = MoxoController::Create();
        // Added between Create and SetActive: activation runs the start-up and raises this event,
        // so a later listener would miss it.
        services->onSecurePrefsInitialized.Add([&seen, services] {
            seen.ran = true;
            seen.storeLoaded = services->IsSecurePrefsLoaded();
            seen.level = SecurePrefs::GetString("legacy_level");
            seen.firstRunWritten = SecurePrefs::HasKey("vibration");
            seen.launchers = !services->Launchers().empty();
            seen.sdkCalled = !platform::sdk::LocalBidding()->calls.empty() ||
                             !platform::sdk::LocalMediation()->calls.empty();
            seen.ezLauncherReady = MoxoController::IsEzLauncherReady();
        });
        services->gameObject()->SetActive(true);
    });
    // The store must be closed and emptied first, so that start-up opens it again and reads the
    // bytes written above.
    MoxoController::KeepOpenStore(false);
    SecurePrefs::Reset();
    engine::SceneManager::LoadScene("StartupProbe", false);

    // The complete list is compared, so a step that is added, dropped or moved has to be changed
    // here as well. The order carries rules: the store is loaded before the application's set-up,
    // and launchers are created after it.
    const std::vector<std::string> expected = {
        "register instance", "survive scene loads", "isReady", "target frame rate 60",
        "SecurePrefs.Init", "SecurePrefs.Deserialize", "isSecurePrefsLoaded",
        // a save with "mute" writes no first-run settings
        "saved mutes applied", "live-operations subscription", "onSecurePrefsInitialized",
        "advert remote variables", "EnableInput", "Tracker.InitializeSession",
        "Tracker.isReadyValidation", "launchers created", "advert callbacks registered",
        "EzLauncher.onProgress listener", "EzLauncher.Launch", "isEzLauncherReady", "HapticManager",
        "TryToLoadRemoteVars"};
    EXPECT_EQ(MoxoController::StartupSteps(), expected);

    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(seen.storeLoaded);
    EXPECT_EQ(seen.level, "4") << "the save file was read before the set-up";
    EXPECT_FALSE(seen.firstRunWritten);
    EXPECT_FALSE(seen.launchers) << "no launcher exists yet during the set-up";
    EXPECT_FALSE(seen.sdkCalled) << "no outside service was started yet";
    EXPECT_FALSE(seen.ezLauncherReady);

    // The first pass holds the bidding and mediation launchers, and started both services.
    auto* services = MoxoController::Instance();
    ASSERT_TRUE(services);
    // The casts below go by index, so the order within the pass is fixed as well: bidding first,
    // then mediation.
    ASSERT_EQ(services->Launchers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<moxo::BiddingLauncher>(services->Launchers()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<moxo::MediationLauncher>(services->Launchers()[1]));
    EXPECT_FALSE(platform::sdk::LocalBidding()->calls.empty());
    EXPECT_TRUE(MoxoController::IsInputEnabled());
    EXPECT_TRUE(brisvel::AudioManager::Instance()->IsMusicMuted()) << "the saved mute applied";

    // Both passes report complete; the second starts the attribution service, whose start
    // opens the first session.
    int sdkReady = 0;
    // Added after the first pass was launched, yet it still hears both completions, because a pass
    // reports from the frame step and no frame has run so far.
    services->onSDKInitialized.Add([&sdkReady] { ++sdkReady; });
    Frames(10);
    EXPECT_EQ(sdkReady, 2);
    // Launchers() now returns the second pass, which has taken the place of the first pass's two.
    EXPECT_EQ(services->Launchers().size(), 5u);
    EXPECT_TRUE(moxo::AttributionLauncher::IsLaunched);
    EXPECT_EQ(services->currentSessionState(), MoxoController::SessionState::Started);
    // The loaded save had no session index, so the first session makes it 1.
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 1);
}

TEST_F(ServicesTest, AFirstRunStoresItsSettingsPinsItsFolderAndItsFirstSaveMakesTheFile) {
    // A save file left in the folder would make this a later run, and the settings below would not
    // be written.
    ASSERT_FALSE(fs::exists(save));
    auto* services = Start();
    ASSERT_TRUE(services);
    // Switches are stored as the texts "True" and "False", and the save file keeps the same
    // spelling.
    EXPECT_EQ(SecurePrefs::GetString("mute"), "False");
    EXPECT_EQ(SecurePrefs::GetString("mute_sfx"), "False");
    EXPECT_EQ(SecurePrefs::GetString("vibration"), "True");
    EXPECT_FALSE(brisvel::AudioManager::Instance()->IsMusicMuted());
    EXPECT_EQ(platform::PlainPrefs::GetString("persistentDataPath"), folder);
    EXPECT_TRUE(fs::exists(folder + "/preferences.json")) << "pinned at once";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);

    // Until this call the settings are read from the store in memory; the file checks come after
    // it for that reason.
    services->SaveProgress();
    auto stored = Read(save);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("mute"), "False");
    EXPECT_EQ(stored->at("vibration"), "True");
    // No temporary file may remain beside the finished save.
    EXPECT_FALSE(fs::exists(save + ".tmp"));
}

TEST_F(ServicesTest, APinnedFolderWinsOverTheDataFolderAndAGoneOneIsReplacedWithAWarning) {
    const std::string elsewhere = folder + "/elsewhere";
    fs::create_directories(elsewhere);
    // The pin has to be in the preferences before Start, since a start without one pins the data
    // folder.
    platform::PlainPrefs::SetString("persistentDataPath", elsewhere);
    platform::PlainPrefs::Save();
    auto* services = Start();
    ASSERT_TRUE(services);
    services->SaveProgress();
    EXPECT_TRUE(fs::exists(elsewhere + "/save.dat"));
    EXPECT_FALSE(fs::exists(save));

    // The folder disappears while the controller is running, so the next save has to look at the
    // pin again instead of relying on what start-up found.
    fs::remove_all(elsewhere);
    engine::Log::Clear();
    services->SaveProgress();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "The pinned data folder " + elsewhere +
                                          " is not a folder any more; the save file is kept in " +
                                          folder + " from now on."));
    EXPECT_TRUE(fs::exists(save));
    // The pin itself is rewritten, not just passed over for one save, so later saves go straight
    // to the data folder.
    EXPECT_EQ(platform::PlainPrefs::GetString("persistentDataPath"), folder);
}

TEST_F(ServicesTest, ASecondControllerRemovesItselfAndTheFirstStaysInCharge) {
    auto* first = Start();
    ASSERT_TRUE(first);
    // Held only in memory and not saved. A second opening of the store would read the folder again
    // and lose it, which is how the check below notices one.
    SecurePrefs::SetString("kept", "yes");
    auto* second = MoxoController::Create();
    // Activation runs the second controller's start-up, which finds the first instance and
    // destroys its own object.
    second->gameObject()->SetActive(true);
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    EXPECT_EQ(MoxoController::Instance(), first);
    EXPECT_EQ(SecurePrefs::GetString("kept"), "yes") << "the store was not opened again";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
}

// The real game, twice, with one --data-dir: the first run writes the file at its end, the
// second reads it (its first session's time is the first run's, its session count one more).
TEST_F(ServicesTest, TwoRunsOfTheGameWithOneDataFolderCarryTheSaveFromOneToTheNext) {
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/veved_two_runs_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    fs::create_directories(dir + "/home");
    // The game is expected beside the test program, whose own path is read from /proc/self/exe, so
    // this works on Linux whatever the working directory is.
    const std::string game = (fs::read_symlink("/proc/self/exe").parent_path() / "veved").string();
    ASSERT_TRUE(fs::exists(game)) << game;
    const std::string data = dir + "/data";
    auto run = [&] {
        // Removing the key variables makes both runs use the same built-in keys whatever the
        // caller's environment holds. HOME and XDG_DATA_HOME are redirected or removed so the game
        // does not use the user's own folders.
        const std::string cmd =
            "env -u XDG_DATA_HOME -u VEVED_SAVE_KEY -u VEVED_SAVE_SERIALIZE_KEY "
            "HOME='" +
            dir + "/home' '" + game + "' --headless --data-dir '" + data +
            "' --frames 20 >/dev/null 2>'" + dir + "/err.txt'";
        // std::system waits for the game to end, so its files are complete afterwards. It returns
        // a wait status, not an exit code, which is why WIFEXITED is tested before WEXITSTATUS.
        int status = std::system(cmd.c_str());
        std::ifstream in(dir + "/err.txt");
        std::stringstream err;
        err << in.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err.str();
        // A zero exit code is not enough: an error line on the error stream fails the run too.
        EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
    };

    run();
    auto first = Read(data + "/save.dat");
    ASSERT_TRUE(first) << "the first run left a save file that deciphers";
    EXPECT_EQ(first->at("mute"), "False");
    EXPECT_EQ(first->at("mute_sfx"), "False");
    EXPECT_EQ(first->at("vibration"), "True");
    EXPECT_EQ(first->at("user_session_index"), "1");
    EXPECT_FALSE(first->at("language").empty());
    const std::string firstSession = first->at("TRB_FirstSessionTime");

    run();
    auto second = Read(data + "/save.dat");
    ASSERT_TRUE(second);
    // The count continues from the stored 1. A second run that could not read the save would start
    // again at 1.
    EXPECT_EQ(second->at("user_session_index"), "2");
    EXPECT_EQ(second->at("TRB_FirstSessionTime"), firstSession);
    EXPECT_EQ(second->at("language"), first->at("language"));
    std::ifstream prefs(data + "/preferences.json");
    std::stringstream text;
    text << prefs.rdbuf();
    // Searched as plain text, so it depends on the exact layout, with one space after the colon.
    EXPECT_NE(text.str().find("\"persistentDataPath\": \"" + data + "\""), std::string::npos)
        << text.str();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace services_test
