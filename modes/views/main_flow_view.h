#pragma once
// The level screen of the main levels: the level number, the ink gauge with its star marks, the
// hint button in the layout the remote variables choose, the countdown, the idle nudge and the
// navigation buttons. A completed level shows its stars and goes on to the next.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/base_flow_view.h"

namespace veved {
class ButtonWatchAds;
}

namespace veved::flows {

class MainFlowView : public BaseFlowView {
public:
    static constexpr const char* kTemplate = "Views/main";
    static constexpr float kResultDelay = 1.5f;   // seconds the stars show before the next level
    static constexpr float kIdleNudgeAfter = 10;  // seconds without a touch before the nudge
    static constexpr float kIdleNudgeRepeat = 3;  // seconds between further nudges

    // The analytics user properties were pushed once in this run.
    static inline bool isUserPropertiesInitialized = false;
    // Failed or retried attempts at the current main level.
    static inline int32_t retryCount = 0;
    static void ResetRetryCounter() { retryCount = 0; }

    // Set by the overlay home screen: whether its buttons are showing over the level.
    static inline std::function<bool()> overlayVisible;
    // Set by the overlay home screen: a bonus level to offer at its next show, and its show
    // over the next level.
    static inline std::function<void()> offerBonusLevel;
    static inline std::function<void()> showOverlay;

    int64_t lastHints = -1;  // -1 forces the first refresh
    float playerIdleDuration = 0;
    bool showRateUs = false;
    bool showBossLevel = false;
    int32_t bossLevel = 0;
    float playtime = 0;  // seconds this screen ran unfinished
    std::string freePrizeId;
    bool freeHint = false;  // hints cost nothing below level 6
    bool isFillBonusClaimed = false;
    std::string fillBonusVevedReward;
    bool skipped = false;  // solved by the developer panel

    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> hintQuantityText;
    engine::Ref<engine::GameObject> panelGame;
    engine::Ref<engine::GameObject> buttonHome, buttonRetry;
    // The way out to the shop, the cosmetics and the challenges; the overlay home has its own.
    engine::Ref<engine::GameObject> buttonShop, buttonCosmetic, buttonChallenge;
    engine::Ref<engine::GameObject> panelCoins;
    engine::Ref<engine::GameObject> panelNewMenu;  // where the overlay moves hint and coins
    engine::Ref<engine::GameObject> panelKeys;     // the key strip, with the overlay home screen
    engine::Ref<engine::GameObject> raceTrackInGame, raceFloatingButton;
    engine::Ref<engine::GameObject> panelInk;
    engine::Ref<engine::ui::Image> ink;  // filled by the ink left
    engine::Ref<engine::ui::Text> inkText;
    std::vector<engine::Ref<engine::ui::Image>> inkStars;
    engine::Ref<engine::GameObject> buttonHint;
    engine::Ref<engine::GameObject> buttonHintInventory, buttonHintBuy, buttonHintFree,
        buttonHintVideo;
    engine::Ref<engine::ui::Text> buttonHintPriceText;
    engine::Ref<ButtonWatchAds> buttonHintWatchAds;
    engine::Ref<engine::GameObject> panelTimer;
    engine::Ref<engine::ui::Text> panelTimerText;
    engine::Ref<engine::GameObject> tutorialHandHint;
    engine::Ref<engine::GameObject> panelHintAndSkip;
    engine::Ref<engine::GameObject> panelHintButtonHint;
    engine::Ref<engine::GameObject> panelHintPrice, panelHintQuantity;
    engine::Ref<engine::ui::Text> panelHintPriceText, panelHintQuantityText;
    engine::Ref<engine::GameObject> panelDebug;
    std::vector<engine::Ref<engine::ui::Image>> panelDebugButtons;
    engine::Ref<engine::GameObject> panelResult;
    engine::Ref<engine::ui::Text> resultLevelText;
    std::vector<engine::Ref<engine::ui::Image>> resultStars;

    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;
    void Update() override;

    void ShowHint();
    void SkipLevel();
    void Shop();
    void Cosmetic();
    void Challenge();
    // A skipped level counts as completed with 3 stars.
    void SkipLevelInternal();
    void ApplyStarsToLevel(int32_t stars, float totalPlaytime);
    void NextLevel();
    void ShowRateUs();

    // Developer panel switches.
    void ForceNewUX();
    void ForceLevelVariantA() { ForceLevelVariant("a"); }
    void ForceLevelVariantB() { ForceLevelVariant("b"); }
    void ForceLevelVariantC() { ForceLevelVariant("c"); }

    // The ink gauge's percentage text: the share left, to the nearest whole number (halves to
    // the even one); "0%" for a budget of 0 or below.
    static std::string InkPercent(float budget, float used);
    // The countdown's reading: the seconds left raised to the next whole number.
    static int32_t CountdownSeconds(float remaining);
    // The skip mode of the hint button (remote "skip"/"mode").
    static int32_t SkipMode();

private:
    void ShowHintInternal(int32_t price);
    void RefreshHintButton();
    void RefreshHintAndSkip();
    void UpdateIdleNudge();
    void RevealUnderOverlay();
    void ForceLevelVariant(const char* variant);
    engine::Routine StarsTutorial();
    engine::Routine ResultSequence();

    // ---- the result sequence and what follows it (main_result_sequence.cpp) ----
public:
    // How long the result waits for the level's picture before it goes on without it.
    static constexpr float kThumbnailTimeout = 2;
    engine::Ref<engine::GameObject> buttonNextLevel, buttonRateUs, buttonGacha, buttonGachaBall;
    engine::Ref<engine::GameObject> buttonFreeGlass, buttonFreePencil;
    engine::Ref<engine::ui::Text> buttonFreeGlassPriceText, buttonFreePencilPriceText;
    engine::Ref<engine::ui::Image> buttonFreeGlassImage, buttonFreePencilImage;
    engine::Ref<engine::ui::Text> starsText;
    engine::Ref<engine::GameObject> ribbonCompleted;
    // A burst of little stars per result star; the last one ends the ribbon.
    std::vector<engine::Ref<engine::GameObject>> confetti;
    engine::AudioClipPtr soundStar, soundComplete;
    engine::Ref<engine::GameObject> panelBoss, panelBossWindow, panelBossNoThanks;
    engine::Ref<engine::ui::Text> panelBossRewardText;
    engine::Ref<engine::GameObject> shownFreePrizeButton;
    int32_t shownStars = 0;  // the stars the result panel shows
    bool completeStarsWatched = false;
    bool resultSequenceDone = false;  // the sequence reached its last step
    bool thumbnailSaved = false;
    std::string freePrizeType;  // "glass" or "pencil" while a cosmetic is offered

    void ChooseLevels();
    void ShowBossLevel();
    void PlayBossLevel();
    void RejectBossLevel();
    void GetFreePrize();
    void Gacha() override;
    void GachaBall() override;
    // Builds the result panel's buttons and the boss offer under the view's root, once.
    void BuildResultPanel();

private:
    engine::Routine BossOffer();
    void ChooseFreePrizeButton(bool offered);
};

// Dress the hint button's icon and label as a hint or, in skip mode 2, as a skip.
class HintSkipIcon : public engine::Component {
public:
    engine::Ref<engine::ui::Image> image;
    std::string hint = "Art/UI/Button_hint.svg";
    std::string skip = "Art/UI/Button_skip.svg";
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void Refresh();
};

class HintSkipText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(); }
    void Refresh();
};

// Registers "Views/main".
void RegisterMainViewTemplate();

}  // namespace veved::flows
