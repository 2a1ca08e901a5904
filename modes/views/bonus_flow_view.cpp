/*
 * Drives the bonus level's screen: dragging pieces, the countdown, the ink gauge and the gift at
 * the end. Update handles input and readings each frame. A win or a watched advert leads to
 * StartResult, then the player's press to ClaimReward, OpenGift and GrantGift, which gives either
 * a cosmetic set or coins. The flags resultStarted_ and claimed_ keep that path to one pass, and
 * granted carries the chosen set from GrantGift to UseReward. BuildBonusView creates the objects
 * and fills in the references the other methods use.
 */
#include "modes/views/bonus_flow_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "modes/flow_table.h"
#include "modes/flows/bonus_flow.h"
#include "modes/views/event_view_kit.h"
#include "modes/views/main_flow_view.h"
#include "services/camera_ex.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/metadata.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;
using Type = CosmeticType;

using namespace event_view;  // the steps every event screen takes alike

namespace {

constexpr const char* kClass = BonusFlow::kLevelClass;
// Seconds the gift spins and shrinks before its contents are given.
constexpr float kGiftSpin = 0.5f;

// Null when no level is loaded or another mode is running, so callers must check.
BonusFlow* Flow() {
    auto* level = LevelController::Instance();
    return level ? dynamic_cast<BonusFlow*>(level->Flow()) : nullptr;
}

// The scale is set to zero at once, so the object is not seen at full size before the tween
// begins. OutBack overshoots a little and settles at 1.
void GrowFromZero(engine::GameObject* obj, float duration) {
    if (!obj) return;
    obj->SetLocalScale({0, 0});
    tw::Scale(obj, 1.0f, duration).SetEase(tw::Ease::OutBack);
}

void PunchOpen(engine::GameObject* window) {
    if (window) tw::PunchScale(window, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

// An empty id means the set has no such piece. Counting it as owned lets the set be judged by the
// pieces it does have, and leaves out a set with none.
bool Owned(Type type, const std::string& id) { return id.empty() || Cosmetics::HasItem(type, id); }

// The pointer in the level, through the camera that shows it, on the z = 0 plane.
engine::Vec3 PointerInWorld() {
    // Without the camera service the raw screen position is used as it is.
    auto* cam = moxo::CameraEx::Instance();
    const engine::Vec2 p = cam ? cam->ScreenToWorld(engine::Input::pointerPosition())
                               : engine::Input::pointerPosition();
    return {p.x, p.y, 0};
}

}  // namespace

// A set stays a candidate while at least one of its pieces is missing. If the glass is owned but
// the pencil is not, the whole set is still offered.
std::vector<Cosmetics::SpecialReward> BonusFlowView::CandidateSets() {
    std::vector<Cosmetics::SpecialReward> out;
    for (const auto& set : Cosmetics::allBonusLevelRewards())
        if (!(Owned(Type::Veved, set.veved) && Owned(Type::Glass, set.glass) &&
              Owned(Type::Pencil, set.pencil)))
            out.push_back(set);
    return out;
}

// One generator for all views, seeded on first use, so the draws go on from one gift to the next.
std::mt19937& BonusFlowView::Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

void BonusFlowView::Initialize() {
    if (auto* t = levelText.Get()) t->text = Localization::GetText("bonus_level_title");
    Show(panelGame, true);
    // All but the game panel start hidden; the methods below show each one when its turn comes.
    for (auto* o :
         {&panelTimer, &panelInk, &panelResult, &panelRewardSkin, &panelRewardCoins, &tutorialDrag})
        Show(*o, false);
}

// ---- every frame ----

void BonusFlowView::Update() {
    // Dragging needs the bonus rules, while the timer and the gauge look up what they need
    // themselves.
    auto* flow = Flow();
    if (flow) Drag(*flow);
    UpdateTimer();
    UpdateInk();
}

void BonusFlowView::LateUpdate() {
    auto* flow = Flow();
    // Repeated every frame while the flow asks for it, so a draw mode switched on elsewhere is
    // turned off again.
    if (flow && flow->ShouldDisableDraw)
        if (auto* dc = DrawController::Instance())
            dc->SetDrawMode(DrawController::DrawMode::Disabled);
}

// Handles one piece at a time in three phases: the press picks it, holding moves it, and the
// release fixes it where it is.
void BonusFlowView::Drag(BonusFlow& flow) {
    // The flag lets the hint appear once per screen, so it stays away after the first piece is
    // picked.
    if (!flow.DynamicObjects.empty() && !hasTutorialDragShown) {
        hasTutorialDragShown = true;
        Show(tutorialDrag, true);
    }
    // The hand follows the first piece while the hint shows: the camera may fit the window after
    // the hint came up.
    if (auto* hint = tutorialDrag.Get();
        hint && hint->activeSelf() && !flow.DynamicObjects.empty()) {
        auto* first = flow.DynamicObjects.front().Get();
        auto* hand = tutorialDragHand.Get();
        auto* cam = engine::Camera::main();
        auto* handRect = hand ? engine::ui::RectOf(hand) : nullptr;
        auto* parent = hand && hand->parent() ? engine::ui::RectOf(hand->parent()) : nullptr;
        // The hand sits in its parent's coordinates, so the piece's world position goes to the
        // screen first and from there into the parent's rectangle.
        if (first && cam && handRect && parent)
            handRect->SetLocalPosition(
                parent->ScreenToLocal(cam->WorldToScreenPoint(first->position())));
    }

    engine::Rigidbody* body = draggedObject.Get();
    if (!body && engine::Input::GetPointerDown()) {
        const engine::Vec3 point = PointerInWorld();
        // A press on a button must not also pick up a piece lying behind it.
        if (!engine::ui::EventSystem::IsPointerOverUI()) {
            // A ray of zero length tests the single point under the pointer. There is room for
            // eight hits, as pieces may overlap there.
            std::array<engine::RaycastHit, 8> hits{};
            const int n = engine::Physics::Raycast(
                {point.x, point.y}, {0, 0}, 0, hits,
                engine::QueryFilter{engine::LayerMask::Of(engine::Layers::kDefault)});
            for (int i = 0; i < n; ++i) {
                engine::Rigidbody* rb = hits[size_t(i)].collider
                                            ? hits[size_t(i)].collider->attachedRigidbody()
                                            : nullptr;
                // Passes over hits with no body, things that can't be dragged and pieces already
                // placed. The first hit that remains is taken.
                if (!rb || !flow.DraggableOf(hits[size_t(i)].gameObject()) ||
                    flow.IsObjectMarked(rb))
                    continue;
                draggedObject = rb;
                Show(tutorialDrag, false);
                break;
            }
        }
        // Stored even if nothing was picked. For a picked piece it is the point from which the
        // next frame's movement is measured.
        lastMousePosition = point;
        return;
    }
    if (!body) return;
    if (engine::Input::GetPointer()) {
        const engine::Vec3 point = PointerInWorld();
        // The piece moves by the pointer's change, not to the pointer, so it does not jump when
        // gripped by its edge. Over the interface it stands still.
        if (!engine::ui::EventSystem::IsPointerOverUI()) {
            engine::GameObject* go = body->gameObject();
            go->SetPosition(go->position() + engine::Vec2{point.x - lastMousePosition.x,
                                                          point.y - lastMousePosition.y});
        }
        // Updated over the interface too. If the pointer goes from x = 2 to 5 across a button and
        // then to 5.5 outside it, the piece moves by 0.5 and not by 3.5.
        lastMousePosition = point;
        return;
    }
    // Let go: placed for good.
    draggedObject = nullptr;
    // Marked pieces are refused by the pick test above, so each can be dragged once.
    flow.MarkObjectDragged(body);
}

void BonusFlowView::UpdateTimer() {
    auto* gc = GameController::Instance();
    auto* level = LevelController::Instance();
    // The countdown appears only in the last stretch of a running simulation, when the time left
    // is no more than the minimum reset duration. A later reset that raises the time hides it
    // again.
    const bool counting = gc && level && level->IsSimulated() && !level->IsFinished() &&
                          gc->TimeRemaining() <= gc->SimulationMinResetDuration();
    Show(panelTimer, counting);
    if (counting)
        if (auto* t = panelTimerText.Get())
            t->text = std::to_string(MainFlowView::CountdownSeconds(gc->TimeRemaining()));
}

void BonusFlowView::UpdateInk() {
    auto* level = LevelController::Instance();
    auto* meta = level ? level->Metadata() : nullptr;
    const float budget = meta ? meta->data.ink : 0.0f;
    // A level with no metadata or no ink budget leaves the gauge hidden, as Initialize set it.
    if (!(budget > 0)) return;
    auto* dc = DrawController::Instance();
    const float used = dc ? dc->InkUsed() : 0.0f;
    // The last stroke may overrun the budget: with 10 allowed and 12 used, the gauge reads 0 and
    // not -2.
    const float left = std::max(budget - used, 0.0f);
    if (auto* s = ink.Get()) {
        // The maximum goes in first, so the value is set against this level's budget.
        s->maxValue = budget;
        s->SetValueWithoutNotify(left);
    }
    if (auto* t = inkText.Get()) t->text = MainFlowView::InkPercent(budget, used);
    Show(panelInk, true);
    // Runs when the ink is gone. Drawing is then disabled, and the mode check keeps later frames
    // from updating the drawings again.
    if (left <= 0 && dc && dc->CurrentDrawMode() != DrawController::DrawMode::Disabled) {
        dc->UpdateDrawings(true);
        dc->SetDrawMode(DrawController::DrawMode::Disabled);
    }
}

// ---- the result ----

void BonusFlowView::OnCompleted() {
    // Recorded before the gift appears, so the win does not depend on the player opening it.
    if (auto* app = AppController::Instance()) app->CompleteLevel(kClass, PlayedLevel(), 3, 0);
    StartResult(1);
}

void BonusFlowView::StartResult(float delay) {
    // A win and a skip granted in the same moment open one gift.
    if (resultStarted_) return;
    resultStarted_ = true;
    StartRoutine(Result(delay));
}

// Input is off only for the opening delay. After a win, with a delay of 1, the gift starts to grow
// at 1 second and the claim button at 1.75, once the gift's half second of growth is over.
engine::Routine BonusFlowView::Result(float delay) {
    moxo::MoxoController::DisableInput();
    co_await engine::Wait::For(delay);
    moxo::MoxoController::EnableInput();
    // Hidden before its panel is shown, or the button would be there from the first frame.
    Show(panelResultButtonClaim, false);
    Show(panelGame, false);
    Show(panelResult, true);
    GrowFromZero(panelResultGift.Get(), 0.5f);
    GrowFromZero(panelResultLight.Get(), 2.0f);
    co_await engine::Wait::For(0.75f);
    Show(panelResultButtonClaim, true);
    GrowFromZero(panelResultButtonClaim.Get(), 0.2f);
}

void BonusFlowView::ClaimReward() {
    // One gift a win: a second press while it opens, or after, gives nothing more.
    if (claimed_) return;
    claimed_ = true;
    StartRoutine(OpenGift());
}

// Spins the box faster and faster while it shrinks, then plays the sound and gives the contents.
// Input is off throughout the spin.
engine::Routine BonusFlowView::OpenGift() {
    moxo::MoxoController::DisableInput();
    float left = kGiftSpin, speed = 0;
    while (left > 0) {
        const float dt = engine::Time::deltaTime();
        if (auto* box = panelResultGift.Get()) {
            box->SetLocalRotation(box->localRotation() + speed * dt);
            // Falls in a straight line from 1 to near 0.1; with 0.25 of the 0.5 seconds left it is
            // 0.55.
            const float s = left / kGiftSpin * 0.9f + 0.1f;
            box->SetLocalScale({s, s});
        }
        left -= dt;
        // The spin gains 3000 per second each second, so it reaches about 1500 by the end whatever
        // the frame rate.
        speed += 3000 * dt;
        co_await engine::Wait::NextFrame();
    }
    if (auto* audio = brisvel::AudioManager::Instance(); audio && sfxReward) audio->Play(sfxReward);
    moxo::MoxoController::EnableInput();
    Show(panelResult, false);
    GrantGift();
}

// Gives a random set that still has something new in it, or coins when none does. Both branches
// save the progress at once.
void BonusFlowView::GrantGift() {
    const auto candidates = CandidateSets();
    if (candidates.empty()) {
        Show(panelRewardCoins, true);
        PunchOpen(panelRewardCoinsWindow.Get());
        if (auto* t = panelRewardCoinsText.Get())
            t->text = brisvel::Extensions::Format(kAllOwnedCoins);
        if (auto* app = AppController::Instance()) {
            app->AddCoins(kAllOwnedCoins, kRewardName);
            app->UpdateOAPlayerData();
        }
        if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
        return;
    }
    // Both ends of the range are included, hence the -1. An empty list would make it wrap round,
    // but that case has returned above.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    // Kept in the view because UseReward needs it when the player presses the button.
    granted = candidates[pick(Rng())];
    const bool glass = !granted.glass.empty(), veved = !granted.veved.empty(),
               pencil = !granted.pencil.empty();
    // Every part of the card is switched on or off here, as sets differ in which pieces they have.
    Show(panelRewardSkinItemGlassParent, glass);
    if (auto* i = panelRewardSkinItemGlass.Get()) i->gameObject()->SetActive(glass);
    if (auto* i = panelRewardSkinItemFace.Get()) i->gameObject()->SetActive(glass);
    if (auto* i = panelRewardSkinItemVeved.Get()) i->gameObject()->SetActive(veved);
    if (auto* i = panelRewardSkinItemPencil.Get()) i->gameObject()->SetActive(pencil);
    // A plus stands only between two pieces shown. Glass with pencil shows the pencil's plus
    // alone, and a pencil by itself shows none.
    Show(panelRewardSkinItemPlusVeved, glass && veved);
    Show(panelRewardSkinItemPlusPencil, pencil && (glass || veved));
    if (glass) {
        Cosmetics::UnlockItem(Type::Glass, granted.glass, kRewardName, true);
        const auto& item = Cosmetics::GetGlass(granted.glass);
        if (auto* i = panelRewardSkinItemGlass.Get()) i->sprite = item.LoadGlassSprite();
        if (auto* i = panelRewardSkinItemFace.Get()) i->sprite = item.LoadFaceHappySprite();
    }
    if (veved) {
        Cosmetics::UnlockItem(Type::Veved, granted.veved, kRewardName, true);
        // All waters share the one drop picture and differ by its tint, so the colour is set here
        // and not a sprite.
        if (auto* i = panelRewardSkinItemVeved.Get())
            i->color = Cosmetics::GetVeved(granted.veved).color;
    }
    if (pencil) {
        Cosmetics::UnlockItem(Type::Pencil, granted.pencil, kRewardName, true);
        if (auto* i = panelRewardSkinItemPencil.Get())
            i->sprite = Cosmetics::GetPencil(granted.pencil).LoadSprite();
    }
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    // The unlocks are saved before the card opens, so leaving during the animation loses nothing.
    StartRoutine(RevealSkin());
}

// Holds the button back for a quarter of a second while the window does its punch.
engine::Routine BonusFlowView::RevealSkin() {
    Show(panelRewardSkinButtonUse, false);
    Show(panelRewardSkin, true);
    PunchOpen(panelRewardSkinWindow.Get());
    co_await engine::Wait::For(0.25f);
    Show(panelRewardSkinButtonUse, true);
    GrowFromZero(panelRewardSkinButtonUse.Get(), 0.2f);
}

// Puts on just the pieces the set has, leaving the player's other choices as they are, and then
// leaves the level.
void BonusFlowView::UseReward() {
    if (!granted.glass.empty()) Cosmetics::UseItem(Type::Glass, granted.glass);
    if (!granted.veved.empty()) Cosmetics::UseItem(Type::Veved, granted.veved);
    if (!granted.pencil.empty()) Cosmetics::UseItem(Type::Pencil, granted.pencil);
    Home();
}

// Offers an advert in exchange for completing the level. Does nothing once a result is under way.
void BonusFlowView::SkipLevel() {
    if (resultStarted_) return;
    auto* app = AppController::Instance();
    if (!app) return;
    // The advert may outlast this screen, so the callback holds a handle and not the bare pointer.
    engine::Ref<BonusFlowView> self(this);
    // An advert not watched to its reward changes nothing.
    app->ShowRewardedAd("BonusFlowView.SkipLevel",
                        [self]() -> std::optional<platform::sdk::RewardRecord> {
                            auto* v = self.Get();
                            // Checked again because the level may have been won while the advert
                            // was showing; the win has then already recorded the level and started
                            // the gift.
                            if (!v || v->resultStarted_) return std::nullopt;
                            if (auto* a = AppController::Instance())
                                a->CompleteLevel(kClass, PlayedLevel(), 3, 0);
                            // No delay here, unlike the second that follows a win.
                            v->StartResult(0);
                            return std::nullopt;
                        });
}

// ---- the template ----

namespace {

engine::ui::Text* Caption(const std::string& name, kit::Parent parent, engine::Vec2 at,
                          engine::Vec2 size, const style::TextStyle& s, const std::string& text) {
    return kit::Label(kit::Place(name, parent, kit::anchor::kCenter, at, size), s, text);
}

// Builds the whole screen once, with every panel but the game hidden, and hands the view its
// references. The texts and pictures are tested for null before use, so one left unset here goes
// missing without an error.
void BuildBonusView(engine::GameObject& root) {
    kit::ScreenCanvas(root, kit::order::kScreen);
    auto* view = root.AddComponent<BonusFlowView>();
    using V = BonusFlowView;

    auto* game = kit::Fill("PanelGame", root);
    view->panelGame = game->gameObject();
    kit::Button("ButtonHome", game, kit::anchor::kTopLeft, {55, -55},
                style::Icon("Art/UI/Button_home.svg"), view, &V::Home);
    kit::Button("ButtonRetry", game, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_retry.svg"), view, &V::Retry);
    auto* title = kit::Label(kit::Place("LevelText", game, kit::anchor::kTop, {0, -50}, {320, 65}),
                             style::kHeadline);
    // Lets the title catch the pointer, so a press on it counts as one on the interface and picks
    // up no piece behind it.
    title->raycastTarget = true;
    view->levelText = title;
    auto* skip = kit::Button("ButtonSkip", game, kit::anchor::kBottomRight, {-65, 75},
                             style::Icon("Art/UI/Button_skip.svg"), view, &V::SkipLevel);
    kit::Label(kit::Place("Caption", skip, kit::anchor::kBottom, {0, -14}, {110, 28}),
               style::kCaption, Localization::GetText("skip"));

    // The ink gauge, for a level with an ink budget.
    auto* panelInk = kit::Place("PanelInk", game, kit::anchor::kTop, {-20, -117.5f}, {280, 34});
    kit::Panel(panelInk, "Art/UI/InkBar_frame.svg");
    auto* fill = kit::Fill("Fill", panelInk, 7.5f);
    kit::Picture(fill, "Art/UI/InkBar_fill.svg", kit::Fit::Stretch);
    auto* slider = panelInk->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    // The slider is only a gauge; the player must not be able to move it.
    slider->interactable = false;
    view->ink = slider;
    view->inkText = kit::Label(
        kit::Place("InkText", panelInk, kit::anchor::kRight, {45, 0}, {80, 35}), style::kReading);
    view->panelInk = panelInk->gameObject();
    // Stays hidden until UpdateInk finds a level with a budget.
    panelInk->gameObject()->SetActive(false);

    auto* timer = kit::Place("PanelTimer", game, kit::anchor::kTop, {0, -200}, {120, 90});
    view->panelTimer = timer->gameObject();
    view->panelTimerText = kit::Label(kit::Fill("Text", timer), style::kHeadline);
    timer->gameObject()->SetActive(false);

    // The drag hint: a line of help and a hand over the first draggable thing.
    auto* drag = kit::Fill("TutorialDrag", game);
    view->tutorialDrag = drag->gameObject();
    auto* help = kit::Place("Text", drag, kit::anchor::kTop, {0, -118}, {510, 46});
    // The hint's parts let the pointer through. Drag ignores presses on the interface, so
    // otherwise the hand would block the very piece it points at.
    kit::Panel(help, style::art::kPanel)->raycastTarget = false;
    kit::Label(kit::Fill("Text", help, 6), style::kCaption,
               Localization::GetText("bonus_drag_tutorial"))
        ->raycastTarget = false;
    auto* hand = kit::Place("Hand", drag, kit::anchor::kCenter, {}, {90, 90});
    hand->pivot = {0.45f, 0.1f};  // the finger's end over the piece
    kit::Picture(hand, "Art/UI/Hand.svg")->raycastTarget = false;
    view->tutorialDragHand = hand->gameObject();
    drag->gameObject()->SetActive(false);

    // The gift, after a win or a skip.
    auto* result = kit::Fill("PanelResult", root);
    kit::Panel(kit::Fill("Dim", result), "", style::palette::kDim);
    view->panelResult = result->gameObject();
    Caption("Title", result, {0, 300}, {460, 70}, style::kTitle, Localization::GetText("gift"));
    view->panelResultLight =
        kit::Picture(kit::Place("Light", result, kit::anchor::kCenter, {0, 60}, {520, 520}),
                     "Art/UI/Rewards/GiftLight.svg")
            ->gameObject();
    view->panelResultGift =
        kit::Picture(kit::Place("Gift", result, kit::anchor::kCenter, {0, 60}, {240, 240}),
                     "Art/UI/Rewards/GiftBox.svg")
            ->gameObject();
    auto* claim = kit::Button("ButtonClaim", result, kit::anchor::kCenter, {0, -190},
                              style::kConfirmButton, view, &V::ClaimReward);
    // Replaces the button's caption, if this style of button has one.
    if (auto* t = kit::CaptionOf(claim)) t->text = Localization::GetText("open_gift");
    view->panelResultButtonClaim = claim->gameObject();
    result->gameObject()->SetActive(false);

    // The cosmetic reward card: whichever of glass, water and pencil the set has, in a row.
    auto* skin = kit::Fill("PanelRewardSkin", root);
    kit::Panel(kit::Fill("Dim", skin), "", style::palette::kDim);
    view->panelRewardSkin = skin->gameObject();
    auto* win = kit::Place("Window", skin, {460, 420});
    kit::Panel(win, style::art::kPanel);
    view->panelRewardSkinWindow = win->gameObject();
    Caption("Title", win, {0, 160}, {400, 60}, style::kPopupTitle,
            Localization::GetText("new_look"));
    auto* row = kit::Place("Items", win, kit::anchor::kCenter, {0, 10}, {440, 170});
    // Centres whatever the row holds, so the card needs no separate positions for each mix of
    // pieces.
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    layout->spacing = 12;
    auto* glass = kit::Place("Glass", row, {120, 150});
    view->panelRewardSkinItemGlassParent = glass->gameObject();
    // The glass, face and pencil pictures start empty; GrantGift loads their art when the set is
    // known.
    view->panelRewardSkinItemGlass = kit::Picture(kit::Fill("Body", glass), "");
    view->panelRewardSkinItemFace =
        kit::Picture(kit::Place("Face", glass, kit::anchor::kCenter, {0, -6}, {80, 80}), "");
    view->panelRewardSkinItemPlusVeved =
        kit::Picture(kit::Place("PlusVeved", row, {36, 36}), "Art/UI/Rewards/Plus.svg")
            ->gameObject();
    view->panelRewardSkinItemVeved =
        kit::Picture(kit::Place("Veved", row, {86, 116}), "Art/UI/Rewards/Drop.svg");
    view->panelRewardSkinItemPlusPencil =
        kit::Picture(kit::Place("PlusPencil", row, {36, 36}), "Art/UI/Rewards/Plus.svg")
            ->gameObject();
    view->panelRewardSkinItemPencil = kit::Picture(kit::Place("Pencil", row, {200, 200}), "");
    // Draws the 200-unit pencil at 150, the height of the glass beside it.
    view->panelRewardSkinItemPencil->gameObject()->SetLocalScale({0.75f, 0.75f});
    auto* use = kit::Button("ButtonUse", win, kit::anchor::kCenter, {0, -140},
                            style::kConfirmButton, view, &V::UseReward);
    if (auto* t = kit::CaptionOf(use)) t->text = Localization::GetText("use");
    view->panelRewardSkinButtonUse = use->gameObject();
    skin->gameObject()->SetActive(false);

    // The coin reward card, once every set is owned; its button leaves the level.
    auto* coins = kit::Fill("PanelRewardCoins", root);
    kit::Panel(kit::Fill("Dim", coins), "", style::palette::kDim);
    view->panelRewardCoins = coins->gameObject();
    auto* cwin = kit::Place("Window", coins, {420, 380});
    kit::Panel(cwin, style::art::kPanel);
    view->panelRewardCoinsWindow = cwin->gameObject();
    Caption("Title", cwin, {0, 140}, {380, 60}, style::kPopupTitle,
            Localization::GetText("reward"));
    kit::Picture(kit::Place("Coins", cwin, kit::anchor::kCenter, {0, 30}, {150, 120}),
                 "Art/UI/Rewards/CoinPile.svg");
    // Left blank until GrantGift writes the amount.
    view->panelRewardCoinsText = Caption("Amount", cwin, {0, -60}, {300, 56}, style::kTitle, "");
    auto* ok = kit::Button("ButtonOk", cwin, kit::anchor::kCenter, {0, -135}, style::kConfirmButton,
                           view, &V::Home);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("ok");
    coins->gameObject()->SetActive(false);

    view->sfxReward = engine::Audio::LoadClip("reward");
}

}  // namespace

// Registers the screen and its rules together under the bonus class, so the one is not available
// without the other.
void RegisterBonusView() {
    engine::Templates::Register(BonusFlowView::kTemplate, BuildBonusView);
    FlowTable::RegisterFlow(BonusFlow::kLevelClass, [] { return std::make_unique<BonusFlow>(); });
}

}  // namespace veved::flows
