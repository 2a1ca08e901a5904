/*
 * Runs a challenge level from its hearts to the coins of a win and back to the challenge list, and
 * builds the screen for it. Retry spends a heart or offers more for an advert. ShowHint takes a
 * hint from the wallet or, if that is empty, from an advert, and UpdateButtonHint keeps the button
 * in step with the wallet. A win is saved at once in ResultSequence, but its coins are paid when
 * Continue is pressed, after which AfterPayment leads to BackToChallenge. The hearts are static,
 * and larger screen changes happen under PanelFade.
 */
#include "modes/views/challenge_flow_view.h"

#include "app/app_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/tutorial_challenges_controller.h"
#include "menus/widgets/button_watch_ads.h"
#include "modes/flows/boss_flow.h"
#include "modes/views/main_flow_view.h"
#include "services/attribution_extension.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using brisvel::SecurePrefs;

namespace {

constexpr const char* kPreciseTutorial = "tutorial_challenge_precise";

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

void OkAlert(const char* title, const char* message) {
    if (auto* box =
            PopupAlert::Create(Localization::GetText(title), Localization::GetText(message)))
        box->AddAction(Localization::GetText("ok"), nullptr)->Show();
}

}  // namespace

// A retry starts with the number of hearts an advert gives, a fresh start with the free number.
// Both reset the attempt count.
void ChallengeFlowView::ResetLives(bool isRetrying) {
    lives.maxLives = lives.life = isRetrying ? RVAttempt : FreeAttempt;
    lives.retryCount = 0;
}

// Uses the same constant that WatchRetryRewardedVideo grants, so the promise and the refill agree.
// The tags are rich text that makes the number large and bold.
std::string ChallengeFlowView::ReviveText() {
    return "Get <size=90><b>" + std::to_string(RVAttempt) + "</b></size> more attempts?";
}

void ChallengeFlowView::Start() {
    const int64_t level = Level();
    rewardCoins = AppController::CalculateChallengeLevelReward(level);
    SetShown(panelRetryRV, false);
    SetText(panelResultRewardText, brisvel::Extensions::Format(rewardCoins));
    SetText(levelText, std::to_string(level));
    // The game controller keeps this callback and may call it after the view is gone, so it holds
    // a Ref and checks it.
    engine::Ref<ChallengeFlowView> self(this);
    if (auto* gc = GameController::Instance())
        gc->customFailedRetry = [self] {
            if (auto* v = self.Get()) v->Retry();
        };
    DrawHearts();
    // The level counts as failed from the moment it opens, so leaving halfway needs no handling of
    // its own. A win is recorded later by CompleteLevel.
    if (SecurePrefs::IsInitialized()) AppController::MarkChallengeLevelFailed(level);
    UpdateButtonHint();
}

void ChallengeFlowView::Update() {
    UpdateCountdown();
    UpdateButtonHint();
}

// Called on each frame, so the costlier steps run only on a change. Without an app the count is 0
// and the button shows its advert face.
void ChallengeFlowView::UpdateButtonHint() {
    const int64_t hints = AppController::Instance() ? AppController::Hints() : 0;
    SetShown(buttonHintInventory, hints > 0);
    SetShown(buttonHintVideo, !IsShown(buttonHintInventory));
    // Refresh runs only when the face flips. When the last hint is spent, the count goes from 1 to
    // 0, the stock badge hides, forceEnabled turns false and the button is refreshed once.
    if (auto* w = buttonHintWatchAds.Get(); w && w->forceEnabled != IsShown(buttonHintInventory)) {
        w->forceEnabled = IsShown(buttonHintInventory);
        w->Refresh();
    }
    // Comparing with the last count avoids building a new string on frames where nothing changed.
    if (hints != lastHints) {
        SetText(buttonHintQuantityText, std::to_string(hints));
        lastHints = hints;
    }
}

// The checks come before any payment, so a hint that cannot be shown costs neither a hint nor an
// advert.
void ChallengeFlowView::ShowHint() {
    auto* dc = DrawController::Instance();
    // A hint already on screen ends here with an alert, unless SkipMode is 2, in which case
    // another one may be taken.
    if (dc && dc->IsHintShown() && MainFlowView::SkipMode() != 2) return OkAlert("hint", "no_hint");
    auto* level = LevelController::Instance();
    if (!level || !level->Metadata()) return OkAlert("error", "unknown_error");
    auto* app = AppController::Instance();
    if (!app) return;
    // The wallet goes first: with a count of 1 or more, one hint is taken and shown at once, and
    // the advert below is not reached.
    if (AppController::Hints() >= 1) {
        app->AddHints(
            -1, "challenge", "Hint",
            {{"mission_type", "Challenge"}, {"mission_name", "Challenge"}, {"level_num", Level()}});
        // The price is 0 here and after an advert, as neither way charges for the hint at this
        // point.
        return ShowHintInternal(0);
    }
    engine::Ref<ChallengeFlowView> self(this);
    app->ShowRewardedAd("ChallengeFlowView.ShowHint",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            if (auto* v = self.Get()) v->ShowHintInternal(0);
                            // Counted even if the view has gone by then, as the advert was watched
                            // all the same.
                            if (SecurePrefs::IsInitialized())
                                SecurePrefs::AddLong("tracker_hint_watch", 1);
                            platform::sdk::RewardRecord reward = SpentHintProduct();
                            reward.name = "hint";
                            return reward;
                        });
}

// Shared by the wallet and the advert, so both ways log the use before the hint is drawn.
void ChallengeFlowView::ShowHintInternal(int32_t price) {
    LogHintEvent(price);
    if (auto* dc = DrawController::Instance()) dc->Hint();
}

void ChallengeFlowView::LogHintEvent(int32_t price) {
    moxo::Tracker::Log("player.useHint",
                       {moxo::Tracker::PayloadBasic(), AppController::PayloadHint(price)});
    moxo::AttributionExtension::TrackHintUsage();
}

void ChallengeFlowView::Retry() {
    if (SpendHeart()) return BaseFlowView::Retry();
    // Every time the hearts run out: this mode has no game-over panel.
    StartRoutine(ReviveOffer());
    // Not reached after a restart, which has returned above.
    HideFirstHeart();
}

engine::Routine ChallengeFlowView::ReviveOffer() {
    forceHideTimer = true;
    SetText(panelRetryRVText, ReviveText());
    // Hidden and shrunk to nothing before the panel appears, so the way to refuse is not there at
    // first. RevealGiveUp brings it in at the end.
    if (auto* b = panelRetryRVGiveUp.Get()) {
        b->SetActive(false);
        b->SetLocalScale({0, 0});
    }
    engine::Ref<ChallengeFlowView> self(this);
    // The panel is switched on in the fade's callback, and the fade is lifted even if the view has
    // gone, so the screen does not stay covered.
    PanelFade::Show([self] {
        if (auto* v = self.Get()) SetShown(v->panelRetryRV, true);
        PanelFade::Hide();
    });
    while (!IsShown(panelRetryRV)) co_await engine::Wait::NextFrame();
    // Reached once the panel is really on, so the time before the give-up button counts from then
    // and not from the start of the fade.
    co_await RevealGiveUp();
}

void ChallengeFlowView::WatchRetryRewardedVideo() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<ChallengeFlowView> self(this);
    app->ShowRewardedAd("ChallengeFlowView.WatchRetryRewardedVideo",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            lives.maxLives = RVAttempt;
                            // One more than the maximum, since the Retry below spends a heart
                            // straight away and should leave the full RVAttempt. No flag limits
                            // this, so the offer can be taken again the next time the hearts run
                            // out.
                            lives.life = RVAttempt + 1;
                            if (auto* v = self.Get()) v->Retry();
                            return std::nullopt;
                        });
}

void ChallengeFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

engine::Routine ChallengeFlowView::ResultSequence() {
    Steps().disableInput();
    // Read before CompleteLevel, so saving the progress cannot change which level is meant.
    const int64_t level = Level();
    if (auto* app = AppController::Instance()) {
        app->CompleteLevel(GameController::selectedGameClass, level, 1, 0);
        // Comes after CompleteLevel and before the unlock check, so that the check sees states
        // that include this win.
        app->UpdateChallengeLevelStates();
        // The stored flag lets this happen once: the first win that finds the precise challenges
        // unlocked sets it, and later wins skip the block. The tutorial itself waits for
        // BackToChallenge, which reads shouldShowPreciseTutorial.
        if (app->IsChallengePreciseUnlocked() && !SecurePrefs::GetBool(kPreciseTutorial)) {
            shouldShowPreciseTutorial = true;
            SecurePrefs::SetBool(kPreciseTutorial, true);
            AppController::EnableChallengeTabBadge("precise");
        }
    }
    // Reports the full reward although the coins are not paid until Continue. With retryCount at
    // 2, the win is reported as attempt 3.
    ReportMission(platform::sdk::MissionStep::Completed, "Challenge", std::string("Challenge"),
                  lives.retryCount + 1, 1, LevelCompleteReward(rewardCoins));
    co_await engine::Wait::For(kResultDelay);
    engine::Ref<ChallengeFlowView> self(this);
    PanelFade::Show([self] {
        // Done before the view is looked up, so input returns even if the view has gone.
        Steps().enableInput();
        if (auto* v = self.Get()) {
            SetShown(v->panelGame, false);
            SetShown(v->panelResult, true);
            if (v->soundComplete)
                if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(v->soundComplete);
        }
        PanelFade::Hide();
    });
}

void ChallengeFlowView::Continue() {
    if (auto* app = AppController::Instance()) app->UpdateOAPlayerData();
    // The coins are paid before the screen is left, and AfterPayment then takes over.
    StartRoutine(PayCoins(rewardCoins, "challenge_reward"));
}

void ChallengeFlowView::AfterPayment() { BackToChallenge(); }

void ChallengeFlowView::BackToChallenge() {
    Steps().disableInput();
    // Copied to a local because the callback may outlive this view, whose scene it unloads. For
    // the same reason it does not capture this.
    const bool precise = shouldShowPreciseTutorial;
    PanelFade::Show([precise] {
        SceneSteps& steps = Steps();
        steps.enableInput();
        steps.clearSpawnedObjects();
        // Checked first, so the game scene is unloaded only if it is loaded.
        if (steps.isLoaded(scenes::kGame)) steps.unload(scenes::kGame);
        steps.load(scenes::kChallenges);
        auto* app = AppController::Instance();
        // At most one of the two tutorials is started, and the precise one has priority.
        if (precise) {
            // Set before the scene is loaded, so the controller finds its type when it starts.
            TutorialChallengesController::challengeType =
                TutorialChallengesController::ChallengeType::Precise;
            steps.load(scenes::kTutorialChallenges);
        } else if (app) {
            app->AttemptToShowChallengeUnlockedTutorial(app->HighestLevel(), [] {});
        }
    });
}

// ---- the template ----

namespace {

void BuildChallengeView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    // Created first, because the shared builders and the buttons need it to bind to.
    auto* view = root.AddComponent<ChallengeFlowView>();
    auto* game = BuildLivesGame(root, view, [](LivesFlowView& v) { v.ButtonRetry_OnClick(); });
    view->panelGame = game->gameObject();
    kit::Label(kit::Place("ChallengeTitle", game, kit::anchor::kTop, {0, -24}, {300, 34}),
               style::kCaption, Localization::GetText("challenges"));

    // One hint button with two faces: from the wallet with its count, or for an advert.
    auto* hint =
        kit::Button("ButtonHint", game, kit::anchor::kBottomRight, {-65, 75},
                    style::Icon("Art/UI/Button_hint.svg"), view, &ChallengeFlowView::ShowHint);
    // Sits on the hint button itself. UpdateButtonHint switches its forceEnabled on while the
    // wallet has hints.
    auto* watch = hint->gameObject()->AddComponent<ButtonWatchAds>();
    watch->button = hint;
    view->buttonHintWatchAds = watch;
    // Both badges get the same corner and size, as UpdateButtonHint shows one at a time. They let
    // clicks through to the button under them.
    auto badge = [&](const char* name, engine::Color color) {
        auto* rt = kit::Place(name, hint, kit::anchor::kTopRight, {-18, -6}, {62, 32});
        kit::Panel(rt, style::art::kPanel, color)->raycastTarget = false;
        return rt;
    };
    auto* stock = badge("Inventory", style::palette::kPlain);
    view->buttonHintInventory = stock->gameObject();
    view->buttonHintQuantityText = kit::Label(kit::Fill("Text", stock, 3), style::kCaption);
    auto* video = badge("Video", style::palette::kCancel);
    kit::Label(kit::Fill("Text", video, 3), style::kCaption, "AD");
    view->buttonHintVideo = video->gameObject();

    BuildReviveOffer(root, view, [](LivesFlowView& v) {
        // The cast holds because the view handed to BuildReviveOffer is the ChallengeFlowView
        // added above.
        static_cast<ChallengeFlowView&>(v).WatchRetryRewardedVideo();
    });

    // The win: the level's coins and Continue.
    auto* cover = kit::Fill("PanelResult", root);
    kit::Panel(cover, "", style::palette::kDim);
    view->panelResult = cover->gameObject();
    auto* w = kit::Place("Window", cover, {430, 330});
    kit::Panel(w, style::art::kPanel);
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {380, 50}), style::kPopupTitle,
               Localization::GetText("level_complete"));
    kit::Picture(kit::Place("Star", w, kit::anchor::kTop, {0, -120}, {80, 80}),
                 "Art/UI/Star_filled.svg");
    kit::Picture(kit::Place("Coin", w, kit::anchor::kTop, {-70, -195}, {48, 48}),
                 "Art/UI/Coin.svg");
    view->panelResultRewardText = kit::Label(
        kit::Place("RewardText", w, kit::anchor::kTop, {25, -195}, {160, 48}), style::kTitle);
    auto* next = kit::Button("ButtonContinue", w, kit::anchor::kBottom, {0, 50},
                             style::kConfirmButton, view, &ChallengeFlowView::Continue);
    if (auto* c = kit::CaptionOf(next)) c->text = Localization::GetText("claim");
    // Starts hidden, and ResultSequence shows it behind the fade.
    cover->gameObject()->SetActive(false);
    // Loaded while the screen is built, so the win does not wait for it. ResultSequence checks the
    // clip before playing it.
    view->soundComplete = engine::Audio::LoadClip("complete");
}

}  // namespace

// Has to run before a view is created under kTemplate.
void RegisterChallengeViewTemplate() {
    engine::Templates::Register(ChallengeFlowView::kTemplate, BuildChallengeView);
}

}  // namespace veved::flows
