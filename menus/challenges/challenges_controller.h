#pragma once
// The challenges menu "Challenges", over the home screen or a level: the grid of challenge
// levels bought with coins and unlocked by main progress, the Roz'u Dovaz parts, Rezudi Riruv
// and Precise, each in a tab with its badge. It starts levels of every challenge class and goes
// back where it was opened from. A mode's starter shows "coming" until that mode is in the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"
#include "menus/challenges/challenges_item.h"

namespace veved {

class TabGroup;

class ChallengesController : public brisvel::SceneSingleton<ChallengesController> {
public:
    enum Tab : int32_t { TabChallenge = 0, TabDontSpill = 1, TabFlippy = 2, TabPrecise = 3 };
    static constexpr int32_t kMaxCardsBeforeExtended = 12;
    static constexpr float kProgressTarget = 22;  // flip score and challenges done, together

    // Written by the openers before the load.
    static inline int32_t tabTarget = 0;      // the tab the next opening shows
    static inline std::string previousScene;  // where Home goes: "Main" or "Game"

    // Whether a challenge mode can be played: its rules and its screen are in the game.
    static bool IsModeReady(const std::string& levelClass);

    engine::Ref<TabGroup> tabGroup;
    engine::Ref<engine::GameObject> badgeChallenge, badgeDontSpill, badgeFlippy, badgePrecise;
    engine::Ref<engine::GameObject> challengeContent;
    std::string challengeItem = ChallengesItem::kTemplate;
    engine::Ref<engine::GameObject> challengePanelProgress;
    engine::Ref<engine::ui::Image> challengePanelProgressFill;
    engine::Ref<engine::GameObject> dontSpillPanelLockedPart1, dontSpillPanelLockedPart2,
        dontSpillPanelLockedPart3;
    engine::Ref<engine::GameObject> dontSpillBadgePart1, dontSpillBadgePart2, dontSpillBadgePart3;
    engine::Ref<engine::GameObject> flippyPanelProgress, flippyPanelUnlocked;
    engine::Ref<engine::ui::Text> flippyPanelProgressText, flippyScoreText;
    engine::Ref<engine::ui::Image> flippyGlass, flippyFace, flippyVeved;
    engine::Ref<engine::GameObject> precisePanelLocked, precisePanelUnlocked;
    engine::Ref<engine::ui::Text> precisePanelScoreText;
    // The "coming" cover of each mode's starter, shown while the mode is not in the game.
    engine::Ref<engine::GameObject> comingDontSpill, comingFlippy, comingPrecise;

    // The cards of the grid, in level order.
    std::vector<engine::Ref<ChallengesItem>> items;

    void Start() override;
    void Update() override;

    void tabGroup_onTabChanged(int32_t index);
    void UpdateBadges();
    void PlayDontSpillPart1() { PlayDontSpill(1, 1); }
    void PlayDontSpillPart2() { PlayDontSpill(11, 2); }
    void PlayDontSpillPart3() { PlayDontSpill(16, 3); }
    void PlayDontSpill(int64_t level, int64_t part);
    void PlayDontDropMe();
    void PlayFlippyGlass();
    void PlayPrecise();
    void PlayTurnMeOn();
    void InitLevel(const std::string& levelClass);
    void LoadGame();
    void Home();
    // What a tap on a card does, by its state at the time of the tap.
    void OnItemTapped(ChallengesItem& item);

private:
    void BuildGrid();
    // False, with one log line, while the mode is not in the game.
    bool Ready(const std::string& levelClass);
    void AskReset(const char* title, std::function<void()> onOk);
};

// Registers "Challenges" and the card template.
void RegisterChallengesScene();
// Registers "TutorialChallenges", "DontSpillPart2Unlocked" and "DontSpillBrowser".
void RegisterChallengeTutorialScenes();

}  // namespace veved
