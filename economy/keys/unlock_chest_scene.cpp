// The chest screen's layout: the chest page with its lid, light, key icons and buttons, and the
// two prize pages.
#include "economy/keys/unlock_chest_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

// Returns a transform filling the root, so the three views cover the same area. Deactivating that
// one object hides a whole view, which is why everything belonging to a view must be created below
// it.
engine::ui::RectTransform* Page(const char* name, engine::GameObject* root) {
    auto* page = kit::Fill(name, root);
    return page;
}

// Builds the view that is active from the start and stores in the controller each object it will
// need later, so the controller needs no lookup by name.
void BuildChestPage(UnlockChestController* c, engine::GameObject* root) {
    auto* page = Page("PanelChest", root);
    c->panelChest = page->gameObject();
    kit::Label(kit::Place("Title", page, kit::anchor::kTop, {0, -215}, {460, 70}), style::kTitle,
               Localization::GetText("chest_title"));
    auto* ask = kit::Label(kit::Place("TextAsk", page, kit::anchor::kTop, {0, -270}, {460, 60}),
                           style::kBody, Localization::GetText("chest_ask"));
    c->textAsk = ask->gameObject();
    auto* light = kit::Place("ChestLight", page, kit::anchor::kCenter, {0, 20}, {460, 460});
    kit::Picture(light, "Art/UI/Chest_light.svg");
    c->chestLight = light->gameObject();
    auto* chest = kit::Place("Chest", page, kit::anchor::kCenter, {0, 0}, {260, 220});
    c->chest = chest->gameObject();
    kit::Picture(kit::Place("Body", chest, kit::anchor::kBottom, {0, 70}, {260, 140}),
                 "Art/UI/Chest.svg");
    // The lid is a separate transform beside the body, so it can move alone. Counting offsets to
    // each picture's centre, the body covers heights 0 to 140 of the 220 and the lid 120 to 220,
    // so they overlap by 20.
    auto* top = kit::Place("Top", chest, kit::anchor::kTop, {0, -50}, {270, 100});
    kit::Picture(top, "Art/UI/Chest_top.svg");
    c->chestTop = top;
    // Slots stand at x = -90, 0 and 90. Each pass appends once to keyParticles and once to keys,
    // so the same index in both vectors means the same slot; keep the two appends together.
    for (int i = 0; i < UnlockChestController::kKeysNeeded; ++i) {
        auto* slot = kit::Place("Key" + std::to_string(i), page, kit::anchor::kCenter,
                                {-90 + 90 * float(i), -170}, {70, 70});
        auto* glow = kit::Picture(kit::Fill("Particle", slot, -14), "Art/UI/Chest_light.svg");
        // The glow is decoration and must not catch pointer input.
        glow->raycastTarget = false;
        c->keyParticles.emplace_back(glow->gameObject());
        c->keys.emplace_back(kit::Picture(kit::Fill("Icon", slot), c->keyCollected));
    }
    auto* claim = kit::Button("ButtonClaim", page, kit::anchor::kBottom, {0, 210},
                              style::kConfirmButton, c, &UnlockChestController::ClaimChest);
    if (auto* t = kit::CaptionOf(claim)) t->text = Localization::GetText("chest_open");
    c->buttonClaim = claim->gameObject();
    // Shares position and style with ButtonClaim, so the layout relies on only one of the two
    // being active at a time. Nothing in this builder hides either; that choice belongs to the
    // controller.
    auto* free = kit::Button("ButtonFree", page, kit::anchor::kBottom, {0, 210},
                             style::kConfirmButton, c, &UnlockChestController::ClaimChestRV);
    if (auto* t = kit::CaptionOf(free)) t->text = Localization::GetText("free");
    c->buttonFree = free->gameObject();
    auto* skip = kit::Button("ButtonSkip", page, kit::anchor::kBottom, {0, 130},
                             style::kCancelButton, c, &UnlockChestController::Close);
    if (auto* t = kit::CaptionOf(skip)) t->text = Localization::GetText("chest_skip");
    c->buttonSkip = skip->gameObject();
}

// Builds the cosmetic prize view with every possible member in place. Glass, face, the two plus
// signs and the other pictures are stored separately because a prize may show only some of them.
void BuildSkinPage(UnlockChestController* c, engine::GameObject* root) {
    auto* page = Page("PanelRewardSkin", root);
    c->panelRewardSkin = page->gameObject();
    auto* win = kit::Place("Window", page, {460, 460});
    kit::Panel(win, style::art::kPanel);
    c->panelRewardSkinWindow = win->gameObject();
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -55}, {400, 60}), style::kPopupTitle,
               Localization::GetText("reward"));
    // Glass and face share this parent, so moving or hiding the group affects both together.
    auto* glassParent = kit::Place("GlassGroup", win, kit::anchor::kCenter, {-110, 40}, {130, 150});
    c->panelRewardSkinItemGlassParent = glassParent->gameObject();
    c->panelRewardSkinItemGlass = kit::Picture(kit::Fill("Glass", glassParent), "");
    c->panelRewardSkinItemFace = kit::Picture(kit::Fill("Face", glassParent, 25), "");
    c->panelRewardSkinItemPlusVeved =
        kit::Label(kit::Place("PlusVeved", win, kit::anchor::kCenter, {-35, 40}, {30, 40}),
                   style::kTitle, "+")
            ->gameObject();
    c->panelRewardSkinItemVeved =
        kit::Picture(kit::Place("Veved", win, kit::anchor::kCenter, {25, 40}, {90, 90}), "");
    c->panelRewardSkinItemPlusPencil =
        kit::Label(kit::Place("PlusPencil", win, kit::anchor::kCenter, {85, 40}, {30, 40}),
                   style::kTitle, "+")
            ->gameObject();
    // With all members shown the row runs from -175 (glass, 130 wide at -110) to 175 (pencil, 70
    // wide at 140) and is centred. Hiding a member breaks that symmetry, so the shown ones have to
    // be lined up again.
    c->panelRewardSkinItemPencil =
        kit::Picture(kit::Place("Pencil", win, kit::anchor::kCenter, {140, 40}, {70, 150}), "");
    auto* use = kit::Button("ButtonUse", win, kit::anchor::kBottom, {0, 60}, style::kConfirmButton,
                            c, &UnlockChestController::UseReward);
    if (auto* t = kit::CaptionOf(use)) t->text = Localization::GetText("use");
    c->panelRewardSkinButtonUse = use->gameObject();
    // Hidden only after its handles are stored; they refer to the objects directly and do not
    // depend on the page being active.
    page->gameObject()->SetActive(false);
}

void BuildCoinsPage(UnlockChestController* c, engine::GameObject* root) {
    auto* page = Page("PanelRewardCoins", root);
    c->panelRewardCoins = page->gameObject();
    auto* win = kit::Place("Window", page, {420, 380});
    kit::Panel(win, style::art::kPanel);
    c->panelRewardCoinsWindow = win->gameObject();
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -55}, {380, 60}), style::kPopupTitle,
               Localization::GetText("reward"));
    kit::Picture(kit::Place("Coin", win, kit::anchor::kCenter, {-80, 20}, {80, 80}),
                 "Art/UI/Coin.svg");
    // Created without text, so the amount has to be written through this handle before the page is
    // shown.
    c->panelRewardCoinsText = kit::Label(
        kit::Place("Text", win, kit::anchor::kCenter, {40, 20}, {200, 70}), style::kTitle);
    // Has the same object name as the chest page's claim button but closes the reward instead of
    // opening the chest, so a search by name alone is ambiguous.
    auto* ok = kit::Button("ButtonClaim", win, kit::anchor::kBottom, {0, 60}, style::kConfirmButton,
                           c, &UnlockChestController::CloseReward);
    if (auto* t = kit::CaptionOf(ok)) t->text = Localization::GetText("claim");
    page->gameObject()->SetActive(false);
}

// The controller is added before the pages because each page builder writes handles into it and
// binds its buttons to it.
void BuildUnlockChest(engine::Scene& scene) {
    auto* root = engine::GameObject::Create("UnlockChest", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* c = root->AddComponent<UnlockChestController>();
    c->sfxReward = engine::Audio::LoadClip("reward");
    BuildChestPage(c, root);
    BuildSkinPage(c, root);
    BuildCoinsPage(c, root);
}

}  // namespace

// Only stores the builder under the scene name; the objects come into being when the builder runs.
void RegisterUnlockChestScene() {
    engine::SceneManager::Register(scenes::kUnlockChest, BuildUnlockChest);
}

}  // namespace veved
