#pragma once
// The screen kit: what every screen and popup is laid out with, one call per element.
//
//   kit::ScreenCanvas(root, kit::order::kScreen);
//   auto* bar = kit::Place("PanelInk", &root, kit::anchor::kTop, {-20, -117.5f}, {280, 34});
//   kit::Picture(bar, "Art/UI/InkBar_frame.svg", kit::Fit::Stretch);
//   view->levelText = kit::Label(kit::Place("LevelText", ...), style::kHeadline);
//   kit::Button("ButtonHome", &root, kit::anchor::kTopLeft, {55, -55},
//               style::Icon("Art/UI/Button_home.svg"), view, &MainFlowView::Home);
//
// Positions and sizes are canvas units of a portrait reference of 540 x 960. The canvas scales
// the reference to the window so that all of it stays visible; the game camera shows the level
// in that same frame, so a screen laid out clear of the level at the reference stays clear in
// landscape, square and tall windows, its corner anchors moving out to the window's corners.
#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/style.h"

namespace brisvel::kit {

inline constexpr engine::Vec2 kReferenceSize{540, 960};

// Canvas orders, lowest drawn first.
namespace order {
inline constexpr int kScreen = 10;   // a level's screen
inline constexpr int kPopup = 1000;  // popups, over every screen
}  // namespace order

// Points of the parent's rectangle, as fractions from its bottom left.
namespace anchor {
inline constexpr engine::Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
inline constexpr engine::Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
}  // namespace anchor

// What an element is placed under: an object, or the object of any of its components.
struct Parent {
    engine::GameObject* object;
    Parent(engine::GameObject* o) : object(o) {}
    Parent(engine::GameObject& o) : object(&o) {}
    Parent(const engine::Component* c) : object(c ? c->gameObject() : nullptr) {}
};

// Makes root a screen: a canvas at the reference size, drawn at order among the others.
engine::ui::Canvas* ScreenCanvas(engine::GameObject& root, int order);

// A new rectangle under parent whose centre sits at pos from the anchor point.
engine::ui::RectTransform* Place(const std::string& name, Parent parent, engine::Vec2 anchor,
                                 engine::Vec2 pos, engine::Vec2 size);
// Centred in the parent (a popup's window, an element a layout group arranges).
engine::ui::RectTransform* Place(const std::string& name, Parent parent, engine::Vec2 size);
// Over the whole parent, margin in from each side.
engine::ui::RectTransform* Fill(const std::string& name, Parent parent, float margin = 0);

enum class Fit { KeepAspect, Stretch };
// A picture on rt. Pictures let touches through to what lies behind them.
engine::ui::Image* Picture(engine::ui::RectTransform* rt, const std::string& sprite,
                           Fit fit = Fit::KeepAspect);
// A panel stretched over rt, of sprite or, with none, of plain colour. It takes the touches
// meant for what lies behind it.
engine::ui::Image* Panel(engine::ui::RectTransform* rt, const std::string& sprite,
                         engine::Color color = style::palette::kPlain);
// A bar over rt filled from the left by the image's fillAmount.
engine::ui::Image* Gauge(engine::ui::RectTransform* rt, const std::string& sprite);

// A label on rt in style. Labels let touches through.
engine::ui::Text* Label(engine::ui::RectTransform* rt, const style::TextStyle& style,
                        std::string text = {});

// A button on rt drawn in look, with its caption label "Text" when the look has one.
engine::ui::Button* Button(engine::ui::RectTransform* rt, const style::ButtonLook& look);
// What adds the button component of every kit button: the game installs its own button type
// here (the framework knows only the engine's); none goes back to the engine's button.
using ButtonMaker = engine::ui::Button* (*)(engine::GameObject& object);
void SetButtonMaker(ButtonMaker maker);
// The caption label of a button made by the kit; none for a picture button.
engine::ui::Text* CaptionOf(const engine::ui::Button* button);
// Sets the caption of a button made by the kit (a picture button has none) and returns it.
engine::ui::Button* Captioned(engine::ui::Button* button, const std::string& caption);

// Makes a click call fn on owner (a member function, or a callable taking Owner&) only while
// owner lives: a click after owner is destroyed does nothing.
template <std::derived_from<engine::Component> Owner, typename Fn>
requires std::invocable<Fn&, Owner&> engine::Event<>::Id OnClick(engine::ui::Button* button,
                                                                 Owner* owner, Fn fn) {
    return button->onClick.Add([ref = engine::Ref<Owner>(owner), fn = std::move(fn)]() mutable {
        if (Owner* o = ref.Get()) std::invoke(fn, *o);
    });
}

template <std::derived_from<engine::Component> Owner, typename Fn>
requires std::invocable<Fn&, Owner&> engine::ui::Button* Button(engine::ui::RectTransform* rt,
                                                                const style::ButtonLook& look,
                                                                Owner* owner, Fn fn) {
    engine::ui::Button* b = Button(rt, look);
    OnClick(b, owner, std::move(fn));
    return b;
}

// A button of the look's size placed at pos from the anchor point, its click bound to owner.
template <std::derived_from<engine::Component> Owner, typename Fn>
requires std::invocable<Fn&, Owner&> engine::ui::Button* Button(const std::string& name,
                                                                Parent parent, engine::Vec2 anchor,
                                                                engine::Vec2 pos,
                                                                const style::ButtonLook& look,
                                                                Owner* owner, Fn fn) {
    return Button(Place(name, parent, anchor, pos, look.size), look, owner, std::move(fn));
}

// The same, reading caption.
template <std::derived_from<engine::Component> Owner, typename Fn>
requires std::invocable<Fn&, Owner&> engine::ui::Button* Button(
    const std::string& name, Parent parent, engine::Vec2 anchor, engine::Vec2 pos,
    const style::ButtonLook& look, const std::string& caption, Owner* owner, Fn fn) {
    return Captioned(Button(name, parent, anchor, pos, look, owner, std::move(fn)), caption);
}

}  // namespace brisvel::kit
