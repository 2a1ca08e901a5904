#pragma once
// The race against four simulated opponents: offered once on a main level's result, won by
// beating "raceLevelCount" main levels for the first time before the opponents, whose counts
// are a fixed function of the time since the offer. The controller lives in "Main", owns the
// record and the race keys of the store, and the join, progress, win and lose panels.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

class RaceTrack;

class RaceController : public brisvel::SceneSingleton<RaceController> {
public:
    static constexpr int MaxPlayer = 5;
    static constexpr const char* PrefsRaceId = "race_id";
    static constexpr const char* PrefsRaceStartTimestamp = "race_start";
    static constexpr const char* PrefsRaceHasOffered = "race_has_offered";
    static constexpr const char* PrefsRaceData = "race_data";
    static constexpr const char* PrefsRaceResult = "race_result";

    // Index 0 is the player, 1 to 4 the opponents.
    struct Data {
        std::vector<int32_t> playerDurations;
        std::vector<int32_t> playerLevels;
        std::vector<int32_t> playerStartingLevels;
    };
    // Every race starts from the same table.
    static Data NewData();
    // One compact object, keys in field order.
    static std::string ToJson(const Data& data);
    // None, with the reason, unless the text is an object holding the three arrays of five
    // whole numbers.
    static std::optional<Data> ParseData(const std::string& text, std::string* error);

    // The record of the running race; none when no race runs.
    std::optional<Data> data;
    float lastProgressUpdated = 0;
    bool isRealtimeUpdateEnabled = false;
    int32_t currentRewardCoins = 0;
    bool manualResultHide = false;
    std::function<void()> panelJoinCallback;

    engine::Ref<engine::GameObject> panelJoin, panelJoinNoThanks;
    engine::Ref<engine::ui::Text> panelJoinDescriptionText;
    engine::Ref<engine::GameObject> panelProgress, panelProgressWindow;
    engine::Ref<engine::ui::Text> panelProgressDescriptionText;
    std::vector<engine::Ref<RaceTrack>> panelProgressRaceTracks;
    engine::Ref<engine::GameObject> panelWin, panelWinHeader, panelWinRewardCosmetic,
        panelWinRewardCoins, panelWinDoubleButton, panelWinClaimButton;
    engine::Ref<engine::ui::Image> panelWinIcon, panelLoseIcon;
    engine::Ref<engine::ui::Text> panelWinRewardCoinsText, panelWinDoubleButtonCoinsText;
    engine::Ref<engine::GameObject> panelLose;
    engine::AudioClipPtr sfxConfetti;
    std::vector<std::string> iconSprites;  // place pictures, entry place - 1

    // ---- state ----
    static int64_t CurrentTimestamp();
    static int64_t StartTimestamp();
    // Seconds left, never below 0; 0 with no start stored.
    static int64_t TimeLeft();
    static bool HasOffered();
    static bool HasJoined();
    static bool HasBeenSetup();
    static bool HasResult();
    static int32_t Result();
    static int32_t RaceId();
    // The current level counts of the record; none without one.
    const std::vector<int32_t>* PlayerLevels() const {
        return data ? &data->playerLevels : nullptr;
    }
    // "Beat {0} levels to finish the race in 1st Place" with the goal.
    static std::string JoinText();
    static int32_t LevelCount();

    // ---- operations ----
    void SetupRace();
    void ShowPanelJoin(std::function<void()> callback);
    void Join();
    void DeclineJoin();
    void ClearRaceData();
    void OnBeforeSaveProgress();
    void UpdatePlayersProgress();
    int32_t GetCurrentRank() const;
    void IncrementMainPlayerLevel();
    void ProcessResult();
    void SetRealtimeUpdateEnabled(bool enabled);
    void ShowPanelProgress();
    void ClosePanelProgress();
    void ShowPanelResultImmediately(bool manualResultHide);
    int32_t ClaimReward();
    void ButtonClaim_OnClick();
    void ButtonClaimDouble_OnClick();
    void ClosePanelResultWithFade();
    void ClosePanelResultWithFadeWithDelay(float seconds);
    // The win or lose panel is up.
    bool IsResultShown() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CloseJoinPanel();
    engine::Routine JoinNoThanksLater();
    engine::Routine WinSequence();
    engine::Routine CloseLater(float seconds);
    engine::Event<>::Id saveListener_ = 0;
    bool listening_ = false;
};

// Makes the race's object with its panels in the current scene ("Main").
RaceController* BuildRaceController();
// The race step of a first main completion, put into the application controller.
void InstallRaceStep();

}  // namespace veved
