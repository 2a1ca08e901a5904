#pragma once
// The run-long services controller, the first object of the game that does anything. Its
// creation opens the encrypted store and reads the save file into it, writes the first-run
// settings, hands over to the application controller's set-up (onSecurePrefsInitialized), then
// starts the outside services in two launcher passes. Afterwards it saves on every pause, focus
// loss and whenever a caller reports progress, counts sessions (one ends after more than
// 3 minutes away) and days played, and keeps the player's settings, the input blocker, haptic
// ticks and the click sound of every ButtonEx.
//
// The input blocker is an invisible panel over every other that takes each touch, so nothing
// below it (the interface or the drawing) sees one. Calls do not nest: one EnableInput undoes
// any number of DisableInput, so a sequence whose unlock step was dropped cannot leave input
// locked once anything unlocks it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "framework/singleton.h"
#include "platform/sdk/ads_mediation.h"
#include "platform/sdk/attribution.h"

namespace brisvel {
class Touchable;
}

namespace moxo {

class AnalyticsLauncher;
class AttributionLauncher;
class BiddingLauncher;
class HapticManager;
class ILauncher;
class MediationLauncher;
class SocialLauncher;

class MoxoController : public brisvel::SceneSingleton<MoxoController> {
public:
    enum class SessionState { Uninitialized = 0, Started = 1, Closed = 2 };

    static constexpr const char* PrefsMuteMusic = "mute";
    static constexpr const char* PrefsMuteSFX = "mute_sfx";
    static constexpr const char* PrefsVibration = "vibration";
    static constexpr const char* PrefsUserSessionIndex = "user_session_index";
    static constexpr const char* PrefsUserLaunchDay = "user_launch_day";
    // The plain preference that pins the save file's folder.
    static constexpr const char* PrefsPersistentDataPath = "persistentDataPath";
    static constexpr int kBlockerSortingOrder = 32000;  // over the fade and every screen
    static constexpr int kTargetFrameRate = 60;
    // Away longer than this (with at least kMinSessionTicks played) starts a new session.
    static constexpr int64_t kSessionTimeoutTicks = 3 * 60 * 10'000'000LL;
    static constexpr int64_t kMinSessionTicks = 10'000'000LL;

    // The controller of the first scene, not active yet, with its input blocker and its
    // settings from the settings layer (cipher keys, click sound, verbose switch). Bind its
    // events, then activate its object: the creation sequence runs then.
    static MoxoController* Create();

    // Settings of the scene.
    std::string securePrefsKey;
    std::string securePrefsSerializeKey;
    std::string securePrefsFilename = "save.dat";
    engine::AudioClipPtr soundClick;
    int32_t interstitialRepeat = 3;
    float interstitialDelay = 60;
    engine::Ref<engine::GameObject> bannerBackground;
    bool bannerSimulation = false;
    bool verboseLog = false;

    engine::Event<> onSecurePrefsInitialized;
    engine::Event<> onSDKInitialized;
    engine::Event<> onRemoteVarsUpdated;
    engine::Event<> onBeforeSaveProgress;
    engine::Event<engine::GameObject*> onButtonExClicked;

    // A services controller exists (set first thing in its creation).
    static bool IsReady();
    // The first launcher pass has been started.
    static bool IsEzLauncherReady();
    // The steps of the last creation sequence, in the order they ran.
    static const std::vector<std::string>& StartupSteps();
    // A fresh run inside one process opens and fills the store before the first scene; with
    // this on, the creation takes that store as loaded instead of opening the save file.
    static void KeepOpenStore(bool keep);

    // The save file's folder: the pinned one, else the data folder, pinned now.
    std::string PersistentDataPath();
    std::string SaveFilePath();
    void SaveProgress();
    bool IsSecurePrefsLoaded() const { return isSecurePrefsLoaded_; }

    // Sessions.
    void CreateSession(bool force);
    void TrackSession();
    void TrackRetention();
    SessionState currentSessionState() const { return currentSessionState_; }

    void AddLauncher(const std::shared_ptr<ILauncher>& launcher);
    const std::vector<std::shared_ptr<ILauncher>>& Launchers() const { return launchers_; }
    void VerboseLog(const std::string& message) const;

    bool IsAllowedToPreloadAds() const;
    bool IsImportantSDKsInitialized() const { return isImportantSDKsInitialized_; }
    bool IsGDPRApplicable() const { return isGDPRApplicable_; }
    bool HasLoadedRemoteVars() const { return hasLoadedRemoteVars_; }
    static bool IsWatchingAd();
    // The install's attribution as last handed over, read on the main thread.
    std::optional<platform::sdk::AttributionRecord> Attribution() const;

    // Once per run, after the live-operations core reported ready: every registered variable
    // the service holds a value for takes it, then onRemoteVarsUpdated.
    void TryToLoadRemoteVars();

    // The player's settings, kept in the store.
    static bool IsMuted();
    static bool IsSFXMuted();
    static bool IsVibrationEnabled();
    static void ToggleMuteMusic();
    static void ToggleMuteSFX();
    static void ToggleVibration();

    static void DisableInput();
    static void EnableInput();
    static bool IsInputEnabled();

    void TriggerTaptic(float power);
    void Vibrate();
    void PlayClickSound();
    HapticManager* hapticManager() const { return hapticManager_.get(); }

    // The device.
    static float Dpi();
    static float PxToDp(float px) { return 160 / Dpi() * px; }
    static float DpToPx(float dp) { return Dpi() / 160 * dp; }
    static float ScreenSizeInInches();
    static float ScreenSizeInInches(int width, int height, float dpi);
    static bool IsTablet() { return ScreenSizeInInches() >= 7; }
    static bool IsTablet(float inches) { return inches >= 7; }
    static int GetAndroidAPILevel();
    // The three characters after the first "-" of an operating-system description as a whole
    // number; 0 when there are none or they are no number.
    static int AndroidAPILevel(const std::string& description);
    void ShowRateUs(const std::string& urlOrAppId, const std::string& title,
                    const std::string& message, const std::string& rateUs,
                    const std::string& decline, const std::string& remind,
                    std::function<void()> rateCallback, std::function<void()> declineCallback,
                    std::function<void()> remindCallback, std::function<void()> dismissCallback);

    // A new run: no controller state left in statics.
    static void ResetRunState();

    ~MoxoController() override;
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct AttributionHandOff;

    void RunCreationSequence();
    void LoadSaveFile();
    void CreateLaunchers();
    void OnMediationReady(const platform::sdk::MediationConfiguration& configuration);
    void OnLauncherProgress(float progress);
    void OnResume();
    void UpdateBanner();
    engine::Routine RefreshAdsLater(float seconds);
    brisvel::Touchable* InputBlocker();
    static engine::GameObject* BlockerObject();

    bool isSecurePrefsLoaded_ = false;
    bool saveFileUnreadable_ = false;  // kept aside before the next save writes over it
    SessionState currentSessionState_ = SessionState::Uninitialized;
    std::optional<int64_t> pausedTime_;  // none: never paused outside an advert
    bool isAttributionLaunchCalled_ = false;
    bool isImportantSDKsInitialized_ = false;
    bool isGDPRApplicable_ = false;
    bool hasLoadedRemoteVars_ = false;

    std::vector<std::shared_ptr<ILauncher>> launchers_;
    std::shared_ptr<BiddingLauncher> biddingLauncher_;
    std::shared_ptr<MediationLauncher> mediationLauncher_;
    std::shared_ptr<AttributionLauncher> attributionLauncher_;
    std::shared_ptr<SocialLauncher> socialLauncher_;
    std::shared_ptr<AnalyticsLauncher> analyticsLauncher_;

    // Written by the attribution service's thread, read by the frame step.
    std::shared_ptr<AttributionHandOff> attribution_;
    std::unique_ptr<HapticManager> hapticManager_;
    engine::Ref<brisvel::Touchable> inputBlocker_;
};

}  // namespace moxo
