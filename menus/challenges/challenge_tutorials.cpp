// The popups around the challenge modes ("TutorialChallenges", "DontSpillPart2Unlocked") and
// the Roz'u Dovaz replay screen ("DontSpillBrowser"), with their layouts.
#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/challenges/challenges_controller.h"
#include "menus/dont_spill_browser_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/roz_u_dovaz_unlocked_controller.h"
#include "menus/scene_names.h"
#include "menus/tutorial_challenges_controller.h"
#include "modes/views/popups/result_popups.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

// ---- TutorialChallenges ----

void TutorialChallengesController::Start() {
    // Every picture goes off first, so at most the one for this type is left showing. A type
    // outside 0 to 2 then leaves no picture and the title as it was built.
    for (auto& image : challengeImages)
        if (auto* o = image.Get()) o->SetActive(false);
    const char* titles[] = {"dont_drop_title", "flippy_glass_title", "precise_title"};
    const int type = int(challengeType);
    if (type < 0 || type > 2) return;
    // The picture list is filled from outside and may be shorter than the titles, so it has its
    // own bounds check.
    if (size_t(type) < challengeImages.size())
        if (auto* o = challengeImages[size_t(type)].Get()) o->SetActive(true);
    if (auto* t = challengeTitleText.Get()) t->text = Localization::GetText(titles[type]);
}

void TutorialChallengesController::Update() {
    if (engine::Input::GetBackUp()) Skip();
}

void TutorialChallengesController::PlayChallenges() {
    // Play can wait several frames for the unload, and a second tap in that time must not start a
    // second routine. The flag is not cleared here: one popup starts one challenge.
    if (playing_) return;
    playing_ = true;
    StartRoutine(Play());
}

engine::Routine TutorialChallengesController::Play() {
    // The mode's start loads "Game" again: the old one must be gone first, or the new level
    // would come up beside it.
    SceneSteps& steps = Steps();
    if (steps.isLoaded(scenes::kGame)) {
        steps.unload(scenes::kGame);
        // Checks before each wait, so an unload already finished costs no frame. With a limit of 3
        // the routine would wait three frames, and the fourth check would log the error and go on,
        // so a stuck unload delays the challenge but does not block it.
        for (int waited = 0; !steps.unloadFinished(scenes::kGame); ++waited) {
            if (waited == kUnloadWaitFrames) {
                engine::Log::Error("The level was still unloading when the challenge started.");
                break;
            }
            co_await engine::Wait::NextFrame();
        }
    }
    // The popup is closed only after the wait, because this routine belongs to a component on the
    // popup's own object.
    if (auto* t = tutorialController.Get()) t->Skip();
    const ChallengeType type = challengeType;
    // The challenges menu comes first when it is open, since its play methods also check that the
    // mode is ready and may ask about a reset. Otherwise the home screen starts the mode. With
    // neither present the popup just closes.
    if (auto* menu = ChallengesController::Instance()) {
        if (type == ChallengeType::DontSpill) menu->PlayDontDropMe();
        else if (type == ChallengeType::FlippyGlass) menu->PlayFlippyGlass();
        else menu->PlayPrecise();
    } else if (auto* home = MainController::Instance()) {
        if (type == ChallengeType::DontSpill) home->PlayChallengeDontSpill();
        else if (type == ChallengeType::FlippyGlass) home->PlayChallengeFlippyGlass();
        else home->PlayChallengePrecise();
    }
}

void TutorialChallengesController::Skip() {
    // Closes the popup, then tells the listeners. Play closes it through the tutorial's Skip
    // without raising onSkip, so from here listeners hear only of a refusal by button or back key.
    if (auto* t = tutorialController.Get()) t->Skip();
    onSkip.Raise();
}

// ---- DontSpillPart2Unlocked ----

std::string DontSpillPart2UnlockedController::AnnouncementText(int64_t first, int64_t last) {
    // Both ends are included: 11 and 15 give "Level 11-15 has been unlocked!".
    return "Level " + std::to_string(first) + "-" + std::to_string(last) + " has been unlocked!";
}

void DontSpillPart2UnlockedController::Start() {
    if (auto* t = text.Get()) t->text = AnnouncementText(LevelStart, LevelEnd);
}

void DontSpillPart2UnlockedController::Update() {
    if (engine::Input::GetBackUp()) Skip();
}

void DontSpillPart2UnlockedController::Play() {
    // The fade's callback captures nothing and reloads the game without naming a level, so the
    // choice has to be stored by these two calls before the fade begins. ChooseLevel and
    // SetGameInfo must get the same class and level.
    const int64_t level = LevelStart;
    AppController::ChooseLevel("dont_drop", level);
    GameController::SetGameInfo("dont_drop", level);
    PanelFade::Show([] {
        // This runs later, under the fade, when the popup may already have gone by another way,
        // hence the check before unloading.
        if (Steps().isLoaded(scenes::kDontSpillPart2Unlocked))
            Steps().unload(scenes::kDontSpillPart2Unlocked);
        if (auto* home = MainController::Instance()) home->ReloadGameScene();
    });
}

void DontSpillPart2UnlockedController::Skip() {
    if (auto* t = tutorialController.Get()) t->Skip();
    onSkip.Raise();
}

// ---- DontSpillBrowser ----

void DontSpillBrowserController::Start() {
    PanelFade::Hide();
    // One star on level 25 is enough to open part 2. The lock picture and the button's state come
    // from the same value, so they cannot disagree.
    const bool open = AppController::GetLevelStars(25) > 0;
    if (auto* lock = part2Lock.Get()) lock->SetActive(!open);
    if (auto* b = part2Button.Get()) b->interactable = open;
}

// Stores the level in both places first, as LoadGame passes none on.
void DontSpillBrowserController::Replay(int64_t level) {
    AppController::ChooseLevel("dont_drop", level);
    GameController::SetGameInfo("dont_drop", level);
    LoadGame();
}

void DontSpillBrowserController::LoadGame() {
    PanelFade::Show([] {
        if (Steps().isLoaded(scenes::kDontSpillBrowser)) Steps().unload(scenes::kDontSpillBrowser);
        if (auto* home = MainController::Instance()) home->ReloadGameScene();
    });
}

void DontSpillBrowserController::Home() {
    // Input stays off from the tap until the callback, so a second tap cannot start another fade.
    // The callback turns it on again before anything else; a path that skipped it would leave the
    // game deaf to touches.
    Steps().disableInput();
    PanelFade::Show([] {
        Steps().enableInput();
        if (Steps().isLoaded(scenes::kDontSpillBrowser)) Steps().unload(scenes::kDontSpillBrowser);
        if (auto* home = MainController::Instance()) home->StartEnumerator();
    });
}

// ---- layouts ----

namespace {

// A popup over everything: the dimmed screen and its window, which the tutorial punches open.
engine::ui::RectTransform* PopupWindow(engine::GameObject& root, engine::Vec2 size) {
    // Both popups of this file share this base. The caller gets the window, not the root, because
    // the tutorial animates the window as its content while the dimmed screen stays put.
    kit::ScreenCanvas(root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* w = kit::Place("Window", root, size);
    kit::Panel(w, style::art::kPanel);
    return w;
}

// Adds one captioned button to a popup window, with y counted from the bottom edge: 125 puts it
// above the one at 50. The owner type is a parameter, so either controller can pass its own
// method. It returns the object rather than the button, which is what buttonSkip takes.
template <typename Owner>
engine::GameObject* Action(const std::string& name, engine::ui::RectTransform* window, float y,
                           const style::ButtonLook& look, const std::string& text, Owner* owner,
                           void (Owner::*fn)()) {
    auto* b = kit::Button(name, window, kit::anchor::kBottom, {0, y}, look, owner, fn);
    if (auto* c = kit::CaptionOf(b)) c->text = text;
    return b->gameObject();
}

void BuildTutorialChallenges(engine::Scene& scene) {
    auto* root = engine::GameObject::Create("TutorialChallenges", nullptr, &scene);
    // The controller first, so the back key's Skip reaches the opener before the popup goes.
    auto* c = root->AddComponent<TutorialChallengesController>();
    auto* tutorial = root->AddComponent<popups::TutorialController>();
    // The tutorial is given its scene's name, which must match the name this builder is registered
    // under below.
    tutorial->sceneName = scenes::kTutorialChallenges;
    c->tutorialController = tutorial;
    auto* w = PopupWindow(*root, {450, 520});
    tutorial->content = w->gameObject();
    c->challengeTitleText = kit::Label(
        kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {400, 56}), style::kPopupTitle);
    // The order here is the order of the titles in Start and of the type's values: 0 is dont_drop,
    // 1 is flip, 2 is precise. All three pictures share one place, and Start leaves one visible,
    // so a reordering in one spot would show the wrong picture for a title.
    for (const char* art : {"Art/UI/Challenge_dont_drop.svg", "Art/UI/Challenge_flip.svg",
                            "Art/UI/Challenge_precise.svg"}) {
        auto* pic = kit::Place("Picture", w, kit::anchor::kTop, {0, -200}, {280, 240});
        kit::Picture(pic, art);
        c->challengeImages.emplace_back(pic->gameObject());
    }
    Action("ButtonPlay", w, 125, style::kConfirmButton, Localization::GetText("play"), c,
           &TutorialChallengesController::PlayChallenges);
    tutorial->buttonSkip =
        Action("ButtonSkip", w, 50, style::kCancelButton, Localization::GetText("no_thanks"), c,
               &TutorialChallengesController::Skip);
}

void BuildDontSpillPart2Unlocked(engine::Scene& scene) {
    auto* root = engine::GameObject::Create("DontSpillPart2Unlocked", nullptr, &scene);
    auto* c = root->AddComponent<DontSpillPart2UnlockedController>();
    auto* tutorial = root->AddComponent<popups::TutorialController>();
    tutorial->sceneName = scenes::kDontSpillPart2Unlocked;
    c->tutorialController = tutorial;
    auto* w = PopupWindow(*root, {450, 460});
    tutorial->content = w->gameObject();
    kit::Label(kit::Place("Title", w, kit::anchor::kTop, {0, -50}, {400, 56}), style::kPopupTitle,
               Localization::GetText("dont_drop_title"));
    kit::Picture(kit::Place("Picture", w, kit::anchor::kTop, {0, -165}, {200, 172}),
                 "Art/UI/Challenge_dont_drop.svg");
    // Left without text here; Start writes the level range into it.
    c->text =
        kit::Label(kit::Place("Text", w, kit::anchor::kTop, {0, -290}, {400, 60}), style::kBody);
    Action("ButtonPlay", w, 125, style::kConfirmButton, Localization::GetText("play"), c,
           &DontSpillPart2UnlockedController::Play);
    tutorial->buttonSkip =
        Action("ButtonSkip", w, 50, style::kCancelButton, Localization::GetText("no_thanks"), c,
               &DontSpillPart2UnlockedController::Skip);
}

void BuildDontSpillBrowser(engine::Scene& scene) {
    auto* root = engine::GameObject::Create("DontSpillBrowser", nullptr, &scene);
    // One step above the ordinary screens, so the browser covers a screen that is still loaded.
    kit::ScreenCanvas(*root, kit::order::kScreen + 1);
    auto* c = root->AddComponent<DontSpillBrowserController>();
    kit::Panel(kit::Fill("Background", root), "Art/UI/Levels_background.svg");
    kit::Button("ButtonHome", root, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), c, &DontSpillBrowserController::Home);
    kit::Label(kit::Place("Title", root, kit::anchor::kTop, {0, -55}, {320, 60}), style::kTitle,
               Localization::GetText("dont_drop_title"));
    // One look serves both part buttons, so they keep the same size and colours.
    const style::ButtonLook look{{360, 110}, style::art::kPanel, style::palette::kConfirm,
                                 false,      &style::kTitle,     {340, 90}};
    auto* one = kit::Button("ButtonPart1", root, kit::anchor::kCenter, {0, 80}, look, c,
                            &DontSpillBrowserController::ReplayPart1);
    // The range replaces the {0} placeholder of the translated text. These ranges are written out
    // by hand and have to follow the levels that the replay methods start.
    if (auto* t = kit::CaptionOf(one))
        t->text = Localization::GetText("level_title", {{"0", "1-10"}});
    auto* two = kit::Button("ButtonPart2", root, kit::anchor::kCenter, {0, -60}, look, c,
                            &DontSpillBrowserController::ReplayPart2);
    if (auto* t = kit::CaptionOf(two))
        t->text = Localization::GetText("level_title", {{"0", "11-15"}});
    c->part2Button = two;
    // The lock cover is a child of the button and takes no touches itself, so they still land on
    // the button, where the interactable flag set in Start decides. Hiding the cover alone would
    // not open the part.
    auto* lock = kit::Fill("PanelLocked", two, 3);
    kit::Panel(lock, style::art::kPanel, {0.45f, 0.50f, 0.60f, 0.85f})->raycastTarget = false;
    kit::Picture(kit::Place("Lock", lock, kit::anchor::kLeft, {45, 0}, {56, 56}),
                 "Art/UI/Lock.svg");
    c->part2Lock = lock->gameObject();
}

}  // namespace

// Ties each scene name to the function that fills the scene. Nothing is built here, but it has to
// run before one of these scenes is loaded by name.
void RegisterChallengeTutorialScenes() {
    engine::SceneManager::Register(scenes::kTutorialChallenges, BuildTutorialChallenges);
    engine::SceneManager::Register(scenes::kDontSpillPart2Unlocked, BuildDontSpillPart2Unlocked);
    engine::SceneManager::Register(scenes::kDontSpillBrowser, BuildDontSpillBrowser);
}

}  // namespace veved
