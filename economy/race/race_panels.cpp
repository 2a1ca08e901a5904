// The race's object in "Main" and its four panels: the offer, the progress rows, the win and
// the lose panel, over every screen and under the fade.
#include "economy/cosmetics/cosmetics.h"
#include "economy/race/race_controller.h"
#include "economy/race/race_track.h"
#include "engine/audio/audio.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");
// The car's horizontal positions at zero progress and at the goal, measured from the middle of its
// row.
constexpr float kTrackStart = -150, kTrackEnd = 150;

// Builds a dimmed full-screen layer with a window on it. The layer, not the window, is handed out
// as the panel, so switching it off hides both together, while the window is returned for the
// contents.
engine::ui::RectTransform* Overlay(const char* name, engine::GameObject* root, engine::Vec2 size,
                                   engine::Ref<engine::GameObject>* panel) {
    auto* dim = kit::Fill(name, root);
    kit::Panel(dim, "", style::palette::kDim);
    *panel = dim->gameObject();
    auto* window = kit::Place("Window", dim, size);
    kit::Panel(window, style::art::kPanel);
    return window;
}

// The offset is measured from the window's top edge, so a more negative value moves the title
// down.
engine::ui::Text* Title(engine::ui::RectTransform* window, const char* id, float y = -55) {
    return kit::Label(kit::Place("Title", window, kit::anchor::kTop, {0, y}, {400, 60}),
                      style::kPopupTitle, Localization::GetText(id));
}

// The description starts empty, since the controller writes it at each showing with the goal then
// in force. The buttons call straight into the controller, which closes the panel itself.
void BuildJoin(RaceController* c, engine::GameObject* root) {
    auto* w = Overlay("PanelJoin", root, {460, 540}, &c->panelJoin);
    Title(w, "race_title");
    kit::Picture(kit::Place("Picture", w, kit::anchor::kCenter, {0, 80}, {300, 120}),
                 "Art/UI/Race_flag.svg");
    c->panelJoinDescriptionText = kit::Label(
        kit::Place("Description", w, kit::anchor::kCenter, {0, -30}, {400, 80}), style::kBody);
    // The buttons sit on the panel itself, over the window's lower part.
    auto* panel = c->panelJoin.Get();
    auto* join = kit::Button("ButtonJoin", panel, kit::anchor::kCenter, {0, -140},
                             style::kConfirmButton, c, &RaceController::Join);
    if (auto* t = kit::CaptionOf(join)) t->text = Localization::GetText("race_join");
    auto* no = kit::Button("ButtonNoThanks", panel, kit::anchor::kCenter, {0, -215},
                           style::kCancelButton, c, &RaceController::DeclineJoin);
    if (auto* t = kit::CaptionOf(no)) t->text = Localization::GetText("no_thanks");
    // Kept apart from the join button so the controller can hide it at first and let it grow in
    // two seconds later.
    c->panelJoinNoThanks = no->gameObject();
    // Built switched on and hidden at the end; the controller shows it once the fade has covered
    // the screen.
    c->panelJoin->SetActive(false);
}

void BuildProgress(RaceController* c, engine::GameObject* root) {
    auto* w = Overlay("PanelProgress", root, {480, 640}, &c->panelProgress);
    // The window is remembered separately because the opening punch scales it alone and leaves the
    // dimmed layer still.
    c->panelProgressWindow = w->gameObject();
    Title(w, "race_title");
    kit::Button("ButtonClose", c->panelProgress.Get(), kit::anchor::kCenter, {210, 290}, kClose, c,
                &RaceController::ClosePanelProgress);
    c->panelProgressDescriptionText = kit::Label(
        kit::Place("Description", w, kit::anchor::kTop, {0, -120}, {420, 70}), style::kBody);
    // One row for each racer. The controller fills row 0 with the highest count, so the order in
    // which rows are added to the list is the order of places.
    for (int i = 0; i < RaceController::MaxPlayer; ++i) {
        // Rows are 82 apart and 74 high, which leaves a gap of 8: the offsets run -200, -282,
        // -364, -446, -528.
        auto* rowRt = kit::Place("Track" + std::to_string(i), w, kit::anchor::kTop,
                                 {0, -200 - 82.0f * float(i)}, {430, 74});
        auto* row = rowRt->gameObject()->AddComponent<RaceTrack>();
        kit::Picture(kit::Place("Lane", rowRt, kit::anchor::kCenter, {0, -18}, {360, 14}),
                     "Art/UI/Race_lane.svg", kit::Fit::Stretch);
        row->badge = kit::Picture(kit::Place("Badge", rowRt, kit::anchor::kLeft, {22, 0}, {40, 40}),
                                  "Art/UI/Race_you.svg")
                         ->gameObject();
        // The car is placed at the same start value the row receives below, so it stands at the
        // beginning of the lane before its first Init.
        auto* car = kit::Place("Car", rowRt, kit::anchor::kCenter, {kTrackStart, 4}, {64, 40});
        row->carImage = kit::Picture(car, row->opponentCar);
        row->car = car;
        row->startingPosition = kTrackStart;
        row->finalPosition = kTrackEnd;
        row->levelText = kit::Label(
            kit::Place("LevelText", rowRt, kit::anchor::kTopRight, {-90, -12}, {160, 26}),
            style::kCaption);
        c->panelProgressRaceTracks.emplace_back(row);
    }
    c->panelProgress->SetActive(false);
}

// Builds both kinds of prize, and the win routine later reveals the one that was won. The icon
// starts with no picture because it depends on the place.
void BuildWin(RaceController* c, engine::GameObject* root) {
    auto* w = Overlay("PanelWin", root, {460, 600}, &c->panelWin);
    c->panelWinHeader = Title(w, "race_win", -60)->gameObject();
    c->panelWinIcon =
        kit::Picture(kit::Place("Icon", w, kit::anchor::kCenter, {0, 130}, {120, 120}), "");
    // Shares its centre with the coin reward below, which works because the win routine hides both
    // and then grows in just one.
    auto* cosmetic = kit::Place("RewardCosmetic", w, kit::anchor::kCenter, {0, -10}, {300, 140});
    c->panelWinRewardCosmetic = cosmetic->gameObject();
    // The three items shown here repeat the ids that ClaimReward unlocks for first place; changing
    // one list without the other would show a prize that is not given.
    const CosmeticGlass& glass = Cosmetics::GetGlass("glass-39");
    auto* g =
        kit::Picture(kit::Place("Glass", cosmetic, kit::anchor::kCenter, {-80, 0}, {100, 120}),
                     glass.LoadGlassSprite());
    g->color = glass.color;
    kit::Picture(kit::Place("Veved", cosmetic, kit::anchor::kCenter, {30, 0}, {70, 70}),
                 VevedSwatchArt("veved-39"));
    kit::Picture(kit::Place("Pencil", cosmetic, kit::anchor::kCenter, {110, 0}, {50, 120}),
                 Cosmetics::GetPencil("pencil-39").LoadSprite());
    auto* coins = kit::Place("RewardCoins", w, kit::anchor::kCenter, {0, -10}, {300, 80});
    c->panelWinRewardCoins = coins->gameObject();
    kit::Picture(kit::Place("Coin", coins, kit::anchor::kLeft, {40, 0}, {64, 64}),
                 "Art/UI/Coin.svg");
    c->panelWinRewardCoinsText = kit::Label(
        kit::Place("Text", coins, kit::anchor::kCenter, {30, 0}, {200, 60}), style::kTitle);
    auto* panel = c->panelWin.Get();
    auto* twice = kit::Button("ButtonDouble", panel, kit::anchor::kCenter, {0, -140},
                              style::kConfirmButton, c, &RaceController::ButtonClaimDouble_OnClick);
    c->panelWinDoubleButton = twice->gameObject();
    // This button's caption is the doubled amount, for example twice 1000 for third place, so it
    // gets no localized text here and is written by the win routine.
    c->panelWinDoubleButtonCoinsText = kit::CaptionOf(twice);
    // Stays available beside the advert button, and for first place it is the only button, as
    // there are no coins to double.
    auto* claim = kit::Button("ButtonClaim", panel, kit::anchor::kCenter, {0, -215},
                              style::kCancelButton, c, &RaceController::ButtonClaim_OnClick);
    if (auto* t = kit::CaptionOf(claim)) t->text = Localization::GetText("claim");
    c->panelWinClaimButton = claim->gameObject();
    c->panelWin->SetActive(false);
}

void BuildLose(RaceController* c, engine::GameObject* root) {
    auto* w = Overlay("PanelLose", root, {440, 460}, &c->panelLose);
    Title(w, "race_lose");
    // Left without a picture until the result is shown, when the same place picture is set on both
    // the win and the lose icon.
    c->panelLoseIcon =
        kit::Picture(kit::Place("Icon", w, kit::anchor::kCenter, {0, 40}, {120, 120}), "");
    kit::Label(kit::Place("Text", w, kit::anchor::kCenter, {0, -60}, {380, 60}), style::kBody,
               Localization::GetText("race_lose_text"));
    // A lost race pays nothing, so the claim closes at once.
    auto* ok = kit::Button("ButtonOk", c->panelLose.Get(), kit::anchor::kCenter, {0, -170},
                           style::kConfirmButton, c, &RaceController::ButtonClaim_OnClick);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("ok");
    c->panelLose->SetActive(false);
}

}  // namespace

// The controller is added before the panels because they store their parts in its fields and bind
// their buttons to it. All of them hang under this one object.
RaceController* BuildRaceController() {
    auto* root = engine::GameObject::Create("RaceController");
    kit::ScreenCanvas(*root, kit::order::kPopup);
    auto* c = root->AddComponent<RaceController>();
    // Place 1 lands at index 0, which is what the result panel counts on when it subtracts one
    // from the place.
    for (int place = 1; place <= RaceController::MaxPlayer; ++place)
        c->iconSprites.push_back("Art/UI/Race_place_" + std::to_string(place) + ".svg");
    c->sfxConfetti = engine::Audio::LoadClip("reward");
    BuildJoin(c, root);
    BuildProgress(c, root);
    BuildWin(c, root);
    BuildLose(c, root);
    return c;
}

}  // namespace veved
