/*
 * Runs the game's services from one object that outlives scene loads. Awake goes through a fixed
 * sequence that opens the save store, applies the settings read from it, and starts live
 * operations and the launchers. The mediation callback then adds the remaining launchers and
 * launches again, and full launcher progress creates the first session. Update takes up what
 * arrived between frames: live-operations values and the attribution record, which another thread
 * hands over under a lock. Pause and loss of focus write the save file, and a resume decides
 * whether the session goes on or a new one starts.
 */
#include "services/moxo_controller.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/remote_vars.h"
#include "framework/safe_area.h"
#include "framework/secure_prefs.h"
#include "framework/touchable.h"
#include "platform/files.h"
#include "platform/plain_prefs.h"
#include "platform/sdk/sdk.h"
#include "platform/settings.h"
#include "services/adverts/advert_facade.h"
#include "services/attribution_extension.h"
#include "services/haptic_manager.h"
#include "services/launchers/ez_launcher.h"
#include "services/launchers/launchers.h"
#include "services/live_ops.h"
#include "services/save_file.h"
#include "services/telemetry_extension.h"
#include "services/tracker.h"
#include "services/tracker_clock.h"

namespace moxo {

using brisvel::SecurePrefs;

// The mutex guards both fields. The callback raises changed and Update lowers it, so two calls
// between two frames give one log line, with the later record.
struct MoxoController::AttributionHandOff {
    std::mutex mutex;
    std::optional<platform::sdk::AttributionRecord> record;
    bool changed = false;
};

namespace {

namespace fs = std::filesystem;

// Kept outside the controller so that the static queries have an answer before one exists and
// after it is gone.
struct RunState {
    bool isReady = false;
    bool isEzLauncherReady = false;
    bool keepOpenStore = false;
    std::vector<std::string> steps;
};

RunState& Run() {
    static RunState state;
    return state;
}

void Step(const char* name) { Run().steps.emplace_back(name); }

// Without a services controller (screen tests that build no first scene) the blocker is one of
// its own, made on first use; a reset of the engine takes it, and input starts enabled again.
engine::Ref<engine::GameObject> looseBlocker;

// Returns the stretched child and not the canvas root, because the child is what gets shown and
// hidden. Without a parent the root goes into the persistent scene, so a scene change does not
// take it.
engine::GameObject* MakeBlocker(engine::GameObject* parent) {
    engine::GameObject* root =
        parent ? engine::GameObject::Create("InputBlocker", parent)
               : engine::GameObject::Create("InputBlocker", nullptr,
                                            engine::SceneManager::PersistentScene());
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = MoxoController::kBlockerSortingOrder;
    auto* rect = engine::ui::CreateRect("Blocker", root);
    rect->Stretch();
    rect->gameObject()->AddComponent<brisvel::Touchable>();
    return rect->gameObject();
}

// The milestones of the session index and of the days since the first session.
const char* SessionMilestone(int32_t index) {
    switch (index) {
        case 1:
            return "af_playsession_1";
        case 10:
            return "af_playsession_10";
        case 25:
            return "af_playsession_25";
        case 50:
            return "af_playsession_50";
        case 100:
            return "af_playsession_100";
        default:
            return nullptr;
    }
}

// A skipped day is not made up for: a player seen on day 2 and next on day 4 gets no day 3
// milestone.
const char* RetentionMilestone(int64_t day) {
    switch (day) {
        case 1:
            return "af_day_1_retained";
        case 3:
            return "af_day_3_retained";
        case 7:
            return "af_day_7_retained";
        case 14:
            return "af_day_14_retained";
        case 21:
            return "af_day_21_retained";
        case 30:
            return "af_day_30_retained";
        default:
            return nullptr;
    }
}

bool IsFolder(const std::string& path) {
    // The error_code form reports an unreadable path as no folder instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

MoxoController* MoxoController::Create() {
    auto* object = engine::GameObject::Create("MoxoController");
    // Inactive before the component is added, because Awake starts the creation sequence, which
    // reads the keys and verboseLog set below. The controller is returned still inactive.
    object->SetActive(false);
    auto* controller = object->AddComponent<MoxoController>();
    auto keys = SecurePrefs::ConfiguredKeys();
    controller->securePrefsKey = keys.key;
    controller->securePrefsSerializeKey = keys.serializeKey;
    controller->soundClick = engine::Audio::LoadClip("click");
    controller->verboseLog = platform::Settings::Get("verbose_log", "0") == "1";
    // Active when the scene starts; the creation sequence hides it.
    MakeBlocker(object);
    return controller;
}

bool MoxoController::IsReady() { return Run().isReady; }
bool MoxoController::IsEzLauncherReady() { return Run().isEzLauncherReady; }
const std::vector<std::string>& MoxoController::StartupSteps() { return Run().steps; }
void MoxoController::KeepOpenStore(bool keep) { Run().keepOpenStore = keep; }

MoxoController::~MoxoController() = default;

void MoxoController::Awake() {
    if (auto* first = Instance(); first && first != this) {
        // A later scene brought a second one: the first stays in charge.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    RunCreationSequence();
}

// The order matters. The store has to be open before the mutes are read, launchers_ has to be
// filled before EzLauncher gets it, and the progress listener has to be in place before the
// launch. The names recorded along the way are what StartupSteps returns.
void MoxoController::RunCreationSequence() {
    Run().steps.clear();
    SceneSingleton::Awake();
    Step("register instance");
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Step("survive scene loads");
    Run().isReady = true;
    Step("isReady");
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    Step("target frame rate 60");

    LoadSaveFile();
    // SaveProgress does nothing until this is set, so an early pause cannot write an empty store
    // over a save file that has not been read yet. It is set for a missing or unreadable file too.
    isSecurePrefsLoaded_ = true;
    Step("isSecurePrefsLoaded");

    // One key stands for all three, as they are written together. A store left empty by an
    // unreadable file gets these defaults as well.
    if (!SecurePrefs::HasKey(PrefsMuteMusic)) {
        SecurePrefs::SetBool(PrefsMuteMusic, false);
        SecurePrefs::SetBool(PrefsMuteSFX, false);
        SecurePrefs::SetBool(PrefsVibration, true);
        Step("first-run settings");
    }
    // The audio manager is asked for here just when there is a mute to apply.
    if (IsMuted() || IsSFXMuted()) {
        engine::Log::Guarded("Applying the saved mutes", [] {
            auto* audio = brisvel::AudioManager::Instance();
            if (IsMuted()) audio->MuteMusic();
            if (IsSFXMuted()) audio->MuteSFX();
        });
    }
    Step("saved mutes applied");
    // The callback comes after this sequence has returned, so it looks the controller up again and
    // does nothing if it is gone.
    LiveOps::Start([live = engine::Ref<MoxoController>(this)] {
        if (auto* c = live.Get()) c->VerboseLog("[RemoteConfig] OrviaCore_OnInitialized");
    });
    Step("live-operations subscription");

    Step("onSecurePrefsInitialized");
    onSecurePrefsInitialized.Raise();

    // Defaults for ids that nobody has registered yet; a variable added by a listener of the event
    // above keeps its value.
    const std::string repeat = brisvel::RemoteVars::ConvertLegacyId("ads", "interstitial_repeat");
    const std::string delay = brisvel::RemoteVars::ConvertLegacyId("ads", "interstitial_delay");
    if (!brisvel::RemoteVars::Has(repeat)) brisvel::RemoteVars::Add(repeat, interstitialRepeat);
    if (!brisvel::RemoteVars::Has(delay)) brisvel::RemoteVars::Add(delay, interstitialDelay);
    Step("advert remote variables");
    if (verboseLog) {
        brisvel::RemoteVars::LogAllVariables();
        Step("RemoteVars.LogAllVariables");
    }

    EnableInput();
    Step("EnableInput");
    TrackerClock::InitializeSession();
    Step("Tracker.InitializeSession");
    // The flag is read when the tracker asks and not now: at this point it is still false, and it
    // turns true after the launch below.
    TrackerClock::IsReadyValidation().push_back([] { return IsEzLauncherReady(); });
    Step("Tracker.isReadyValidation");

    CreateLaunchers();
    Step("launchers created");
    AdvertFacade::SetVerboseLog(verboseLog
                                    ? std::function<void(const std::string&)>(
                                          [](const std::string& line) { engine::Log::Info(line); })
                                    : nullptr);
    AdvertFacade::RegisterCallbacks();
    Step("advert callbacks registered");
    engine::Ref<MoxoController> self(this);
    // Added before Launch so that progress reported during the launch itself is heard.
    EzLauncher::onProgress.Add([self](float p) {
        if (auto* c = self.Get()) c->OnLauncherProgress(p);
    });
    Step("EzLauncher.onProgress listener");
    EzLauncher::Launch(launchers_);
    Step("EzLauncher.Launch");
    Run().isEzLauncherReady = true;
    Step("isEzLauncherReady");
    hapticManager_ = std::make_unique<HapticManager>();
    Step("HapticManager");
    // Returns at once while live operations are not ready; the mediation callback, full launcher
    // progress and Update each try again.
    TryToLoadRemoteVars();
    Step("TryToLoadRemoteVars");
}

void MoxoController::LoadSaveFile() {
    // Both conditions are needed: with the wish to keep the store but none open yet, the file is
    // still read.
    if (Run().keepOpenStore && SecurePrefs::IsInitialized()) {
        Step("store kept open");
        return;
    }
    SecurePrefs::Init(securePrefsKey, securePrefsSerializeKey);
    Step("SecurePrefs.Init");
    const std::string path = SaveFilePath();
    // With no data folder there is no path to read, and the empty result is handled like a missing
    // file.
    SaveFile::ReadResult file = path.empty() ? SaveFile::ReadResult{} : SaveFile::Read(path);
    if (!file.exists) {
        Step("no save file");
        return;
    }
    Step("SecurePrefs.Deserialize");
    if (!file.error.empty()) {
        engine::Log::Error("Error parsing save file: " + file.error);
        // Remembered for SaveProgress, which has to move the old file aside before it writes a new
        // one.
        saveFileUnreadable_ = true;
    } else if (!SecurePrefs::Deserialize(file.bytes)) {
        // Deserialize said why; the store is empty and play goes on.
        saveFileUnreadable_ = true;
    }
}

// Builds the launchers but puts just bidding and mediation into launchers_. Attribution, social
// and analytics are added by OnMediationReady, so they wait for the mediation service. An empty
// token or key leaves that launcher null.
void MoxoController::CreateLaunchers() {
    engine::Ref<MoxoController> self(this);
    std::weak_ptr<AttributionHandOff> handOff = attribution_ =
        std::make_shared<AttributionHandOff>();
    const std::string appToken = LauncherSettings::AttributionAppToken();
    if (!appToken.empty()) {
        attributionLauncher_ = std::make_shared<AttributionLauncher>(appToken);
        // Comes on the attribution service's thread: only the hand-off is touched, under its
        // lock, and the frame step takes it up. A call after the controller is gone finds
        // the hand-off gone too.
        attributionLauncher_->SetAttributionCallback(
            [handOff](const platform::sdk::AttributionRecord& record) {
                if (auto h = handOff.lock()) {
                    std::lock_guard lock(h->mutex);
                    h->record = record;
                    h->changed = true;
                }
            });
    }
    analyticsLauncher_ = std::make_shared<AnalyticsLauncher>();
    socialLauncher_ = std::make_shared<SocialLauncher>();
    biddingLauncher_ = std::make_shared<BiddingLauncher>(LauncherSettings::BiddingAppId());
    AddLauncher(biddingLauncher_);
    const std::string sdkKey = LauncherSettings::MediationSdkKey();
    if (!sdkKey.empty()) {
        mediationLauncher_ = std::make_shared<MediationLauncher>(sdkKey);
        mediationLauncher_->SetOnSdkInitialized(
            [self](const platform::sdk::MediationConfiguration& configuration) {
                if (auto* c = self.Get()) c->OnMediationReady(configuration);
            });
        AddLauncher(mediationLauncher_);
    }
}

// Null is ignored, which covers an attribution launcher that was not built for lack of a token.
// The same pointer goes in once, so a repeated mediation callback does not lengthen the list.
void MoxoController::AddLauncher(const std::shared_ptr<ILauncher>& launcher) {
    if (!launcher) return;
    for (const auto& l : launchers_)
        if (l == launcher) return;
    launchers_.push_back(launcher);
}

void MoxoController::OnMediationReady(const platform::sdk::MediationConfiguration& configuration) {
    VerboseLog("The ads mediation service is initialized.");
    AddLauncher(attributionLauncher_);
    AddLauncher(socialLauncher_);
    AddLauncher(analyticsLauncher_);
    // Gets the whole list again, with the launchers added above after bidding and mediation.
    EzLauncher::Launch(launchers_);
    // The flag keeps a second mediation callback from initializing telemetry twice.
    if (!veved::TelemetryExtension::IsInitialized) veved::TelemetryExtension::Init();
    TryToLoadRemoteVars();
    platform::sdk::Publisher().GameStart();
    // No build of this game opens the mediation debugger by itself; the developer can.
    AdvertFacade::SetAllowedToPreloadAds(true);
    StartRoutine(RefreshAdsLater(1));
    isImportantSDKsInitialized_ = true;
    // In a first session the service is not asked, and a record comes through the launcher's
    // callback instead.
    if (!TrackerClock::IsFirstSession()) {
        auto record = platform::sdk::AttributionService().GetAttribution();
        {
            // The attribution callback may write the same record from its own thread. The service
            // is asked before the lock is taken, so the lock covers just the assignment. changed
            // stays as it was, so Update does not report this record as a change.
            std::lock_guard lock(attribution_->mutex);
            attribution_->record = record;
        }
        // The bandit experiment client reads the network from Attribution() once it is in.
        VerboseLog(record ? "Attribution network: " + record->network
                          : std::string("The attribution service returned no attribution."));
    }
    isGDPRApplicable_ = configuration.consentGeography == platform::sdk::ConsentGeography::Gdpr;
}

// The wait suspends the routine without holding up the frame. OnMediationReady passes 1 second and
// starts it after preloading has been allowed.
engine::Routine MoxoController::RefreshAdsLater(float seconds) {
    co_await engine::Wait::For(seconds);
    AdvertFacade::RefreshAllAds();
}

void MoxoController::OnLauncherProgress(float progress) {
    // Partial progress such as 0.5 is ignored. The value 1 can arrive more than once, because the
    // launchers are launched again when mediation is ready, so what follows has to bear repeating.
    if (progress != 1) return;
    VerboseLog("EzLauncher.onProgress completed (can be called twice after GDPR accepted");
    Tracker::FlushLogQueue();
    // Full progress may come before attribution has launched; the flag then stays down and a later
    // full progress creates the session. Forced, because a session already marked as started may
    // not have been tracked.
    if (!isAttributionLaunchCalled_ && AttributionLauncher::IsLaunched) {
        CreateSession(true);
        isAttributionLaunchCalled_ = true;
        VerboseLog("The first session was created once the attribution service started.");
    }
    // Tried before the event, so its listeners find the remote variables converted if live
    // operations are ready.
    TryToLoadRemoteVars();
    onSDKInitialized.Raise();
}

// Returns a copy made under the lock, which the caller can keep while the service's thread writes
// a new record. None until CreateLaunchers has made the hand-off and a record is in.
std::optional<platform::sdk::AttributionRecord> MoxoController::Attribution() const {
    if (!attribution_) return std::nullopt;
    std::lock_guard lock(attribution_->mutex);
    return attribution_->record;
}

void MoxoController::VerboseLog(const std::string& message) const {
    if (verboseLog) engine::Log::Info(message);
}

bool MoxoController::IsAllowedToPreloadAds() const { return AdvertFacade::IsAllowedToPreloadAds(); }
bool MoxoController::IsWatchingAd() { return AdvertFacade::IsWatchingAd(); }

// ---- the save file ----

std::string MoxoController::PersistentDataPath() {
    namespace Prefs = platform::PlainPrefs;
    // Kept in the plain preferences because the secure store is itself loaded from the file this
    // folder leads to. The first folder found is pinned and used from then on, until it stops
    // being a folder.
    std::string pinned = Prefs::GetString(PrefsPersistentDataPath);
    if (!pinned.empty()) {
        if (IsFolder(pinned)) return pinned;
        engine::Log::Warning("The pinned data folder " + pinned +
                             " is not a folder any more; the save file is kept in " +
                             platform::Files::PersistentDataPath() + " from now on.");
    }
    const std::string folder = platform::Files::PersistentDataPath();
    // An empty answer is not pinned, so the next call asks the platform again.
    if (folder.empty()) return folder;
    Prefs::SetString(PrefsPersistentDataPath, folder);
    Prefs::Save();
    return folder;
}

std::string MoxoController::SaveFilePath() {
    const std::string folder = PersistentDataPath();
    // Never the working folder: with no data folder there is no save file.
    return folder.empty() ? std::string() : (fs::path(folder) / securePrefsFilename).string();
}

void MoxoController::SaveProgress() {
    if (!isSecurePrefsLoaded_) return;
    // Raised before Serialize, so what the listeners put into the store now is part of this save.
    onBeforeSaveProgress.Raise();
    auto block = SecurePrefs::Serialize();
    if (!block) return;
    const std::string path = SaveFilePath();
    if (path.empty()) {
        engine::Log::Error("Error while saving data: there is no data folder to keep it in");
        return;
    }
    if (saveFileUnreadable_) {
        std::string why;
        // Moved aside before Write, which uses the same path. If the move fails, the flag stays up
        // and the next save tries it again.
        auto aside = SaveFile::MoveAside(path, &why);
        if (!aside) {
            // Writing now would destroy the only copy of the player's old save.
            engine::Log::Error(
                "Error while saving data: the unreadable save file could not be "
                "kept aside: " +
                why);
            return;
        }
        saveFileUnreadable_ = false;
        if (!aside->empty())
            engine::Log::Warning("The save file that could not be read was kept as " + *aside +
                                 "; a new one is written.");
    }
    // Write gives back a reason on failure and nothing on success.
    if (auto why = SaveFile::Write(path, *block))
        engine::Log::Error("Error while saving data: " + *why);
}

// ---- sessions ----

void MoxoController::CreateSession(bool force) {
    if (!SecurePrefs::IsInitialized()) return;
    // Without force, a session that is already started stands and is not counted twice.
    if (!force && currentSessionState_ == SessionState::Started) return;
    VerboseLog("Session started");
    currentSessionState_ = SessionState::Started;
    // Before the attribution service has launched, the state changes but nothing is counted.
    // OnLauncherProgress makes up for it with its forced call.
    if (AttributionLauncher::IsLaunched) {
        TrackSession();
        TrackRetention();
    }
}

void MoxoController::TrackSession() {
    if (!SecurePrefs::IsInitialized()) return;
    VerboseLog("TrackSession");
    // The count lives in the store and so goes on across runs. An index of 25 sends
    // af_playsession_25, and 26 sends nothing.
    const int32_t index = SecurePrefs::AddInt(PrefsUserSessionIndex, 1);
    if (const char* milestone = SessionMilestone(index))
        AttributionExtension::TrackEvent(milestone);
}

void MoxoController::TrackRetention() {
    if (!SecurePrefs::IsInitialized()) return;
    VerboseLog("TrackRetention");
    // Integer division gives whole days: 2 days and 23 hours is still day 2.
    const int64_t day = TrackerClock::PlayTimeTotal() / TrackerClock::kTicksPerDay;
    // Sends once per day value. With 2 stored and day 3 reached, af_day_3_retained and
    // af_days_retained go out and 3 is stored; later calls on that day return here.
    if (day == SecurePrefs::GetLong(PrefsUserLaunchDay)) return;
    if (const char* milestone = RetentionMilestone(day))
        AttributionExtension::TrackEvent(milestone);
    AttributionExtension::TrackEvent("af_days_retained");
    SecurePrefs::SetLong(PrefsUserLaunchDay, day);
}

void MoxoController::OnApplicationPause(bool paused) {
    if (!paused) {
        OnResume();
        return;
    }
    if (!SecurePrefs::IsInitialized()) return;
    // A pause caused by an advert leaves pausedTime_ alone, so watching one does not count as
    // being away. The progress is saved in either case.
    if (!IsWatchingAd()) {
        if (currentSessionState_ == SessionState::Started) VerboseLog("Session paused");
        pausedTime_ = TrackerClock::Now();
        Tracker::UpdateUserProperties();
    }
    SaveProgress();
}

void MoxoController::OnResume() {
    if (IsWatchingAd()) {
        // The pause was the advert's own.
        AdvertFacade::ClearWatchingAd();
    } else {
        const int64_t active = TrackerClock::CurrentPlayTimeActive();
        // A resume without a recorded pause counts as a long absence.
        const bool longAway =
            !pausedTime_ || TrackerClock::Now() - *pausedTime_ > kSessionTimeoutTicks;
        // Both are needed to close: enough active play and a long enough break. A short session
        // therefore stays open however long the player was away.
        if (active >= kMinSessionTicks && longAway) {
            currentSessionState_ = SessionState::Closed;
            VerboseLog("Session closed: " + std::to_string(active / TrackerClock::kTicksPerSecond) +
                       "s");
        }
    }
    if (currentSessionState_ == SessionState::Started) {
        if (TrackerClock::CurrentPlayTimeActive() >= kMinSessionTicks)
            VerboseLog("Session resumed");
    } else if (currentSessionState_ == SessionState::Closed) {
        // Reached right after the close above too. The state is Closed here, which is what lets
        // the unforced CreateSession through.
        TrackerClock::ForceResetInstantiateTime();
        CreateSession(false);
    }
    // Checked on each resume, so a day that changed during a pause is noticed even when the
    // session goes on. After a new session it finds the day already stored and returns.
    TrackRetention();
}

void MoxoController::OnApplicationFocus(bool focused) {
    // Loss of focus just saves; the session and pausedTime_ are left as they are.
    if (!focused && SecurePrefs::IsInitialized()) SaveProgress();
}

// ---- the frame step ----

void MoxoController::TryToLoadRemoteVars() {
    // Several places call this and the conversion runs in the first one that finds live operations
    // ready; after that the flag stops it.
    if (!LiveOps::IsReady() || hasLoadedRemoteVars_) return;
    VerboseLog("[RemoteConfig] Converting RemoteConfig to RemoteVars");
    // Collects just the ids that live operations supplied, for the publisher's data below.
    std::map<std::string, std::string> received;
    brisvel::RemoteVars::Load([&](const std::string& id, const std::string& current) {
        if (!LiveOps::Has(id)) return current;  // unknown ids keep their value
        // The assignment both records the value and hands it back to Load.
        return received[id] = LiveOps::Get(id, current);
    });
    VerboseLog("[RemoteConfig] onRemoteVarsUpdated");
    onRemoteVarsUpdated.Raise();
    hasLoadedRemoteVars_ = true;  // after the event: its listeners still see false
    platform::sdk::Publisher().SetGlobalAdditionalData(
        {{"remote_config_settings", nlohmann::ordered_json(received)}});
}

void MoxoController::Update() {
    Tracker::FirstFrame();  // the tracker object lives with this one
    // Polled first, so values that arrive in this frame are there for the filter on the next line
    // and for the conversion at the end.
    LiveOps::Poll();
    LiveOps::AssignAnalyticsFilter([this](const std::string& line) { VerboseLog(line); });
    UpdateBanner();
    // Copied under the lock and logged after it is released, so the attribution thread does not
    // wait for the log. A change without a record leaves the network name empty.
    platform::sdk::AttributionRecord seen;
    bool changed = false;
    if (attribution_) {
        std::lock_guard lock(attribution_->mutex);
        if (attribution_->changed) {
            attribution_->changed = false;
            changed = true;
            if (attribution_->record) seen = *attribution_->record;
        }
    }
    if (changed)
        engine::Log::Info("The install's attribution changed (network " + seen.network + ").");
    if (!hasLoadedRemoteVars_) TryToLoadRemoteVars();
}

void MoxoController::UpdateBanner() {
    // No banner is ever shown; the simulation reserves its area as a layout aid.
    const bool reserved = bannerSimulation;
    // Written on every frame, zero included, so turning the simulation off gives the area back on
    // the next frame.
    brisvel::ScreenRect padding{};
    if (reserved) {
        const float widthDp = PxToDp(float(engine::Screen::width()));
        // The banner height comes in dp, at 160 to the inch: at 320 dpi a height of 50 dp becomes
        // 100 pixels.
        const float h = platform::sdk::Mediation().AdaptiveBannerHeight(widthDp) * Dpi() / 160;
        padding = {0, h, 0, -h};
    }
    brisvel::SafeArea::globalSafeAreaPadding = padding;
    // Touched just when its state differs, not on every frame.
    if (auto* backdrop = bannerBackground.Get(); backdrop && backdrop->activeSelf() != reserved)
        backdrop->SetActive(reserved);
}

// ---- settings ----

bool MoxoController::IsMuted() {
    // Without an open store neither mute is on, and IsVibrationEnabled below reports vibration as
    // off.
    return SecurePrefs::IsInitialized() && SecurePrefs::GetBool(PrefsMuteMusic);
}
bool MoxoController::IsSFXMuted() {
    return SecurePrefs::IsInitialized() && SecurePrefs::GetBool(PrefsMuteSFX);
}
bool MoxoController::IsVibrationEnabled() {
    return SecurePrefs::IsInitialized() && SecurePrefs::GetBool(PrefsVibration);
}

void MoxoController::ToggleMuteMusic() {
    // The new state goes into the store and to the audio manager together. The creation sequence
    // reads the stored one to mute again at a later start.
    const bool mute = !SecurePrefs::GetBool(PrefsMuteMusic);
    SecurePrefs::SetBool(PrefsMuteMusic, mute);
    auto* audio = brisvel::AudioManager::Instance();
    if (mute) audio->MuteMusic();
    else audio->UnmuteMusic();
}

void MoxoController::ToggleMuteSFX() {
    const bool mute = !SecurePrefs::GetBool(PrefsMuteSFX);
    SecurePrefs::SetBool(PrefsMuteSFX, mute);
    auto* audio = brisvel::AudioManager::Instance();
    if (mute) audio->MuteSFX();
    else audio->UnmuteSFX();
}

void MoxoController::ToggleVibration() {
    // Nothing has to be applied here: Vibrate and TriggerTaptic read the setting at each call.
    SecurePrefs::SetBool(PrefsVibration, !SecurePrefs::GetBool(PrefsVibration));
}

// ---- the input blocker ----

brisvel::Touchable* MoxoController::InputBlocker() {
    // Searched for once and kept; an empty reference, as after the blocker is destroyed, leads to
    // a new search.
    if (!inputBlocker_) inputBlocker_ = gameObject()->GetComponentInChildren<brisvel::Touchable>();
    return inputBlocker_.Get();
}

engine::GameObject* MoxoController::BlockerObject() {
    // Its touchable's object is what shows and hides; the canvas above it stays.
    if (auto* controller = Instance())
        if (auto* t = controller->InputBlocker()) return t->gameObject();
    if (auto* b = looseBlocker.Get()) return b;
    auto* b = MakeBlocker(nullptr);
    // Starts hidden, because IsInputEnabled also comes through here, and asking must not block the
    // input.
    b->SetActive(false);
    looseBlocker = b;
    return b;
}

// There is no counting: one EnableInput undoes any number of DisableInput calls.
void MoxoController::DisableInput() { BlockerObject()->SetActive(true); }
void MoxoController::EnableInput() { BlockerObject()->SetActive(false); }
bool MoxoController::IsInputEnabled() { return !BlockerObject()->activeSelf(); }

// ---- haptics and sound ----

void MoxoController::TriggerTaptic(float power) {
    // The haptic manager is made near the end of the creation sequence, and until then a call does
    // nothing. Vibrate goes straight to the platform service and does not need it.
    if (!hapticManager_ || !IsVibrationEnabled()) return;
    hapticManager_->Execute(power);
}

void MoxoController::Vibrate() {
    if (IsVibrationEnabled()) platform::sdk::HapticsService().Vibrate();
}

void MoxoController::PlayClickSound() {
    if (!soundClick) return;
    engine::Log::Guarded("The click sound",
                         [this] { brisvel::AudioManager::Instance()->Play(soundClick); });
}

// ---- the device ----

float MoxoController::Dpi() {
    float dpi = 0;
    SDL_Window* window = engine::Display::IsOpen() ? engine::Display::window() : nullptr;
    // Without an open window the first display is used, and so it is when SDL answers with a
    // negative index for failure.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // SDL returns 0 on success. Writing !(dpi > 0) also catches a NaN, so callers that divide by
    // the result get a finite, positive number.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0) ||
        !std::isfinite(dpi))
        dpi = 96;  // what desktops assume when the display does not say
    return dpi;
}

float MoxoController::ScreenSizeInInches(int width, int height, float dpi) {
    // Pixels over dpi give inches per side, and the root gives the diagonal: 1920 by 1080 at 96
    // dpi is 20 by 11.25 inches, about 22.9 across.
    const float w = float(width) / dpi, h = float(height) / dpi;
    return std::sqrt(w * w + h * h);
}

float MoxoController::ScreenSizeInInches() {
    return ScreenSizeInInches(engine::Screen::width(), engine::Screen::height(), Dpi());
}

// Reads the number after the first dash: "API-29 x" gives the three characters "29 ", trimmed to
// 29. No dash, nothing after it, or another character among the three gives 0, so "API-7/x" is 0.
int MoxoController::AndroidAPILevel(const std::string& description) {
    const size_t dash = description.find('-');
    if (dash == std::string::npos) return 0;
    // Three characters at most also keep the number below 1000, well within what stoi can convert.
    std::string digits = description.substr(dash + 1, 3);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.pop_back();
    size_t start = 0;
    while (start < digits.size() && (digits[start] == ' ' || digits[start] == '\t')) ++start;
    digits = digits.substr(start);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

// SDL's names for desktop systems, such as Windows or Linux, have no dash, so the level there is
// 0.
int MoxoController::GetAndroidAPILevel() { return AndroidAPILevel(SDL_GetPlatform()); }

// Six texts are followed by four callbacks of one type, so the compiler does not notice two
// swapped arguments. The order here has to match the callers'. The callbacks are moved into the
// request and the texts copied.
void MoxoController::ShowRateUs(const std::string& urlOrAppId, const std::string& title,
                                const std::string& message, const std::string& rateUs,
                                const std::string& decline, const std::string& remind,
                                std::function<void()> rateCallback,
                                std::function<void()> declineCallback,
                                std::function<void()> remindCallback,
                                std::function<void()> dismissCallback) {
    platform::sdk::RateRequest request;
    request.urlOrAppId = urlOrAppId;
    request.title = title;
    request.message = message;
    request.rateUs = rateUs;
    request.decline = decline;
    request.remind = remind;
    request.onRate = std::move(rateCallback);
    request.onDecline = std::move(declineCallback);
    request.onRemind = std::move(remindCallback);
    request.onDismiss = std::move(dismissCallback);
    platform::sdk::Rating().Show(request);
}

// Clears the run's flags, the recorded steps and the wish to keep the store open. Fields of a
// living controller are not touched, and LiveOps has a reset of its own. With the reference
// dropped, the next blocker needed without a controller is built anew.
void MoxoController::ResetRunState() {
    Run() = RunState{};
    looseBlocker.Reset();
}

}  // namespace moxo
