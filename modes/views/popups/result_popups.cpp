/*
 * Builds six popup scenes in code and runs each from its opening animation to its unload. A
 * builder near the end lays out the dimmed screen and window and hands the parts to the
 * controller's fields, and the controller's Start then plays the opening from those fields.
 * Buttons, and the back key in three of the popups, call controller methods, and the closing ones
 * unload the scene by the name it was registered under. An advert's callback can run after its
 * popup has gone, so it holds a Ref to the controller and checks it before touching the popup.
 */
#include "modes/views/popups/result_popups.h"

#include <concepts>
#include <utility>

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "services/moxo_controller.h"

namespace veved::popups {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::SecurePrefs;

namespace {

// The opening of every popup here: a short springy punch of the window.
void PunchOpen(engine::GameObject* window) {
    if (window) tw::PunchScale(window, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

// Scales from whatever size the object has now to 1, so callers set the scale to zero beforehand.
// OutBack overshoots a little before it settles.
void Grow(engine::GameObject* obj, float duration) {
    if (obj) tw::Scale(obj, 1.0f, duration).SetEase(tw::Ease::OutBack);
}

// A skip button kept back until the popup has been seen a while, then grown in.
void HideSkip(engine::GameObject* button) {
    // Both steps matter: inactive, the button cannot be pressed during the delay, and at zero
    // scale it has something to grow from once ShowSkip turns it on.
    if (!button) return;
    button->SetActive(false);
    button->SetLocalScale({0, 0});
}

void ShowSkip(engine::GameObject* button) {
    if (!button) return;
    button->SetActive(true);
    Grow(button, 0.2f);
}

// The check makes a second close harmless: once the scene is no longer loaded, nothing is
// unloaded.
void Unload(const char* scene) {
    if (Steps().isLoaded(scene)) Steps().unload(scene);
}

// Adds one to a stored counter. Before the preferences are initialized the count is dropped, not
// kept for later.
void AddLong(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

// Can be null, so callers test the result before using it.
AppController* App() { return AppController::Instance(); }

}  // namespace

// ---- CompleteStars ----

void CompleteStarsController::Start() { StartRoutine(Intro()); }

engine::Routine CompleteStarsController::Intro() {
    for (auto* o : {star1.Get(), star2.Get(), star3.Get(), titleText.Get(), buttonWatchVideo.Get(),
                    buttonSkip.Get()})
        if (o) o->SetLocalScale({0, 0});
    AddLong(AppController::TkCollectStarIcon);
    auto* g = canvasGroup.Get();
    if (g) {
        g->alpha = 0;
        tw::Fade(g, 1, 0.2f);
        // Goes on at 0.9 rather than waiting for the full fade, so the stars start while its tail
        // still runs. A canvas group that has gone also ends the wait, which would otherwise never
        // finish.
        co_await engine::Wait::Until([this] { return !canvasGroup || canvasGroup->alpha >= 0.9f; });
    }
    const std::pair<engine::Ref<engine::GameObject>*, float> steps[] = {{&star1, 0.05f},
                                                                        {&star2, 0.05f},
                                                                        {&star3, 0.1f},
                                                                        {&titleText, 0.1f},
                                                                        {&buttonWatchVideo, 1.25f},
                                                                        {&buttonSkip, 0}};
    // Each Ref is reached by pointer and read only when its turn comes, so a part destroyed during
    // an earlier pause is seen as null and Grow skips it.
    for (auto [ref, wait] : steps) {
        Grow(ref->Get(), 0.33f);
        if (wait > 0) co_await engine::Wait::For(wait);
    }
}

void CompleteStarsController::Update() {
    if (engine::Input::GetBackUp()) Back();
}

void CompleteStarsController::WatchVideo() {
    // Three counters follow the offer: shown in Intro, pressed here, and watched in the advert's
    // callback. The press counts even if there is no app controller to show an advert.
    AddLong(AppController::TkCollectStarPush);
    auto* app = App();
    if (!app) return;
    engine::Ref<CompleteStarsController> self = this;
    app->ShowRewardedAd("CompleteStarsController.WatchVideo", [self] {
        // Counted before the popup is looked up, so a watched advert is recorded even when the
        // popup has gone.
        AddLong(AppController::TkCollectStarWatch);
        if (auto* s = self.Get()) {
            // Must be set before Back, which passes this flag to the opener's callback.
            s->watched = true;
            s->Back();
        }
        // An empty result: this advert hands back no reward record. What was won reaches the
        // opener through the callback's true.
        return std::optional<platform::sdk::RewardRecord>{};
    });
}

// The skip button, the back key and a finished advert all end here. The first two normally report
// false, the advert true.
void CompleteStarsController::Back() {
    // One report per popup, however it closes.
    if (reported_) return;
    // Set before the callback runs, so a callback that leads back into Back does not report twice.
    reported_ = true;
    if (callback) callback(watched);
    Unload(scenes::kCompleteStars);
}

// ---- PreviewAnswer ----

void PreviewAnswerController::Start() { StartRoutine(Intro()); }

// The skip button is held back for skipDelay, half a second by default, while the window is
// already punching open.
engine::Routine PreviewAnswerController::Intro() {
    HideSkip(buttonSkip.Get());
    PunchOpen(content.Get());
    co_await engine::Wait::For(skipDelay);
    ShowSkip(buttonSkip.Get());
}

// Reports false, since a skip shows no answer. The callback is then cleared, so a second press
// before the scene has gone reports nothing more.
void PreviewAnswerController::Skip() {
    if (callback) callback(false);
    callback = nullptr;
    Unload(scenes::kPreviewAnswer);
}

// ---- Review ----

void ReviewController::Start() { PunchOpen(window.Get()); }

void ReviewController::Update() {
    if (engine::Input::GetBackUp()) Close();
}

// Takes the star's number from 1 to 5. For example, 3 shows the thank-you alert and 4 opens the
// store page; either way this popup then closes.
void ReviewController::OnClick(int star) {
    if (star < 4) {
        if (auto* box = PopupAlert::Create("Thank You!", "We'll improve the game"))
            box->AddAction(Localization::GetText("ok"), nullptr)->Show();
    } else {
        // The address comes from the settings, with the built-in default as the fallback argument.
        platform::Url::Open(platform::Settings::Get(kStorePageSetting, kStorePageDefault));
    }
    Close();
}

// Stars, close button and back key all pass through here, so the stored flag means the popup was
// dealt with, not that the player gave a rating.
void ReviewController::Close() {
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetBool(AppController::PrefsRate, true);
    Unload(scenes::kReview);
}

// ---- the tutorial popup ----

void TutorialController::Start() { StartRoutine(Intro()); }

// Takes the input lock for skipDelay and gives it back once the skip button is shown. lockPending_
// is true exactly while this popup owes an EnableInput, which is how OnDestroy knows whether to
// pay it.
engine::Routine TutorialController::Intro() {
    moxo::MoxoController::DisableInput();
    lockPending_ = true;
    HideSkip(buttonSkip.Get());
    PunchOpen(content.Get());
    co_await engine::Wait::For(skipDelay);
    ShowSkip(buttonSkip.Get());
    // Cleared together with the release, so that OnDestroy does not enable input a second time for
    // one DisableInput.
    lockPending_ = false;
    moxo::MoxoController::EnableInput();
}

void TutorialController::Update() {
    if (engine::Input::GetBackUp()) Skip();
}

// Unloads whichever scene the builder named; with no name set it does nothing. It leaves the input
// lock to OnDestroy.
void TutorialController::Skip() {
    if (!sceneName.empty()) Unload(sceneName.c_str());
}

void TutorialController::OnDestroy() {
    // Gone before the skip button showed: the lock it took is still on.
    if (!lockPending_) return;
    lockPending_ = false;
    moxo::MoxoController::EnableInput();
}

// ---- BonusLevelOffer ----

void BonusLevelOfferController::Start() { PunchOpen(window.Get()); }

// Walks up from level 1 and stops at the first one without stars. With three levels holding 2, 0
// and 3 stars it returns 2, as later levels are not looked at. Without an app controller the count
// is 0 and the answer is 1.
int64_t BonusLevelOfferController::FirstUnplayedBonusLevel() {
    auto* app = App();
    const int64_t n = app ? app->GetLevelCount("bonus") : 0;
    int64_t level = 1;
    while (level <= n && AppController::GetLevelStars("bonus", level) > 0) ++level;
    return level;
}

namespace {
// Runs on the services controller: the popup goes before the level loads.
engine::Routine PlayBonusLevel() {
    // The fade comes first and the popup is unloaded only once it has finished. The level number
    // is worked out last, just before the game scene is reloaded.
    PanelFade::Show();
    co_await engine::Wait::While([] { return PanelFade::IsFading(); });
    Unload(scenes::kBonusLevelOffer);
    if (auto* home = MainController::Instance())
        home->ReloadGameScene("bonus", BonusLevelOfferController::FirstUnplayedBonusLevel());
}
}  // namespace

// The guard is set in the advert's callback and not on the press, so a press whose callback never
// runs leaves the button usable.
void BonusLevelOfferController::Play() {
    if (started_) return;
    auto* app = App();
    if (!app) return;
    engine::Ref<BonusLevelOfferController> self = this;
    app->ShowRewardedAd("BonusLevelOfferController.Play", [self] {
        auto* s = self.Get();
        auto* services = moxo::MoxoController::Instance();
        // Checked again here because two presses can each get an advert before either callback
        // runs; only the first starts the level. If the popup was closed meanwhile, no level is
        // started.
        if (s && !s->started_ && services) {
            s->started_ = true;
            services->StartRoutine(PlayBonusLevel());
        }
        return std::optional<platform::sdk::RewardRecord>{};
    });
}

void BonusLevelOfferController::Close() { Unload(scenes::kBonusLevelOffer); }

// ---- NotEnoughCoins ----

void NotEnoughCoinsController::Start() { StartRoutine(Intro()); }

// The same opening as the star offer with fewer parts: after the fade the title grows at once, the
// advert button 0.1 seconds later and the shop button at 0.2. Without a canvas group the fade and
// its wait are skipped.
engine::Routine NotEnoughCoinsController::Intro() {
    for (auto* o : {titleText.Get(), buttonWatchVideo.Get(), buttonShop.Get()})
        if (o) o->SetLocalScale({0, 0});
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        tw::Fade(canvasGroup.Get(), 1, 0.2f);
        co_await engine::Wait::Until([this] { return !canvasGroup || canvasGroup->alpha >= 0.9f; });
    }
    Grow(titleText.Get(), 0.33f);
    co_await engine::Wait::For(0.1f);
    Grow(buttonWatchVideo.Get(), 0.33f);
    co_await engine::Wait::For(0.1f);
    Grow(buttonShop.Get(), 0.33f);
}

void NotEnoughCoinsController::WatchVideo() {
    auto* app = App();
    if (!app) return;
    engine::Ref<NotEnoughCoinsController> self = this;
    app->ShowRewardedAd("NotEnoughCoinsController.WatchVideo", [self] {
        if (auto* s = self.Get()) {
            // The opener is told before the popup closes and before the record is returned, so its
            // callback should not count on the coins being there yet.
            if (s->callback) s->callback();
            s->Back();
        }
        // Built outside the popup check, so the 100 coins are handed back even if the popup was
        // closed during the advert.
        platform::sdk::RewardRecord record;
        record.name = "not_enough_coins";
        record.products.push_back({"coin", "coin", int32_t(kCoins)});
        return std::optional<platform::sdk::RewardRecord>{record};
    });
}

// Opens the shop and leaves this popup loaded; only Back unloads it.
void NotEnoughCoinsController::GotoShop() {
    if (auto* app = App()) app->OpenShop();
}

void NotEnoughCoinsController::Back() { Unload(scenes::kNotEnoughCoins); }

// ---- the scenes ----

namespace {

// What every popup here is made of: the dimmed screen holding its controller, and a window of
// size over the middle of it.
template <std::derived_from<engine::Component> Controller>
std::pair<Controller*, engine::ui::RectTransform*> PopupWindow(engine::Scene& scene,
                                                               const char* name,
                                                               engine::Vec2 size) {
    // The controller sits on the root, beside the dim and above the window in the tree. Builders
    // get both pointers: the controller to fill in, the window to place things on.
    auto* root = engine::GameObject::Create(name, nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* c = root->AddComponent<Controller>();
    auto* win = kit::Place("Window", root, size);
    kit::Panel(win, style::art::kPanel);
    return {c, win};
}

// y is measured from the window's centre, upwards when positive, as it is for Action below.
engine::GameObject* Title(engine::ui::RectTransform* win, float y, const std::string& text) {
    auto* rt = kit::Place("Title", win, kit::anchor::kCenter, {0, y}, {380, 90});
    kit::Label(rt, style::kPopupTitle, text);
    return rt->gameObject();
}

// Returns the button's object so that a builder can keep it in a controller field for the opening
// animation; callers with no need of it ignore the result.
template <typename Owner, typename Fn>
engine::GameObject* Action(const char* name, engine::ui::RectTransform* win, float y,
                           const style::ButtonLook& look, const std::string& caption, Owner* owner,
                           Fn fn) {
    return kit::Button(name, win, kit::anchor::kCenter, {0, y}, look, caption, owner, fn)
        ->gameObject();
}

template <typename Owner, typename Fn>
void CloseButton(engine::ui::RectTransform* win, Owner* owner, Fn fn) {
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-15, -15},
                style::Icon("Art/UI/Button_close.svg"), owner, fn);
}

// Every part that Intro animates is handed to the controller here; one left unset would simply be
// skipped by the null checks.
void BuildCompleteStars(engine::Scene& scene) {
    auto [c, win] = PopupWindow<CompleteStarsController>(scene, "CompleteStars", {440, 420});
    c->canvasGroup = c->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* stars[3];
    for (int i = 0; i < 3; ++i) {
        // Puts the stars at x -110, 0 and 110, with the middle one raised from 110 to 125.
        const engine::Vec2 at{-110 + 110 * float(i), 110 + (i == 1 ? 15.f : 0.f)};
        auto* rt =
            kit::Place("Star" + std::to_string(i + 1), win, kit::anchor::kCenter, at, {85, 85});
        // The first two stars are filled and the third is empty: it is the one on offer.
        kit::Picture(rt, i < 2 ? "Art/UI/Star_filled.svg" : "Art/UI/Star_empty.svg");
        stars[i] = rt->gameObject();
    }
    c->star1 = stars[0];
    c->star2 = stars[1];
    c->star3 = stars[2];
    c->titleText = Title(win, 10, Localization::GetText("complete_stars_title"));
    c->buttonWatchVideo =
        Action("ButtonWatchVideo", win, -85, style::kConfirmButton,
               Localization::GetText("watch_ad"), c, &CompleteStarsController::WatchVideo);
    c->buttonSkip = Action("ButtonSkip", win, -165, style::kCancelButton,
                           Localization::GetText("no_thanks"), c, &CompleteStarsController::Back);
}

void BuildPreviewAnswer(engine::Scene& scene) {
    auto [c, win] = PopupWindow<PreviewAnswerController>(scene, "PreviewAnswer", {440, 320});
    c->content = win->gameObject();
    Title(win, 60, Localization::GetText("preview_answer_title"));
    Action("ButtonShowMe", win, -40, style::kConfirmButton, Localization::GetText("watch_ad"), c,
           &PreviewAnswerController::ShowMe);
    c->buttonSkip = Action("ButtonSkip", win, -115, style::kCancelButton,
                           Localization::GetText("no_thanks"), c, &PreviewAnswerController::Skip);
}

void BuildReview(engine::Scene& scene) {
    auto [c, win] = PopupWindow<ReviewController>(scene, "Review", {460, 320});
    c->window = win->gameObject();
    Title(win, 80, Localization::GetText("rate_us_title"));
    for (int star = 1; star <= 5; ++star) {
        // Five stars 85 apart, centred on the window: x runs -170, -85, 0, 85, 170.
        auto* rt = kit::Place("Star" + std::to_string(star), win, kit::anchor::kCenter,
                              {-170 + 85 * float(star - 1), -10}, {75, 75});
        // The lambda copies star, so each button keeps its own number after the loop has moved on.
        auto* b = kit::Button(rt, style::Icon("Art/UI/Star_filled.svg"), c,
                              [star](ReviewController& r) { r.OnClick(star); });
        (void)b;
    }
    CloseButton(win, c, &ReviewController::Close);
}

void BuildBonusLevelOffer(engine::Scene& scene) {
    auto [c, win] = PopupWindow<BonusLevelOfferController>(scene, "BonusLevelOffer", {440, 320});
    c->window = win->gameObject();
    Title(win, 60, Localization::GetText("bonus_level_offer_title"));
    Action("ButtonPlay", win, -40, style::kConfirmButton, Localization::GetText("play"), c,
           &BonusLevelOfferController::Play);
    CloseButton(win, c, &BonusLevelOfferController::Close);
}

void BuildNotEnoughCoins(engine::Scene& scene) {
    auto [c, win] = PopupWindow<NotEnoughCoinsController>(scene, "NotEnoughCoins", {440, 360});
    c->canvasGroup = c->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    c->titleText = Title(win, 80, Localization::GetText("not_enough_coins_title"));
    // The caption's "0" placeholder is filled from kCoins, the same constant the reward record
    // uses, so the promised and the granted amount stay equal.
    c->buttonWatchVideo =
        Action("ButtonWatchVideo", win, -20, style::kConfirmButton,
               Localization::GetText("plus_coins",
                                     {{"0", std::to_string(NotEnoughCoinsController::kCoins)}}),
               c, &NotEnoughCoinsController::WatchVideo);
    c->buttonShop = Action("ButtonShop", win, -100, style::kCancelButton,
                           Localization::GetText("shop"), c, &NotEnoughCoinsController::GotoShop);
    CloseButton(win, c, &NotEnoughCoinsController::Back);
}

void BuildTutorialStars(engine::Scene& scene) {
    auto [c, win] = PopupWindow<TutorialController>(scene, "TutorialStars", {440, 340});
    // The controller is not tied to one scene, so it has to be told which one Skip should unload.
    c->sceneName = scenes::kTutorialStars;
    c->content = win->gameObject();
    for (int i = 0; i < 3; ++i) {
        auto* rt =
            kit::Place("Star", win, kit::anchor::kCenter, {-90 + 90 * float(i), 90}, {70, 70});
        kit::Picture(rt, "Art/UI/Star_filled.svg");
    }
    Title(win, -5, Localization::GetText("tutorial_stars"));
    c->buttonSkip = Action("ButtonSkip", win, -115, style::kConfirmButton,
                           Localization::GetText("ok"), c, &TutorialController::Skip);
}

}  // namespace

// Must run before any of these popups is loaded. The names are the same constants the controllers
// unload by, so a renamed scene stays consistent on both sides.
void RegisterPopupScenes() {
    engine::SceneManager::Register(scenes::kCompleteStars, BuildCompleteStars);
    engine::SceneManager::Register(scenes::kPreviewAnswer, BuildPreviewAnswer);
    engine::SceneManager::Register(scenes::kReview, BuildReview);
    engine::SceneManager::Register(scenes::kBonusLevelOffer, BuildBonusLevelOffer);
    engine::SceneManager::Register(scenes::kNotEnoughCoins, BuildNotEnoughCoins);
    engine::SceneManager::Register(scenes::kTutorialStars, BuildTutorialStars);
}

}  // namespace veved::popups
