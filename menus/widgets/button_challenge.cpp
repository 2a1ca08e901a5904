/*
 * Builds the challenge buttons and paints them from the player's progress. Awake finds the two
 * panels, subscribes one refresh to the language and remote-variable events and calls the virtual
 * UpdateUI. Each kind's UpdateUI hands its lock state to SetLocked, which records it in isLocked,
 * and then picks the texts to fill. BuildChallengeButton assembles the object while it is
 * inactive, so its handles are set before Awake can use them.
 */
#include "menus/widgets/button_challenge.h"

#include "app/app_controller.h"
#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "services/moxo_controller.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

// Like the two helpers below, does nothing when the handle gives no object, so a button lacking
// one of its parts can still be refreshed.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}
void ShowText(const engine::Ref<engine::ui::Text>& t, bool on) {
    if (auto* label = t.Get()) label->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}
// One star is enough for a main level to count as passed.
bool Starred(int64_t mainLevel) { return AppController::GetLevelStars(mainLevel) > 0; }
int32_t RemoteInt(const char* key) { return brisvel::RemoteVars::Get<int32_t>(key); }
// Reads 0 while there is no app controller.
int64_t Count(const char* levelClass) {
    auto* app = AppController::Instance();
    return app ? app->GetLevelCount(levelClass) : 0;
}

}  // namespace

void ButtonChallenge::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::ui::Button>();
    for (auto* child : gameObject()->children()) {
        // The names are compared whole, so the covers "Panel Locked 2" and "Panel Locked 3" are
        // not taken for the plain locked panel.
        if (!panelUnlocked && child->name == "Panel Unlocked") panelUnlocked = child;
        if (!panelLocked && child->name == "Panel Locked") panelLocked = child;
    }
    // The callbacks hold a handle instead of this, so one that fires after the button is gone
    // finds nothing and returns.
    engine::Ref<ButtonChallenge> self(this);
    auto refresh = [self] {
        if (auto* b = self.Get()) b->UpdateUI();
    };
    languageListener = Localization::OnLanguageChanged.Add(refresh);
    // Without a services controller the id stays empty, and OnDestroy then has nothing to remove
    // from it.
    if (auto* services = moxo::MoxoController::Instance())
        remoteListener = services->onRemoteVarsUpdated.Add(refresh);
    UpdateUI();
}

void ButtonChallenge::OnDestroy() {
    if (languageListener) Localization::OnLanguageChanged.Remove(*languageListener);
    // The controller is looked up again because it may have gone before the button did.
    if (auto* services = moxo::MoxoController::Instance(); services && remoteListener)
        services->onRemoteVarsUpdated.Remove(*remoteListener);
}

void ButtonChallenge::SetInteractable(bool on) {
    if (auto* b = button.Get()) b->interactable = on;
}

// Sets the panels, the tap state and isLocked together. It must come before SetCompleted and
// before any test of isLocked, since both read the value stored here.
void ButtonChallenge::SetLocked(bool locked) {
    Show(panelLocked, locked);
    Show(panelUnlocked, !locked);
    SetInteractable(!locked);
    isLocked = locked;
}

void ButtonChallenge::SetCompleted(bool completed) {
    // A locked button keeps the tap state that SetLocked gave it.
    if (!isLocked) SetInteractable(!completed);
}

// Goes from the finished set to the locked state to the open one, and the first two return early.
// The part covers are only a variation of the locked state.
void ButtonChallengeDontSpill::UpdateUI() {
    auto* app = AppController::Instance();
    if (!app) return;
    // A refresh may follow one that ended in another state, so the optional parts go back to their
    // defaults before a branch turns some of them on.
    ShowText(progressText, true);
    Show(browseIcon, false);
    Show(panelLocked2, false);
    Show(panelLocked3, false);
    // A finished set is open and completed: it is tested before the next level's lock, since
    // no level after the last of the set ever opens.
    if (app->IsChallengeCompleted("dont_drop")) {
        SetLocked(false);
        SetCompleted(true);
        ShowText(progressText, false);
        Show(browseIcon, true);
        // SetCompleted(true) has just switched the button off; this turns it on again, so a
        // finished set can still be tapped. Swapping the two calls would leave it dead.
        SetInteractable(true);
        return;
    }
    const int64_t u = RemoteInt("challengeDontSpillLevelUnlock");
    const int64_t highest = app->GetLatestCompletedLevel("dont_drop");
    // The lock asked about is that of the next level: with 4 as the latest completed level, level
    // 5 decides.
    SetLocked(!AppController::IsChallengeDontSpillLevelUnlocked(highest + 1));
    if (isLocked) {
        SetText(lockedText, Localization::GetText("challenge_unlock", {{"0", std::to_string(u)}}));
        // Takes the plain cover away once main level u has a star. Say u is 10: with 10 starred
        // and 25 not, the second cover shows; with 10 and 25 starred and 60 not, the third does.
        // With 10 unstarred, or all three starred, the plain cover stays and the button cannot be
        // tapped. Under a part cover isLocked remains true, so IsLocked() still reports a lock
        // although the button takes taps.
        if (!Starred(25) && Starred(u)) {
            Show(panelLocked, false);
            Show(panelLocked2, true);
            SetInteractable(true);
        } else if (Starred(u) && !Starred(60)) {
            Show(panelLocked, false);
            Show(panelLocked3, true);
            SetInteractable(true);
        }
        return;
    }
    // Reads as latest completed level over the number of levels, such as "12/30".
    SetText(progressText, std::to_string(highest) + "/" + std::to_string(Count("dont_drop")));
    SetCompleted(false);
}

// Has no total to show: when open, the text is just the star value of "flip" level 1, and when
// locked it names the main level from the remote variable.
void ButtonChallengeFlippyGlass::UpdateUI() {
    if (!AppController::Instance()) return;
    SetLocked(!AppController::IsChallengeFlippyUnlocked());
    if (isLocked)
        SetText(lockedText, Localization::GetText(
                                "challenge_unlock",
                                {{"0", std::to_string(RemoteInt("challengeFlippyLevelUnlock"))}}));
    else SetText(progressText, std::to_string(AppController::GetLevelStars("flip", 1)));
}

void ButtonChallengePrecise::UpdateUI() {
    auto* app = AppController::Instance();
    if (!app) return;
    SetLocked(!app->IsChallengePreciseUnlocked());
    if (isLocked) {
        // The number put into this text is the total of challenge levels, not a main level as in
        // the other two kinds.
        SetText(lockedText,
                Localization::GetText("challenge_precise_locked",
                                      {{"0", std::to_string(app->TotalChallengeLevels())}}));
        return;
    }
    // The left number is the star value stored for "precise" level 1, set against the level count
    // of that class.
    SetText(progressText, std::to_string(AppController::GetLevelStars("precise", 1)) + "/" +
                              std::to_string(Count("precise")));
    SetInteractable(true);
}

// Assembles the shared parts first, then adds the component of the kind and gives it its handles.
// The returned button belongs to the object placed under parent.
ButtonChallenge* BuildChallengeButton(ChallengeButtonKind kind, kit::Parent parent,
                                      engine::Vec2 anchor, engine::Vec2 pos) {
    static constexpr const char* kNames[] = {
        "ButtonChallengeDontSpill", "ButtonChallengeFlippyGlass", "ButtonChallengePrecise"};
    static constexpr const char* kPictures[] = {"Art/UI/Challenge_dont_drop.svg",
                                                "Art/UI/Challenge_flip.svg",
                                                "Art/UI/Challenge_precise.svg"};
    static constexpr const char* kTitles[] = {"dont_drop_title", "flippy_glass_title",
                                              "precise_title"};
    // The kind is the index into the three tables above, so their entries must keep the order of
    // ChallengeButtonKind.
    const int k = int(kind);
    auto* rt = kit::Place(kNames[k], parent, anchor, pos, {150, 150});
    rt->gameObject()->SetActive(false);  // wakes with its panels in place
    auto* button = kit::Button(rt, {{150, 150}, style::art::kPanel, style::palette::kPlain, false});
    kit::Picture(kit::Place("Picture", rt, kit::anchor::kTop, {0, -52}, {110, 95}), kPictures[k]);
    kit::Label(kit::Place("Title", rt, kit::anchor::kBottom, {0, 48}, {140, 30}), style::kCaption,
               Localization::GetText(kTitles[k]));
    auto* open = kit::Place("Panel Unlocked", rt, kit::anchor::kBottom, {0, 18}, {140, 30});
    auto* progress = kit::Label(kit::Fill("Progress", open), style::kCaption);
    auto* browse = kit::Place("Browse", open, kit::anchor::kCenter, {0, 0}, {30, 30});
    kit::Picture(browse, "Art/UI/Check.svg");
    // Makes one lock cover over the whole button; the component decides later which of them is
    // visible.
    auto cover = [&](const char* name) {
        auto* lock = kit::Fill(name, rt, 3);
        // The cover lets the pointer through to the button beneath. Without this, the covers that
        // are meant to be tapped would catch the tap themselves.
        kit::Panel(lock, style::art::kPanel, {0.45f, 0.50f, 0.60f, 0.85f})->raycastTarget = false;
        kit::Picture(kit::Place("Lock", lock, kit::anchor::kTop, {0, -45}, {56, 56}),
                     "Art/UI/Lock.svg");
        return lock;
    };
    auto* locked = cover("Panel Locked");
    auto* lockedText = kit::Label(
        kit::Place("Text", locked, kit::anchor::kBottom, {0, 35}, {136, 56}), style::kBody);
    ButtonChallenge* b = nullptr;
    switch (kind) {
        case ChallengeButtonKind::DontSpill: {
            auto* d = rt->gameObject()->AddComponent<ButtonChallengeDontSpill>();
            d->lockedText = lockedText;
            d->progressText = progress;
            d->browseIcon = browse->gameObject();
            // The later parts: tappable covers that open the menu on the parts.
            for (auto [name, slot] : {std::pair{"Panel Locked 2", &d->panelLocked2},
                                      std::pair{"Panel Locked 3", &d->panelLocked3}}) {
                auto* c = cover(name);
                kit::Label(kit::Place("Text", c, kit::anchor::kBottom, {0, 35}, {136, 56}),
                           style::kBody, Localization::GetText("locked"));
                *slot = c->gameObject();
                // Starts hidden; UpdateUI shows at most one of these two at a time.
                c->gameObject()->SetActive(false);
            }
            b = d;
            break;
        }
        case ChallengeButtonKind::FlippyGlass: {
            auto* f = rt->gameObject()->AddComponent<ButtonChallengeFlippyGlass>();
            f->lockedText = lockedText;
            f->progressText = progress;
            // This kind has no browseIcon handle, so its UpdateUI could never hide the check mark;
            // it is put away here for good.
            browse->gameObject()->SetActive(false);
            b = f;
            break;
        }
        case ChallengeButtonKind::Precise: {
            auto* p = rt->gameObject()->AddComponent<ButtonChallengePrecise>();
            p->lockedText = lockedText;
            p->progressText = progress;
            browse->gameObject()->SetActive(false);
            b = p;
            break;
        }
    }
    // Set before the object wakes, so Awake keeps this button and skips its own lookup.
    b->button = button;
    rt->gameObject()->SetActive(true);
    b->UpdateUI();
    return b;
}

}  // namespace veved
