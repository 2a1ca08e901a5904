/*
 * Builds two reward popups as scenes and runs their controllers. An opener sets the static ids and
 * callback before the scene loads, because Start reads them to choose the pictures. Use equips
 * what the ids name and then goes through Close, so both buttons end in CloseOnce. OnDestroy
 * empties the ids and the callback, so the next opening has to set them again.
 */
#include "modes/views/popups/fill_bonus_popups.h"

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"

namespace veved::popups {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;

namespace {

void PunchOpen(engine::GameObject* window) {
    if (window) tw::PunchScale(window, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

// Runs the opener's continuation once, then the popup's scene goes.
void CloseOnce(bool& closed, std::function<void()>& callback, const char* scene) {
    // A second tap, or a Close made from inside the callback, stops here, because the flag is set
    // before the callback runs.
    if (closed) return;
    closed = true;
    // The local copy keeps the function alive while it runs, even if the call clears or replaces
    // the static callback.
    if (auto cb = callback) cb();
    // The callback may already have unloaded the scene, so the unload is asked for only while it
    // is still loaded.
    if (Steps().isLoaded(scene)) Steps().unload(scene);
}

engine::GameObject* PopupRoot(engine::Scene& scene, const char* name) {
    auto* root = engine::GameObject::Create(name, nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    return root;
}

engine::ui::RectTransform* Window(engine::GameObject* root, engine::Vec2 size) {
    auto* win = kit::Place("Window", root, size);
    kit::Panel(win, style::art::kPanel);
    return win;
}

// Works for a controller that has Use and Close methods, which the buttons call on c. The captions
// are localized here, when the scene is built.
template <typename Owner>
void Actions(engine::ui::RectTransform* win, Owner* c) {
    auto* use = kit::Button("ButtonUse", win, kit::anchor::kBottom, {0, 130}, style::kConfirmButton,
                            c, &Owner::Use);
    if (auto* t = kit::CaptionOf(use)) t->text = Localization::GetText("use");
    auto* close = kit::Button("ButtonClose", win, kit::anchor::kBottom, {0, 55},
                              style::kCancelButton, c, &Owner::Close);
    if (auto* t = kit::CaptionOf(close)) t->text = Localization::GetText("close");
}

// Only lays out the window and hands its parts to the controller; the picture gets its sprite in
// Start, from the static id.
void BuildFillBonusReward(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "FillBonusReward");
    auto* c = root->AddComponent<FillBonusRewardController>();
    auto* win = Window(root, {440, 460});
    c->window = win->gameObject();
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -60}, {380, 70}), style::kPopupTitle,
               Localization::GetText("reward"));
    c->veved =
        kit::Picture(kit::Place("Veved", win, kit::anchor::kCenter, {0, 40}, {140, 140}), "");
    Actions(win, c);
}

void BuildDeepLinkReward(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "DeepLinkReward");
    auto* c = root->AddComponent<DeepLinkRewardController>();
    auto* win = Window(root, {460, 500});
    c->window = win->gameObject();
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -55}, {380, 70}), style::kPopupTitle,
               Localization::GetText("reward"));
    c->veved =
        kit::Picture(kit::Place("Veved", win, kit::anchor::kCenter, {-120, 60}, {90, 90}), "");
    // The three pictures share a row without touching: taking positions as centres, the veved
    // spans -165 to -75, the glass -65 to 65 and the pencil 90 to 160, inside a window reaching
    // 230 each way.
    auto* glass = kit::Place("Glass", win, kit::anchor::kCenter, {0, 50}, {130, 150});
    c->glass = kit::Picture(glass, "");
    // The face is a child of the glass, so it moves with it.
    c->face = kit::Picture(kit::Fill("Face", glass, 25), "");
    c->pencil =
        kit::Picture(kit::Place("Pencil", win, kit::anchor::kCenter, {125, 60}, {70, 150}), "");
    Actions(win, c);
}

}  // namespace

// ---- FillBonusReward ----

void FillBonusRewardController::Start() {
    PunchOpen(window.Get());
    if (auto* img = veved.Get()) img->sprite = VevedSwatchArt(id);  // the water in its colour
}

void FillBonusRewardController::Use() {
    // With an empty id nothing is equipped, but the popup still closes and the callback still
    // runs.
    if (!id.empty()) Cosmetics::UseItem(CosmeticType::Veved, id);
    Close();
}

void FillBonusRewardController::Close() { CloseOnce(closed_, callback, scenes::kFillBonusReward); }

// Runs on every teardown of the popup. If the scene goes without Close, the callback is dropped
// without being called.
void FillBonusRewardController::OnDestroy() {
    Steps().unloadUnusedAssets();
    id.clear();
    callback = nullptr;
    SceneSingleton::OnDestroy();
}

// ---- DeepLinkReward ----

void DeepLinkRewardController::Start() {
    PunchOpen(window.Get());
    const CosmeticGlass& g = Cosmetics::GetGlass(glassId);
    if (auto* img = glass.Get()) {
        img->sprite = g.LoadGlassSprite();
        // Only the glass picture takes the tint; the face keeps its own colour.
        img->color = g.color;
    }
    if (auto* img = face.Get()) img->sprite = g.LoadFaceHappySprite();
    if (auto* img = veved.Get()) img->sprite = VevedSwatchArt(vevedId);
    if (auto* img = pencil.Get()) img->sprite = Cosmetics::GetPencil(pencilId).LoadSprite();
}

void DeepLinkRewardController::Use() {
    // The set is equipped whole or not at all: with three ids filled and inkId empty, none of the
    // four is used and the popup just closes.
    if (!vevedId.empty() && !glassId.empty() && !pencilId.empty() && !inkId.empty()) {
        Cosmetics::UseItem(CosmeticType::Veved, vevedId);
        Cosmetics::UseItem(CosmeticType::Glass, glassId);
        Cosmetics::UseItem(CosmeticType::Pencil, pencilId);
        Cosmetics::UseItem(CosmeticType::Ink, inkId);
        MainController::UpdateObjects();
        // Called after all four items are in use and the menu objects are updated, and before
        // Close runs the general callback.
        if (auto cb = onSetEquipped) cb();
    }
    Close();
}

void DeepLinkRewardController::Close() { CloseOnce(closed_, callback, scenes::kDeepLinkReward); }

void DeepLinkRewardController::OnDestroy() {
    Steps().unloadUnusedAssets();
    vevedId.clear();
    glassId.clear();
    pencilId.clear();
    inkId.clear();
    callback = nullptr;
    SceneSingleton::OnDestroy();
}

// Must run before either scene is loaded by name, since this ties the names to their builders.
void RegisterFillBonusScenes() {
    engine::SceneManager::Register(scenes::kFillBonusReward, BuildFillBonusReward);
    engine::SceneManager::Register(scenes::kDeepLinkReward, BuildDeepLinkReward);
}

// The fields are static and outlive the scenes, so this clears them even when no popup was opened
// to do it in OnDestroy.
void ResetFillBonusPopups() {
    FillBonusRewardController::id.clear();
    FillBonusRewardController::callback = nullptr;
    DeepLinkRewardController::vevedId.clear();
    DeepLinkRewardController::glassId.clear();
    DeepLinkRewardController::pencilId.clear();
    DeepLinkRewardController::inkId.clear();
    DeepLinkRewardController::callback = nullptr;
    DeepLinkRewardController::onSetEquipped = nullptr;
}

}  // namespace veved::popups
