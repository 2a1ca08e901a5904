/*
 * Builds the daily reward popup entirely in code and registers that builder under the scene's
 * name. The builder makes a canvas with a dim backdrop, adds the controller, then passes it to one
 * function per panel, each storing the objects it makes in the controller's references. The
 * controller must therefore exist before the panels. Buttons are bound straight to controller
 * methods, so no reward logic runs here. The gift, skin and coin panels end up hidden, which
 * leaves the window of days as the first thing shown.
 */
#include "economy/daily_reward/daily_reward_scene.h"

#include <string>

#include "economy/counters/counters.h"
#include "economy/daily_reward/daily_reward_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"

namespace veved::daily_reward {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

constexpr const char* kDayCoins = "Art/UI/Rewards/DayCoins.svg";
constexpr const char* kDayGift = "Art/UI/Rewards/DayGift.svg";
constexpr const char* kGiftBox = "Art/UI/Rewards/GiftBox.svg";
constexpr const char* kGiftLight = "Art/UI/Rewards/GiftLight.svg";
constexpr const char* kPlus = "Art/UI/Rewards/Plus.svg";
constexpr const char* kDrop = "Art/UI/Rewards/Drop.svg";
constexpr const char* kCoinPile = "Art/UI/Rewards/CoinPile.svg";
constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");
// DayTile's spacing relies on this size: columns 110 apart leave 10 between tiles, and rows 150
// apart leave 22.
constexpr Vec2 kDay{100, 128};

// Hands back the text so that a caller whose wording changes later can keep it, as BuildCoins
// does; the fixed titles ignore the result.
engine::ui::Text* Caption(RectTransform* parent, const char* name, Vec2 pos, Vec2 size,
                          const style::TextStyle& look, const std::string& text) {
    return kit::Label(kit::Place(name, parent, kit::anchor::kCenter, pos, size), look, text);
}

// Day i of the cycle: its picture (dimmed once claimed), "Day n" and what it pays.
void DayTile(DailyRewardController* c, RectTransform* grid, int i) {
    // Four tiles go in the top row and three in the bottom, each row centred on x = 0. Step 3
    // lands at -165 + 330 = 165; step 4 starts the lower row at -110 and step 6 ends it at 110.
    const int row = i < 4 ? 0 : 1, col = i < 4 ? i : i - 4;
    const float x = row == 0 ? -165 + 110 * float(col) : -110 + 110 * float(col);
    auto* tile = kit::Place("Day" + std::to_string(i + 1), grid, kit::anchor::kCenter,
                            {x, row == 0 ? 80.f : -70.f}, kDay);
    // Tiles are appended, so days[i] matches step i only because BuildDays calls this in ascending
    // order, once per step.
    c->days.push_back(kit::Panel(tile, style::art::kPanel));
    // The zero that marks a gift step selects both the picture and the wording below: step 1 shows
    // the gift art and word, step 2 the coin art and "500".
    const int32_t coins = DailyRewardController::CoinsOf(i);
    kit::Picture(kit::Place("Picture", tile, kit::anchor::kCenter, {0, 0}, {70, 62}),
                 coins > 0 ? kDayCoins : kDayGift);
    // Steps count from 0 but players see days from 1, so step 0 is titled with the number 1.
    Caption(tile, "Title", {0, 46}, {92, 26}, style::kCaption,
            Localization::GetText("day_n", {{"0", std::to_string(i + 1)}}));
    Caption(tile, "Amount", {0, -46}, {92, 26}, style::kCaption,
            coins > 0 ? std::to_string(coins) : Localization::GetText("gift"));
}

void BuildDays(DailyRewardController* c, GameObject* root) {
    auto* panel = kit::Fill("PanelDailyReward", root);
    c->panelDailyReward = panel->gameObject();
    auto* win = kit::Place("Window", panel, {500, 620});
    kit::Panel(win, style::art::kPanel);
    c->window = win->gameObject();
    Caption(win, "Title", {0, 255}, {400, 70}, style::kPopupTitle,
            Localization::GetText("daily_reward"));
    // The tiles span 430 by 278 at most, so they fit inside this area; larger tiles or wider steps
    // would need it enlarged.
    auto* grid = kit::Place("Days", win, kit::anchor::kCenter, {0, 40}, {460, 320});
    for (int i = 0; i < DailyRewardController::kSteps; ++i) DayTile(c, grid, i);
    auto* claim = kit::Button("ButtonClaim", win, kit::anchor::kCenter, {0, -225},
                              style::kConfirmButton, c, &DailyRewardController::Claim);
    c->buttonClaim = claim->gameObject();
    // This button is made without a text argument, so its caption is looked up and filled here. If
    // there is none, buttonClaimText stays empty and code using it must allow for that.
    if (auto* text = kit::CaptionOf(claim)) {
        text->text = Localization::GetText("claim");
        c->buttonClaimText = text->gameObject();
    }
    // The timer is a child of the claim button and starts without text. It is stored apart from
    // the caption so that either can be switched without the other.
    auto* timer = kit::Label(kit::Place("TimerText", claim, {150, 50}), style::kCaption);
    c->buttonClaimTimerText = timer->gameObject();
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-15, -15}, kClose, c,
                &DailyRewardController::Close);
}

// This panel has no close button: opening the box is the only action it offers.
void BuildGift(DailyRewardController* c, GameObject* root) {
    auto* panel = kit::Fill("PanelGift", root);
    c->panelGift = panel->gameObject();
    // The light shares the box's centre and measures 520 against 240, so it reaches 140 past the
    // box on each side. Move both together to keep them aligned.
    c->panelGiftLight =
        kit::Picture(kit::Place("Light", panel, kit::anchor::kCenter, {0, 60}, {520, 520}),
                     kGiftLight)
            ->gameObject();
    c->panelGiftGift =
        kit::Picture(kit::Place("Gift", panel, kit::anchor::kCenter, {0, 60}, {240, 240}), kGiftBox)
            ->gameObject();
    auto* open =
        kit::Button("ButtonOpen", panel, kit::anchor::kCenter, {0, -190}, style::kConfirmButton,
                    Localization::GetText("open_gift"), c, &DailyRewardController::ClaimGift);
    c->panelGiftButtonClaim = open->gameObject();
    panel->gameObject()->SetActive(false);
}

void BuildSkin(DailyRewardController* c, GameObject* root) {
    auto* panel = kit::Fill("PanelRewardSkin", root);
    c->panelRewardSkin = panel->gameObject();
    auto* win = kit::Place("Window", panel, {460, 420});
    kit::Panel(win, style::art::kPanel);
    c->panelRewardSkinWindow = win->gameObject();
    Caption(win, "Title", {0, 160}, {400, 60}, style::kPopupTitle,
            Localization::GetText("new_look"));
    // The row centres whichever items the set has.
    auto* row = kit::Place("Items", win, kit::anchor::kCenter, {0, 10}, {440, 170});
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    layout->spacing = 12;
    // Body and face share one parent, so switching that parent off removes the whole glass, and
    // the row treats the two as a single item.
    auto* glass = kit::Place("Glass", row, {120, 150});
    c->panelRewardSkinItemGlassParent = glass->gameObject();
    c->panelRewardSkinItemGlass = kit::Picture(kit::Fill("Body", glass), "");
    c->panelRewardSkinItemFace =
        kit::Picture(kit::Place("Face", glass, kit::anchor::kCenter, {0, -6}, {80, 80}), "");
    // The layout group places children in the order they are created, so this sequence of glass,
    // plus, drop, plus, pencil is also the order on screen. Each plus is stored separately because
    // it must vanish along with the item it joins.
    c->panelRewardSkinItemPlusVeved =
        kit::Picture(kit::Place("PlusVeved", row, {36, 36}), kPlus)->gameObject();
    c->panelRewardSkinItemVeved = kit::Picture(kit::Place("Veved", row, {86, 116}), kDrop);
    c->panelRewardSkinItemPlusPencil =
        kit::Picture(kit::Place("PlusPencil", row, {36, 36}), kPlus)->gameObject();
    c->panelRewardSkinItemPencil = kit::Picture(kit::Place("Pencil", row, {200, 200}), "");
    // At 0.75 the 200-unit picture appears 150 high, level with the glass beside it.
    c->panelRewardSkinItemPencil->gameObject()->SetLocalScale({0.75f, 0.75f});
    auto* use =
        kit::Button("ButtonUse", win, kit::anchor::kCenter, {0, -140}, style::kConfirmButton,
                    Localization::GetText("use"), c, &DailyRewardController::Use);
    c->panelRewardSkinButtonUse = use->gameObject();
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-15, -15}, kClose, c,
                &DailyRewardController::Close);
    panel->gameObject()->SetActive(false);
}

void BuildCoins(DailyRewardController* c, GameObject* root) {
    auto* panel = kit::Fill("PanelRewardCoins", root);
    c->panelRewardCoins = panel->gameObject();
    auto* win = kit::Place("Window", panel, {420, 380});
    kit::Panel(win, style::art::kPanel);
    c->panelRewardCoinsWindow = win->gameObject();
    Caption(win, "Title", {0, 140}, {380, 60}, style::kPopupTitle, Localization::GetText("reward"));
    kit::Picture(kit::Place("Coins", win, kit::anchor::kCenter, {0, 30}, {150, 120}), kCoinPile);
    // The text itself is kept, not its object, because the amount is written when the panel is
    // used.
    c->panelRewardCoinsText = Caption(win, "Amount", {0, -60}, {300, 56}, style::kTitle, "");
    // OK and the corner cross call the same Close, so they cannot differ in effect.
    kit::Button("ButtonOk", win, kit::anchor::kCenter, {0, -135}, style::kConfirmButton,
                Localization::GetText("ok"), c, &DailyRewardController::Close);
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-15, -15}, kClose, c,
                &DailyRewardController::Close);
    panel->gameObject()->SetActive(false);
}

void BuildDailyReward(engine::Scene& scene) {
    // The root has no parent, so the scene is passed explicitly to make the popup belong to the
    // scene being built.
    auto* root = GameObject::Create("DailyReward", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* c = root->AddComponent<DailyRewardController>();
    c->sfxReward = engine::Audio::LoadClip("reward");
    BuildDays(c, root);
    BuildGift(c, root);
    BuildSkin(c, root);
    BuildCoins(c, root);
    // The counter hangs from the root and not from a panel, so it stays on screen whichever panel
    // is showing.
    counters::BuildCoinCounter(root, kit::anchor::kTopLeft, {66, -158});
}

}  // namespace

// Only the function is recorded here; call this before the scene is first loaded by name.
void RegisterScenes() { engine::SceneManager::Register(scenes::kDailyReward, BuildDailyReward); }

}  // namespace veved::daily_reward
