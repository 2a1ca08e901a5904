/*
 * Builds the coin and hint counters in code and registers the templates that the fly-to-counter
 * effect is made from. Both counters go through one dressing step, which hangs the icon and the
 * number on the pill and stores them in the component; from then on the component writes the text
 * itself. The effect controller built here is given template names, not objects, and instantiates
 * them when a flight or label starts, so those names have to be registered before the first
 * payment is shown.
 */
#include "economy/counters/counters.h"

#include "economy/counters/currency_effect_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas_group.h"

namespace veved::counters {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using engine::Vec2;

namespace {

constexpr const char* kCoinSprite = "Art/UI/Coin.svg";
constexpr const char* kHintSprite = "Art/UI/Button_hint.svg";
constexpr Vec2 kIconSize{44, 44};
constexpr Vec2 kLabelSize{220, 64};
// The pill behind the number: the game's panel art, drawn as it is.
constexpr style::ButtonLook kPill{kCounterSize, style::art::kPanel, style::palette::kPlain, false};

// The icon at the pill's left end, the number beside it.
void Dress(PanelCurrency* counter, engine::ui::RectTransform* rt, const char* sprite) {
    // The centre lies 44 / 2 - 4 = 18 from the pill's left edge, so the icon spans -4 to 40 and
    // sticks out a little on the left.
    auto* icon = kit::Place("Icon", rt, kit::anchor::kLeft, {kIconSize.x / 2 - 4, 0}, kIconSize);
    counter->image = kit::Picture(icon, sprite);
    const float left = kIconSize.x;  // the number fills the rest of the pill
    // With left = 44 the box is 116 - 44 - 6 = 66 wide and its centre sits 19 right of the pill's
    // centre, at 77. It therefore runs from 44 to 110, leaving 6 free at the right end.
    auto* value = kit::Place("Value", rt, kit::anchor::kCenter, {(left - 6) / 2, 0},
                             {kCounterSize.x - left - 6, kCounterSize.y - 6});
    counter->valueText = kit::Label(value, style::kCaption);
}

void BuildIcon(engine::GameObject& root, const char* sprite) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSize(kIconSize);
    kit::Picture(rt, sprite);
}

void BuildLabel(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSize(kLabelSize);
    // The group lets the effect fade the whole label through one alpha. Raycasts are off so that a
    // label popping up over a button does not swallow the tap.
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    kit::Label(kit::Fill("Text", rt), style::kTitle);
}

void BuildEffectController(engine::GameObject& root) {
    kit::ScreenCanvas(root, kEffectOrder);
    auto* fx = root.AddComponent<CurrencyEffectController>();
    fx->coin = kCoinIcon;
    fx->hint = kHintIcon;
    fx->panelCoins = kCoinsLabel;
    fx->panelHints = kHintsLabel;
    fx->soundReward = engine::Audio::LoadClip("reward");
    fx->soundFinished = engine::Audio::LoadClip("coin");
}

}  // namespace

PanelCoins* BuildCoinCounter(kit::Parent parent, Vec2 anchor, Vec2 pos) {
    auto* rt = kit::Place("PanelCoins", parent, anchor, pos, kCounterSize);
    // Added before the button, which needs the component as the receiver of OnClick.
    auto* counter = rt->gameObject()->AddComponent<PanelCoins>();
    kit::Button(rt, kPill, counter, &PanelCoins::OnClick);
    Dress(counter, rt, kCoinSprite);
    return counter;
}

PanelHints* BuildHintCounter(kit::Parent parent, Vec2 anchor, Vec2 pos) {
    auto* rt = kit::Place("PanelHints", parent, anchor, pos, kCounterSize);
    auto* counter = rt->gameObject()->AddComponent<PanelHints>();
    kit::Picture(rt, style::art::kPanel, kit::Fit::Stretch);
    Dress(counter, rt, kHintSprite);
    return counter;
}

void RegisterTemplates() {
    engine::Templates::Register(kCoinIcon,
                                [](engine::GameObject& r) { BuildIcon(r, kCoinSprite); });
    engine::Templates::Register(kHintIcon,
                                [](engine::GameObject& r) { BuildIcon(r, kHintSprite); });
    engine::Templates::Register(kCoinsLabel, BuildLabel);
    engine::Templates::Register(kHintsLabel, BuildLabel);
    // The key is put together from the controller's own constants, so it follows a change to
    // either of them.
    engine::Templates::Register(
        std::string(CurrencyEffectController::ResourcesPath) + CurrencyEffectController::kTypeName,
        BuildEffectController);
}

}  // namespace veved::counters
