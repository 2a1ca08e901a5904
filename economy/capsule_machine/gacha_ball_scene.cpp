/*
 * Builds the capsule machine's screen from code and hands a GachaBallController references to its
 * parts. The builder lays out the machine, its resting balls, the prize ball and the buttons, and
 * each button calls back into the controller, which owns the flow from then on. Positions come
 * from the constants at the top, and most parts hang from the root, so they share its centred
 * coordinates.
 */
#include "economy/capsule_machine/gacha_ball_scene.h"

#include <string>

#include "economy/capsule_machine/gacha_ball_controller.h"
#include "economy/counters/counters.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"

namespace veved::capsule_machine {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;

namespace {

// The machine's canvas is 320 x 420: the dome's centre sits 60 above the middle with a radius
// of 135, the chute's mouth 60 right of and 145 below the middle.
constexpr Vec2 kMachine{320, 420};
constexpr Vec2 kMachineAt{0, 90};
constexpr Vec2 kBall{56, 56};
constexpr Vec2 kPrizeBall{72, 72};
// In root coordinates, because the start marker and the prize ball are children of the root and
// not of the machine: the machine's 90 plus the mouth's -145 gives (60, -55). A change to
// kMachineAt needs the same change here.
constexpr Vec2 kChute{60, 90 - 145};
// Straight below the chute, 140 units down from -55 to -195.
constexpr Vec2 kLanding{60, -195};
constexpr float kOfferY = -300, kSkipY = -385;

constexpr style::ButtonLook kOffer{{250, 70}, style::art::kPanel, style::palette::kConfirm,
                                   false,     &style::kCaption,   {226, 52}};
constexpr style::ButtonLook kSkip{{200, 62}, style::art::kPanel, style::palette::kCancel,
                                  false,     &style::kCaption,   {180, 48}};

// The heap of balls resting in the dome, in machine coordinates, bottom row first.
constexpr Vec2 kHeap[] = {{-84, -5}, {-28, -5}, {28, -5},  {84, -5}, {-56, 45},
                          {0, 45},   {56, 45},  {-28, 95}, {28, 95}, {0, 140}};

// Wraps the index over the five pictures: 0 gives Ball_1, 4 gives Ball_5 and 5 gives Ball_1 again.
// The index must not be negative, since the remainder would then be negative too.
std::string BallArt(int i) {
    return "Art/Capsule/Ball_" + std::to_string(i % kBallColours + 1) + ".svg";
}

void BuildGachaBall(engine::Scene& scene) {
    auto* root = GameObject::Create("GachaBall", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    // Added before the parts are made, because the fields are filled along the way and the buttons
    // need it as their target.
    auto* c = root->AddComponent<GachaBallController>();
    c->canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    counters::BuildCoinCounter(root, kit::anchor::kTopLeft, {90, -60});
    counters::BuildHintCounter(root, kit::anchor::kTopRight, {-90, -60});
    kit::Label(kit::Place("Title", root, kit::anchor::kTop, {0, -150}, {440, 70}), style::kTitle,
               Localization::GetText("capsule_title"));

    auto* box = kit::Place("GachaBox", root, kit::anchor::kCenter, kMachineAt, kMachine);
    kit::Picture(box, kMachineArt, kit::Fit::Stretch);
    c->gachaBox = box->gameObject();
    // Ten balls over five pictures, so each picture appears twice in the heap.
    for (int i = 0; i < int(std::size(kHeap)); ++i) {
        auto* ball = kit::Place("Ball", box, kit::anchor::kCenter, kHeap[i], kBall);
        kit::Picture(ball, BallArt(i));
        c->gachaBalls.push_back(ball->gameObject());
    }
    for (int i = 0; i < kBallColours; ++i) c->gachaBallSprites.push_back(BallArt(i));
    c->soundRattle = engine::Audio::LoadClip("capsule_rattle");
    c->soundDrop = engine::Audio::LoadClip("capsule_drop");
    // The balls leave the machine for this during the draw, so the shake does not carry them.
    c->ballParent =
        kit::Place("Balls", root, kit::anchor::kCenter, kMachineAt, kMachine)->gameObject();

    c->gachaBallStartPos =
        kit::Place("BallStart", root, kit::anchor::kCenter, kChute, {1, 1})->gameObject();
    c->gachaBallEndPos =
        kit::Place("BallEnd", root, kit::anchor::kCenter, kLanding, {1, 1})->gameObject();
    // Starts at the chute's mouth, the same point as BallStart, and stays inactive until it is
    // needed.
    auto* prize = kit::Place("RewardedBall", root, kit::anchor::kCenter, kChute, kPrizeBall);
    c->rewardedGachaBall = prize->gameObject();
    c->rewardedGachaBallImage = kit::Picture(kit::Fill("Image", prize), BallArt(0));
    prize->gameObject()->SetActive(false);

    constexpr auto kMiddle = kit::anchor::kCenter;
    // The next three buttons share one place, so no two of them can be shown together without
    // overlapping.
    c->buttonGet = kit::Button("ButtonGet", root, kMiddle, {0, kOfferY}, kOffer,
                               Localization::GetText("get"), c, &GachaBallController::GetGacha)
                       ->gameObject();
    c->buttonRollAgain =
        kit::Button("ButtonRollAgain", root, kMiddle, {0, kOfferY}, kOffer,
                    Localization::GetText("roll_again"), c, &GachaBallController::RollAgain)
            ->gameObject();
    // Bound to RollAgain like the button before it, so the controller itself has to tell a
    // double-up from a new draw.
    c->buttonDoubleUp =
        kit::Button("ButtonDoubleUp", root, kMiddle, {0, kOfferY}, kOffer,
                    Localization::GetText("double_up"), c, &GachaBallController::RollAgain)
            ->gameObject();
    c->buttonSkip = kit::Button("ButtonSkip", root, kMiddle, {0, kSkipY}, kSkip,
                                Localization::GetText("close"), c, &GachaBallController::Skip)
                        ->gameObject();
}

}  // namespace

void RegisterScenes() { engine::SceneManager::Register(scenes::kGachaBall, BuildGachaBall); }

}  // namespace veved::capsule_machine
