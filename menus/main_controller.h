#pragma once
// The controller of the scene "Main", which stays loaded under every level: the home screen's
// start sequence, the classic menu's operations, and the one place that opens screens and
// (re)loads the level. The reloads and the start sequence run as routines on this object, which
// outlives the scenes they reload.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

namespace items {
class Glass;
class Pipe;
}  // namespace items
class PanelEventPromo;

class MainController : public brisvel::SceneSingleton<MainController> {
public:
    // How long a reload waits for the old "Game" to go before it gives up (a never-ending
    // unload must not hang the game behind the fade, nor get a second "Game" beside it).
    static constexpr int kUnloadWaitFrames = 300;
    // The start sequence's bounds: game seconds for the advert mediation, real seconds for the
    // remote variables, and the loading bar's first part.
    static constexpr float kMediationWaitSeconds = 3;
    static constexpr float kRemoteVarsWaitSeconds = 10;
    static constexpr float kPreloaderSeconds = 3;
    static constexpr int32_t kMenuPipeDrops = 40;
    static constexpr float kLastPromoShownAtMake = -10000;

    // Tools and tests that play a level from the launch set this before "Main" loads: every
    // start then plays the current main level at once (reloading one already loaded), with no
    // waits, loading bar or menu. The game itself never sets it.
    static inline bool playAtStart = false;

    // ---- the start sequence ----
    bool firstLaunch = true;
    bool hasShownMainPreloader = false;
    bool isEditMode = false;
    // Hidden for the one render of a level thumbnail; none until the home screen has one.
    engine::Ref<engine::GameObject> backgroundCanvas;
    // The loading bar shown under the first home screen, its fill, and the curve from 0..1 of
    // its first part to the fill (reaching 1 or more at the end).
    engine::Ref<engine::GameObject> mainPreloader;
    engine::Ref<engine::ui::Image> mainPreloaderBarFill;
    std::function<float(float)> mainPreloaderCurve;
    engine::AudioClipPtr bgm;
    // The overlay home screen; none until it exists.
    engine::Ref<engine::GameObject> newMenu;
    bool isFreeSpinAvailable = false;

    // ---- the classic menu ----
    // The menu's canvas and its decorative scene (the pipe pouring into the glass).
    engine::Ref<engine::GameObject> canvas;
    std::vector<engine::Ref<engine::GameObject>> mainObjects;
    engine::Ref<items::Pipe> pipe;
    engine::Ref<items::Glass> glass;
    // Builds the decorative scene into mainObjects, pipe and glass. It is made whenever the
    // menu shows and destroyed whenever it hides: its camera, water and drop pool are the
    // scene-wide ones a level makes too. None: nothing to build (stand-in scenes).
    std::function<void(MainController&)> buildMainObjects;
    engine::Ref<engine::ui::RectTransform> glassAnchor;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelVIP;
    engine::Ref<engine::GameObject> buttonVIPIcon;
    engine::Ref<engine::GameObject> panelVIPLoading;
    engine::Ref<engine::GameObject> panelVIPRetry;
    engine::Ref<engine::ui::Text> buttonFreeSpinFreeText;
    engine::Ref<engine::ui::Text> buttonFreeSpinTimerText;
    std::vector<engine::Ref<PanelEventPromo>> eventPromo;
    double lastUpdateUI = 0;                        // unscaled seconds of the last refresh
    double lastPromoShown = kLastPromoShownAtMake;  // game seconds of the last automatic popup

    static constexpr const char* PrefsFreeSpinDay = "free_spin_day";
    static constexpr const char* PrefsEventIdPopupShown = "event_id_popup_shown";

    // Opens the scene on top behind the fade, with input locked until the screen is covered.
    // Nothing is unloaded; the opened screen uncovers the screen when it starts.
    void LoadScene(const std::string& name) { LoadScene(name, false); }
    void LoadScene(const std::string& name, bool unloadUnusedAssets);
    // Plays the current main level: behind the overlay without a fade, else through LoadScene.
    void LoadGame();
    // Shows or hides the home screen's own interface (the classic menu or the overlay).
    void SetMainUIEnabled(bool enabled);
    // Starts ReloadGameSceneEnumerator on this object.
    void ReloadGameScene(const std::string& levelClass, int64_t level);
    // Reloads "Game" with the level already chosen, forgetting where it was started from, and
    // closes the challenges menu.
    void ReloadGameScene();
    // Unloads "Game" when it is loaded and waits for it to go, frees unused art, hands the level
    // over and loads "Game" on top. Neither fades nor locks input.
    engine::Routine ReloadGameSceneEnumerator(std::string levelClass, int64_t level);
    void ChooseLevels();
    void ChooseChallenges();

    // Runs the start sequence as a routine on this object. A start asked for while one runs
    // waits for it and runs after it (once, however many were asked for): two runs side by
    // side would each load the level or show the menu.
    void StartEnumerator();
    bool IsStarting() const;
    // The sequence itself: the waits, the terms, then the overlay or the classic menu.
    engine::Routine StartSequence();

    // ---- the classic menu's operations (menus/home/home_controls.cpp) ----
    void GotoShop();
    void GotoCosmetic();
    void ShowSettings();
    void ShowRateUs();
    void ShowGDPR();
    void FixGDPRSettings();
    void ClaimFreeSpin();
    void AccessVIP();
    // The member panel and the free-spin button, at most once a second unless forced.
    void UpdateUI(bool force);
    // "12/500": the current main level of the main level count.
    void UpdateLevelText();
    void UpdatePromoVisibility();
    // Opens the first shown event banner's popup by itself, within the promotion's rules.
    void ShowPromoPopupIfAvailable();
    // Re-applies the equipped cosmetics to the home screen and a loaded level; with no home
    // screen, to the level alone.
    static void UpdateObjects();
    void PlayChallengeDontSpill();
    void PlayChallengeFlippyGlass();
    void PlayChallengePrecise();

    // The free spin is due: it was last taken before the server day.
    static bool FreeSpinAvailable();
    // hh:mm:ss of a duration in UTC ticks, the fraction of a second dropped, 0 when negative;
    // the hours take as many digits as they need.
    static std::string CountdownText(int64_t ticks);

    void Start() override;
    void Update() override;

private:
    engine::Routine ReloadKeepingLevel();
    engine::Routine StartRuns();
    engine::Routine RunPreloader();
    engine::Routine FinishStart();
    engine::Routine OpenConsent(bool settings);
    // The overlay home screen's part of the sequence; false when there is none to show.
    bool ShowOverlayHome();
    void MakeMainObjects();
    void DropMainObjects();
    void PlayBgm();
    void InitChallengeLevel(const std::string& levelClass);
    // Starts the level set up by InitChallengeLevel, from the classic home or under the overlay.
    void CoverAndPlay();

    bool starting_ = false;
    bool startPending_ = false;
    bool tosOpened_ = false;
    engine::RoutineId startRoutine_ = 0;
};

// The builder of the scene "Main": the application controller (kept for the run) and this.
void BuildMainScene();

}  // namespace veved
