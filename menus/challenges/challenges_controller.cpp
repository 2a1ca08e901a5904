/*
 * Runs the challenges menu with its tabs for the challenge levels and the single modes. Start
 * fills the panels from the stored progress, builds the grid of level cards and opens the
 * requested tab. A tap or play button checks that the mode may start, stores the level class and
 * level through AppController and GameController, and ends in LoadGame, which swaps the menu for
 * the game under the fade. Progress, coins and badges live in AppController, so the panels are
 * redrawn from there. Deferred callbacks hold a Ref to the menu and check it, as it may be gone
 * when they run.
 */
#include "menus/challenges/challenges_controller.h"

#include <algorithm>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/widgets/tab_group.h"
#include "modes/flow_table.h"
#include "modes/flows/precise_flow.h"
#include "modes/views/challenge_flow_view.h"
#include "platform/sdk/sdk.h"
#include "simulation/game_controller.h"

namespace veved {

using brisvel::Localization;

namespace {

// This and SetText skip an unset reference, so a layout may leave out parts.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

// A mode's best score is kept as the stars of its level 1, so resetting that level also resets the
// score.
int32_t BestScore(const char* levelClass) { return AppController::GetLevelStars(levelClass, 1); }

int64_t LevelCount(const std::string& levelClass) {
    auto* app = AppController::Instance();
    return app ? app->GetLevelCount(levelClass) : 0;
}

}  // namespace

// A mode needs both its flow and its view: "flip" counts as ready only when the table makes a flow
// for it and the template "Views/flip" exists.
bool ChallengesController::IsModeReady(const std::string& levelClass) {
    return flows::FlowTable::MakeFlow(levelClass) != nullptr &&
           engine::Templates::Exists("Views/" + levelClass);
}

bool ChallengesController::Ready(const std::string& levelClass) {
    if (IsModeReady(levelClass)) return true;
    engine::Log::Info("The mode \"" + levelClass + "\" is not in the game yet.");
    return false;
}

void ChallengesController::Start() {
    PanelFade::Hide();
    engine::Ref<ChallengesController> self(this);
    // Subscribed before OpenTab at the end of Start, so a change raised by that first opening
    // reaches the handler and the badges get drawn.
    if (auto* tabs = tabGroup.Get())
        tabs->onTabChanged.Add([self](int32_t i) {
            if (auto* s = self.Get()) s->tabGroup_onTabChanged(i);
        });
    BuildGrid();

    const int32_t flipUnlock = brisvel::RemoteVars::Get<int32_t>("challengeFlippyLevelUnlock");
    SetText(flippyPanelProgressText,
            Localization::GetText("challenge_flip_unlock", {{"0", std::to_string(flipUnlock)}}));
    const bool flippy = AppController::IsChallengeFlippyUnlocked();
    Show(flippyPanelProgress, !flippy);
    Show(flippyPanelUnlocked, flippy);
    SetText(flippyScoreText, brisvel::Extensions::Format(BestScore("flip")));
    const CosmeticGlass& glass = Cosmetics::GetUsedGlass();
    if (auto* img = flippyGlass.Get()) {
        img->sprite = glass.LoadGlassSprite();
        img->color = glass.color;
    }
    if (auto* img = flippyFace.Get()) img->sprite = glass.LoadFaceHappySprite();
    if (auto* img = flippyVeved.Get()) img->color = Cosmetics::GetUsedVeved().color;

    auto* app = AppController::Instance();
    // Without the app controller the mode counts as locked.
    const bool precise = app && app->IsChallengePreciseUnlocked();
    Show(precisePanelLocked, !precise);
    Show(precisePanelUnlocked, precise);
    SetText(precisePanelScoreText, "Best: " + std::to_string(BestScore("precise")) + "/" +
                                       std::to_string(LevelCount("precise")));

    Show(comingDontSpill, !IsModeReady("dont_drop"));
    Show(comingFlippy, !IsModeReady("flip"));
    Show(comingPrecise, !IsModeReady("precise"));

    if (auto* tabs = tabGroup.Get()) tabs->OpenTab(tabTarget);
    // The requested tab is used once; the next opening starts at tab 0 unless another is asked
    // for.
    tabTarget = 0;
}

// Makes the cards in level order and counts the completed levels on the way. The grid grows past
// kMaxCardsBeforeExtended only with a flip score of at least 10 and at least 12 completed levels.
void ChallengesController::BuildGrid() {
    auto* app = AppController::Instance();
    auto* content = challengeContent.Get();
    const int64_t total = app ? app->TotalChallengeLevels() : 0;
    const int32_t flip = BestScore("flip");
    int64_t done = 0;
    bool extended = false;
    for (int64_t n = 1; n <= total; ++n) {
        if (AppController::IsChallengeLevelCompleted(n)) ++done;
        // Worked out again for each card, since done covers only the levels up to n: with a flip
        // score of 10, it turns true at the twelfth completed level met. The count comes before
        // the break, so it includes level n.
        extended = flip > 9 && done > 11;
        if (!extended && n > kMaxCardsBeforeExtended) break;
        auto* card = content ? engine::Templates::Instantiate(challengeItem, content) : nullptr;
        auto* item = card ? card->GetComponent<ChallengesItem>() : nullptr;
        // A card that cannot be made is passed over, but its level has already been counted, so
        // the progress bar stays right.
        if (!item) continue;
        card->SetActive(true);
        using S = ChallengesItem::State;
        // The first test that holds wins, so the order matters: a level that is both failed and
        // unlocked shows as failed and offers the ad, not the purchase.
        const S state = AppController::IsChallengeLevelCompleted(n)  ? S::Completed
                        : AppController::IsChallengeLevelFailed(n)   ? S::Failed
                        : AppController::IsChallengeLevelPlayable(n) ? S::Playable
                        : AppController::IsChallengeLevelUnlocked(n) ? S::Unlocked
                                                                     : S::Locked;
        // The required level and the price grow in step with the number: card 3 asks three times
        // the base of each.
        item->Init(int32_t(n), AppController::ChallengeLevelMinLevel * n, state,
                   AppController::ChallengeLevelBasePrice * n);
        engine::Ref<ChallengesController> self(this);
        // Completed and locked cards get no handler, so a tap on them does nothing.
        if (state == S::Unlocked || state == S::Playable || state == S::Failed)
            item->onTap = [self](ChallengesItem& i) {
                if (auto* s = self.Get()) s->OnItemTapped(i);
            };
        items.emplace_back(item);
    }
    Show(challengePanelProgress, !extended);
    // Flip score and completed levels count alike: a score of 4 with 6 levels done is 10 out of
    // kProgressTarget. The bar stops at full.
    if (auto* fill = challengePanelProgressFill.Get())
        fill->fillAmount = std::min(float(flip + done) / kProgressTarget, 1.0f);
}

// What a tap does depends on the card's state: a failed level is retried after a rewarded ad, a
// playable one starts at once, an unlocked one is bought with coins.
void ChallengesController::OnItemTapped(ChallengesItem& item) {
    using S = ChallengesItem::State;
    const int32_t n = item.level;
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<ChallengesController> self(this);
    switch (item.CurrentState) {
        case S::Failed: {
            AdvertPlacementArgs args;
            args.level = n;
            app->ShowRewardedAd(
                "ChallengesController",
                [self, n]() -> std::optional<platform::sdk::RewardRecord> {
                    flows::ChallengeFlowView::ResetLives(true);
                    GameController::SetGameInfo("challenge", n);
                    if (auto* s = self.Get()) s->LoadGame();
                    return std::nullopt;
                },
                args);
            break;
        }
        case S::Playable:
            flows::ChallengeFlowView::ResetLives(false);
            GameController::SetGameInfo("challenge", n);
            LoadGame();
            break;
        case S::Unlocked: {
            const int64_t price = item.price;
            // Exactly the price is enough: 500 coins buy a card of 500, while 499 leave everything
            // unchanged.
            if (app->Coins() < price) break;
            app->AddCoins(-price, "challenge");
            AppController::MarkChallengeLevelPlayable(n);
            platform::sdk::VirtualPurchase purchase;
            purchase.name = "challenge";
            purchase.spent = {"", {{"coin", "coin", int32_t(price)}}};
            purchase.location = "General";
            platform::sdk::Publisher().Purchase(purchase);
            // Buying does not start the level. The card is redrawn as playable, and that state's
            // case starts it.
            item.Init(n, AppController::ChallengeLevelMinLevel * n, S::Playable, price);
            break;
        }
        default:
            break;
    }
}

void ChallengesController::tabGroup_onTabChanged(int32_t index) {
    switch (index) {
        case TabChallenge:
            AppController::RemoveChallengeLevelTabBadge();
            break;
        case TabDontSpill:
            AppController::RemoveChallengeTabBadge("dont_drop");
            // A part's lock follows its first level: 1, 11 and 16 stand for parts 1, 2 and 3.
            Show(dontSpillPanelLockedPart1, !AppController::IsChallengeDontSpillLevelUnlocked(1));
            Show(dontSpillPanelLockedPart2, !AppController::IsChallengeDontSpillLevelUnlocked(11));
            Show(dontSpillPanelLockedPart3, !AppController::IsChallengeDontSpillLevelUnlocked(16));
            break;
        case TabFlippy:
            AppController::RemoveChallengeTabBadge("flip");
            break;
        case TabPrecise:
            AppController::RemoveChallengeTabBadge("precise");
            break;
        default:
            break;
    }
    // Comes after the switch, so the badge just removed disappears with this redraw.
    UpdateBadges();
}

void ChallengesController::UpdateBadges() {
    Show(badgeChallenge, AppController::IsChallengeLevelTabBadgeEnabled());
    Show(badgeDontSpill, AppController::IsChallengeTabBadgeEnabled("dont_drop"));
    Show(badgeFlippy, AppController::IsChallengeTabBadgeEnabled("flip"));
    Show(badgePrecise, AppController::IsChallengeTabBadgeEnabled("precise"));
    Show(dontSpillBadgePart1, AppController::IsDontSpillBadgeEnabled(1));
    Show(dontSpillBadgePart2, AppController::IsDontSpillBadgeEnabled(2));
    Show(dontSpillBadgePart3, AppController::IsDontSpillBadgeEnabled(3));
}

void ChallengesController::InitLevel(const std::string& levelClass) {
    // A stored level past the end goes back to 1: with 15 levels, 16 becomes 1 while 15 stays. The
    // level is then read again, so SetGameInfo gets the corrected one.
    if (AppController::GetLevelCurrent(levelClass) > LevelCount(levelClass))
        AppController::ChooseLevel(levelClass, 1);
    GameController::SetGameInfo(levelClass, AppController::GetLevelCurrent(levelClass));
}

void ChallengesController::PlayDontSpill(int64_t level, int64_t part) {
    // Both refusals come before the badge is removed, so a tap on a locked or unready part keeps
    // its badge.
    if (!AppController::IsChallengeDontSpillLevelUnlocked(level)) return;
    if (!Ready("dont_drop")) return;
    AppController::RemoveDontSpillBadge(part);
    UpdateBadges();
    AppController::ChooseLevel("dont_drop", level);
    GameController::SetGameInfo("dont_drop", level);
    LoadGame();
}

// Takes a text key for the title, not the text itself. The action runs only on "ok"; if no alert
// can be made, nothing happens and the stored progress stays.
void ChallengesController::AskReset(const char* title, std::function<void()> onOk) {
    if (auto* alert = PopupAlert::Create(Localization::GetText(title),
                                         Localization::GetText("challenge_reset_confirm"))) {
        alert->AddAction(Localization::GetText("cancel"), [] {});
        alert->AddAction(Localization::GetText("ok"), std::move(onOk));
        alert->Show();
    }
}

void ChallengesController::PlayDontDropMe() {
    if (!Ready("dont_drop")) return;
    const int64_t last = LevelCount("dont_drop");
    engine::Ref<ChallengesController> self(this);
    auto play = [self] {
        if (auto* s = self.Get()) {
            s->InitLevel("dont_drop");
            s->LoadGame();
        }
    };
    // Asks only when the last level has a star and is also the current one or passed: with 15
    // levels, a player back on level 4 goes straight on. After "ok" level 1 is current, so the
    // question does not return at the next start.
    if (last > 0 && AppController::GetLevelStars("dont_drop", last) > 0 &&
        AppController::GetLevelCurrent("dont_drop") >= last)
        return AskReset("dont_drop_title", [play, last] {
            AppController::ResetLevel("dont_drop", last);
            AppController::ChooseLevel("dont_drop", 1);
            play();
        });
    play();
}

// Has no reset question: it goes on from the stored level, or from 1 when that lies past the end.
void ChallengesController::PlayFlippyGlass() {
    if (!Ready("flip")) return;
    InitLevel("flip");
    LoadGame();
}

void ChallengesController::PlayTurnMeOn() {
    if (!Ready("turn_on")) return;
    InitLevel("turn_on");
    LoadGame();
}

void ChallengesController::PlayPrecise() {
    if (!Ready("precise")) return;
    engine::Ref<ChallengesController> self(this);
    // A Precise run starts over from its first stage with every life.
    auto play = [self] {
        if (auto* s = self.Get()) {
            flows::PreciseFlow::ResetProgress();
            AppController::ChooseLevel("precise", 1);
            s->InitLevel("precise");
            s->LoadGame();
        }
    };
    // The score counts stages against the level count: a best of 4 out of 10 starts at once, 10
    // out of 10 asks first. Agreeing resets level 1, where the score is kept.
    if (BestScore("precise") < LevelCount("precise")) return play();
    AskReset("precise_title", [play] {
        AppController::ResetLevel("precise", 1);
        play();
    });
}

void ChallengesController::LoadGame() {
    PanelFade::Show([] {
        SceneSteps& steps = Steps();
        if (steps.isLoaded(scenes::kChallenges)) steps.unload(scenes::kChallenges);
        if (auto* home = MainController::Instance()) home->ReloadGameScene();
        // Written after the reload call, so a value set during that call does not replace it.
        GameController::previousScene = scenes::kChallenges;
    });
}

void ChallengesController::Home() {
    Steps().disableInput();
    PanelFade::Show([] {
        SceneSteps& steps = Steps();
        steps.enableInput();
        if (steps.isLoaded(scenes::kChallenges)) steps.unload(scenes::kChallenges);
        auto* home = MainController::Instance();
        // With the game still loaded under the menu, lifting the fade is enough. Otherwise a
        // player who came from the game gets it loaded again, and others go to the home screen.
        // Without a home controller nothing would follow, so the fade is lifted to keep the screen
        // from staying covered.
        if (steps.isLoaded(scenes::kGame)) PanelFade::Hide();
        else if (previousScene == scenes::kGame && home) home->LoadGame();
        else if (home) home->StartEnumerator();
        else PanelFade::Hide();
    });
}

void ChallengesController::Update() {
    // A popup over the menu (a challenge's presentation, an alert) takes the back key itself.
    const bool popup = Steps().isLoaded(scenes::kTutorialChallenges) ||
                       Steps().isLoaded(scenes::kDontSpillPart2Unlocked) ||
                       engine::FindFirst<PopupAlert>() != nullptr;
    if (engine::Input::GetBackUp() && !popup) Home();
}

}  // namespace veved
