/*
 * Builds interface elements in two steps: Place or Fill makes a rectangle, then Picture, Panel,
 * Gauge, Label or Button adds the components that draw on it or react. The functions return the
 * new component, so callers can adjust it further. The one piece of shared state is the installed
 * button maker, which affects only buttons made after it is set.
 */
#include "framework/screen_kit.h"

namespace brisvel::kit {

using engine::Vec2;
using engine::ui::CreateRect;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {
// Button names the caption object with this and CaptionOf finds it by the same name, so both must
// use the constant.
constexpr const char* kCaptionName = "Text";
ButtonMaker buttonMaker = nullptr;
}  // namespace

void SetButtonMaker(ButtonMaker maker) { buttonMaker = maker; }

engine::ui::Canvas* ScreenCanvas(engine::GameObject& root, int order) {
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = order;
    canvas->referenceResolution = kReferenceSize;
    canvas->screenMatchMode = engine::ui::Canvas::ScreenMatchMode::Expand;
    return canvas;
}

RectTransform* Place(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = CreateRect(name, parent.object, size);
    // Both anchors at one point keep the rectangle at its given size when the parent's size
    // changes.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    return rt;
}

RectTransform* Place(const std::string& name, Parent parent, Vec2 size) {
    return Place(name, parent, anchor::kCenter, {}, size);
}

RectTransform* Fill(const std::string& name, Parent parent, float margin) {
    auto* rt = CreateRect(name, parent.object);
    rt->Stretch();
    // Both sides lose the margin, hence the doubling: a margin of 10 gives -20 in width and
    // height.
    rt->sizeDelta = {-2 * margin, -2 * margin};
    return rt;
}

Image* Picture(RectTransform* rt, const std::string& sprite, Fit fit) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = fit == Fit::KeepAspect;
    img->raycastTarget = false;
    return img;
}

Image* Panel(RectTransform* rt, const std::string& sprite, engine::Color color) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Image* Gauge(RectTransform* rt, const std::string& sprite) {
    // Stretch, so that the bar fills rt whatever the sprite's proportions.
    auto* img = Picture(rt, sprite, Fit::Stretch);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 0;
    return img;
}

Text* Label(RectTransform* rt, const style::TextStyle& style, std::string text) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = style.size;
    t->bold = style.bold;
    t->color = style.color;
    if (style.shrinkToFit) {
        t->bestFit = true;
        t->maxFontSize = style.size;
        // Shrinking stops at half the style's size: a 40 label goes no lower than 20.
        t->minFontSize = style.size * 0.5f;
    }
    t->raycastTarget = false;
    return t;
}

engine::ui::Button* Button(RectTransform* rt, const style::ButtonLook& look) {
    auto* face = rt->gameObject()->AddComponent<Image>();
    // A look may have no face, and a string cannot be assigned from a null pointer.
    face->sprite = look.face ? look.face : "";
    face->color = look.tint;
    face->preserveAspect = look.keepAspect;
    // An installed maker must return a button, as the result is used at once without a null check.
    auto* button = buttonMaker ? buttonMaker(*rt->gameObject())
                               : rt->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    if (look.caption)
        Label(CreateRect(kCaptionName, rt->gameObject(), look.captionSize), *look.caption);
    return button;
}

Text* CaptionOf(const engine::ui::Button* button) {
    // Each step passes null on, so a null button, or one without a caption object, gives null.
    engine::GameObject* o = button ? button->gameObject() : nullptr;
    engine::GameObject* caption = o ? o->Find(kCaptionName) : nullptr;
    return caption ? caption->GetComponent<Text>() : nullptr;
}

engine::ui::Button* Captioned(engine::ui::Button* button, const std::string& caption) {
    if (Text* text = CaptionOf(button)) text->text = caption;
    return button;
}

}  // namespace brisvel::kit
