/*
 * Builds the prize wheel popup and registers it under its scene name. The builder creates the
 * controller first, then the turning wheel with its sector labels, the fixed hub and pointer, the
 * buttons bound to the controller, and the two currency counters. Labels take their amounts from
 * the same prize function the payout uses, so picture, label and payment share one sector
 * numbering.
 */
#include "economy/prize_wheel/gacha_scene.h"

#include <cmath>
#include <string>

#include "economy/counters/counters.h"
#include "economy/prize_wheel/gacha_controller.h"
#include "economy/prize_wheel/gacha_wheel_alternative.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"

namespace veved::prize_wheel {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr const char* kWheels[] = {"Art/UI/Rewards/Wheel_1.svg", "Art/UI/Rewards/Wheel_2.svg"};
constexpr const char* kPointer = "Art/UI/Rewards/WheelPointer.svg";
constexpr const char* kHub = "Art/UI/Rewards/WheelHub.svg";
constexpr float kWheelSize = 420;
constexpr float kLabelRadius = 140;
constexpr style::TextStyle kPrizeText{style::size::kButton, true, style::palette::kInk, true};

// Coins appear as a bare number and hints with an x: {150, 0} gives "150" and {0, 3} gives "x3".
std::string PrizeText(const GachaController::Prize& prize) {
    return prize.coins > 0 ? std::to_string(prize.coins) : "x" + std::to_string(prize.hints);
}

// Sector k's label and icon, at its middle angle clockwise from the top, turned to read
// outwards; they turn with the wheel.
void SectorLabel(GameObject* wheel, int32_t k, int32_t prizeType) {
    // The half step puts the label in the middle of its sector: k = 1 gives 1.5 * 360 / 7, about
    // 77.1 degrees.
    const float mid = (float(k) + 0.5f) * 360.0f / GachaController::kSectors;
    const float rad = mid * 3.14159265f / 180.0f;
    // The angle runs clockwise from the top, so sine gives x and cosine gives y. Sector 1 lands
    // near (136.5, 31.2).
    const Vec2 at{kLabelRadius * std::sin(rad), kLabelRadius * std::cos(rad)};
    auto* rt =
        kit::Place(kSectorPrefix + std::to_string(k), wheel, kit::anchor::kCenter, at, {96, 80});
    // Positive rotation is counterclockwise, hence the minus sign. When the wheel stands at mid,
    // the two rotations cancel and this label is upright under the pointer.
    rt->gameObject()->SetLocalRotation(-mid);
    // These are the table amounts; the coin multiplier is applied only at payout, so the player
    // may receive more than the label says.
    const auto prize = GachaController::PrizeOf(k, prizeType);
    kit::Picture(kit::Place("Icon", rt, kit::anchor::kCenter, {0, 16}, {40, 40}),
                 prize.coins > 0 ? "Art/UI/Coin.svg" : "Art/UI/Button_hint.svg");
    kit::Label(kit::Place("Text", rt, kit::anchor::kCenter, {0, -18}, {96, 34}), kPrizeText,
               PrizeText(prize));
}

void BuildGacha(engine::Scene& scene) {
    auto* root = GameObject::Create("Gacha", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* c = root->AddComponent<GachaController>();
    c->soundSpin = engine::Audio::LoadClip("wheel_tick");

    auto* content = kit::Fill("Content", root);
    kit::Label(kit::Place("Title", content, kit::anchor::kCenter, {0, 330}, {440, 70}),
               style::kTitle, Localization::GetText("prize_wheel"));
    auto* wheel =
        kit::Place("Wheel", content, kit::anchor::kCenter, {0, 60}, {kWheelSize, kWheelSize});
    auto* picture = kit::Picture(wheel, kWheels[0]);
    auto* alternative = wheel->gameObject()->AddComponent<GachaWheelAlternative>();
    alternative->image = picture;
    alternative->wheels.assign(std::begin(kWheels), std::end(kWheels));
    // Read once while building, so the labels stay fixed for this wheel. Key and fallback must
    // stay equal to the controller's.
    const std::string id = brisvel::RemoteVars::ConvertLegacyId("free_prize", "prize_type");
    const int32_t prizeType =
        brisvel::RemoteVars::Has(id) ? brisvel::RemoteVars::Get<int32_t>(id) : 0;
    for (int32_t k = 0; k < GachaController::kSectors; ++k)
        SectorLabel(wheel->gameObject(), k, prizeType);
    // The spin rotates this object, and picture and labels turn with it. Hub and pointer are
    // attached to the content instead, so they stand still.
    c->wheel = wheel->gameObject();
    kit::Picture(kit::Place("Hub", content, kit::anchor::kCenter, {0, 60}, {80, 80}), kHub);
    // The pointer's height is 60 + 210 + 6 = 276, just above the wheel's upper edge, and follows
    // any change of kWheelSize.
    kit::Picture(kit::Place("Pointer", content, kit::anchor::kCenter, {0, 60 + kWheelSize / 2 + 6},
                            {56, 70}),
                 kPointer);

    auto* buttons = kit::Place("Buttons", content, kit::anchor::kCenter, {0, -250}, {300, 200});
    auto* parent = buttons->gameObject();
    constexpr auto kMiddle = kit::anchor::kCenter;
    c->buttonSpin = kit::Button("ButtonSpin", parent, kMiddle, {0, 40}, style::kConfirmButton,
                                Localization::GetText("spin"), c, &GachaController::Spin)
                        ->gameObject();
    // Spin, spin again and double up share one position. The controller's Start hides the two
    // offers, and the spin button shrinks away before either appears.
    c->buttonSpinAgain =
        kit::Button("ButtonSpinAgain", parent, kMiddle, {0, 40}, style::kConfirmButton,
                    Localization::GetText("spin_again"), c, &GachaController::SpinAgain)
            ->gameObject();
    // Bound to SpinAgain like the button above; the controller's isDoubleUp flag, not the button
    // pressed, selects the outcome.
    c->buttonDoubleUp =
        kit::Button("ButtonDoubleUp", parent, kMiddle, {0, 40}, style::kConfirmButton,
                    Localization::GetText("double_up"), c, &GachaController::SpinAgain)
            ->gameObject();
    c->buttonSkip = kit::Button("ButtonSkip", parent, kMiddle, {0, -45}, style::kCancelButton,
                                Localization::GetText("skip"), c, &GachaController::Skip)
                        ->gameObject();

    counters::BuildCoinCounter(root, kit::anchor::kTopLeft, {66, -158});
    counters::BuildHintCounter(root, kit::anchor::kTopRight, {-66, -158});
}

}  // namespace

// Must run before the wheel is first loaded by name; nothing is built here.
void RegisterScenes() { engine::SceneManager::Register(scenes::kGacha, BuildGacha); }

}  // namespace veved::prize_wheel
