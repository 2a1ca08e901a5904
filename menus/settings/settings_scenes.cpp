/*
 * Builds the settings, terms and consent scenes in code and registers each builder under its scene
 * name. A builder makes a dimmed root, puts the controller on it, adds windows whose buttons call
 * that controller, and hands the controller the labels, panels or switches it works on later.
 * Fixed captions get a LocalizedText holding their text id, while labels the controller writes
 * itself do not. The helpers ahead of the builders hold the shared sizes and wiring.
 */
#include "menus/settings/settings_scenes.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "framework/localization.h"
#include "framework/localized_text.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"
#include "menus/settings/gdpr_controller.h"
#include "menus/settings/settings_controller.h"
#include "menus/settings/tos_controller.h"
#include "menus/widgets/rich_text_link.h"
#include "menus/widgets/toggle_setting.h"

namespace veved::settings {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::LocalizedText;

namespace {

// A settings row and a half-width one, drawn in the popups' action looks.
constexpr style::ButtonLook kRow{{380, 56}, style::art::kPanel, style::palette::kConfirm,
                                 false,     &style::kCaption,   {350, 44}};
// Two of these and a gap of 10 fill one full row: 185 + 10 + 185 = 380.
constexpr style::ButtonLook kHalfRow{{185, 56}, style::art::kPanel, style::palette::kCancel,
                                     false,     &style::kCaption,   {165, 44}};
constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");

// A label that follows the language switch.
engine::ui::Text* Localized(
    engine::ui::Text* label, const char* id,
    LocalizedText::TextCase textCase = LocalizedText::TextCase::NormalCase) {
    auto* lt = label->gameObject()->AddComponent<LocalizedText>();
    lt->ID = id;
    lt->textCase = textCase;
    lt->text = label;
    // Refresh comes last, when the id, the case and the target label are all set.
    lt->Refresh();
    return label;
}

// A label whose links open under the finger: unlike other labels it takes touches.
void Linked(engine::ui::Text* label) {
    label->raycastTarget = true;
    label->gameObject()->AddComponent<RichTextLink>()->text = label;
}

engine::GameObject* PopupRoot(engine::Scene& scene, const char* name) {
    auto* root = engine::GameObject::Create(name, nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    // The dim layer is made first, so the windows added later follow it among the root's children.
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    return root;
}

engine::ui::RectTransform* Window(kit::Parent parent, const char* name, engine::Vec2 size) {
    auto* win = kit::Place(name, parent, size);
    kit::Panel(win, style::art::kPanel);
    return win;
}

// fromTop is a positive distance downwards. It is negated because offsets grow upwards from the
// anchor: 45 becomes -45.
void Title(engine::ui::RectTransform* win, float fromTop, const char* id) {
    auto* rt = kit::Place("Title", win, kit::anchor::kTop, {0, -fromTop}, {380, 60});
    Localized(kit::Label(rt, style::kPopupTitle), id);
}

// The layout group places the children, so rows are given a size and no position, and the order in
// which they are created is their order on the screen.
engine::ui::RectTransform* Column(kit::Parent parent, engine::Vec2 pos, engine::Vec2 size,
                                  float spacing) {
    auto* col = kit::Place("Rows", parent, kit::anchor::kCenter, pos, size);
    auto* layout = col->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    return col;
}

// The sideways counterpart of Column, used to put two half-width buttons where one full row would
// stand.
engine::ui::RectTransform* Row(kit::Parent parent, engine::Vec2 size, float spacing) {
    auto* row = kit::Place("Row", parent, size);
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    return row;
}

// A row button in a layout: its caption is the label returned.
template <typename Owner, typename Fn>
engine::ui::Text* RowButton(const char* name, kit::Parent parent, const style::ButtonLook& look,
                            Owner* owner, Fn fn, engine::GameObject** button = nullptr) {
    auto* b = kit::Button(kit::Place(name, parent, look.size), look, owner, fn);
    // The returned label belongs to the caption, so a caller that wants to show or hide the whole
    // button asks for its object here.
    if (button) *button = b->gameObject();
    return kit::CaptionOf(b);
}

void BuildSettings(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "Settings");
    // The controller is added before the buttons because each of them is bound to it as it is
    // made.
    auto* c = root->AddComponent<SettingsController>();
    using S = SettingsController;
    auto* win = Window(root, "Window", {470, 820});
    Title(win, 45, "settings");
    kit::Button("ButtonBack", win, kit::anchor::kTopRight, {-30, -30}, kClose, c, &S::Back);
    // Left without a text id, since the controller's Start fills it from a remote variable.
    c->optionsTitleText = kit::Label(
        kit::Place("OptionsTitle", win, kit::anchor::kTop, {0, -95}, {380, 30}), style::kBody);

    // Ten rows of 56 with nine gaps of 10 take 560 + 90 = 650 of the 680 available. Another row
    // would need 66 more and no longer fit.
    auto* rows = Column(win, {0, -40}, {400, 680}, 10);
    // These four captions are not wrapped in Localized: the controller writes the name and the
    // state together, and a LocalizedText would put its own text in their place.
    c->musicText = RowButton("ButtonMusic", rows, kRow, c, &S::ToggleMusic);
    c->sfxText = RowButton("ButtonSFX", rows, kRow, c, &S::ToggleSFX);
    c->vibrationText = RowButton("ButtonVibration", rows, kRow, c, &S::ToggleVibration);
    c->languageText = RowButton("ButtonLanguage", rows, kRow, c, &S::ToggleLanguage);
    engine::GameObject* privacy = nullptr;
    Localized(RowButton("ButtonPrivacy", rows, kRow, c, &S::ShowGDPR, &privacy), "privacy");
    // The controller switches this whole button on or off in Start, depending on whether the
    // consent rules apply.
    c->buttonPrivacy = privacy;
    Localized(RowButton("ButtonRate", rows, kRow, c, &S::RateUs), "rate_us");
    auto* social = Row(rows, {380, 56}, 10);
    Localized(RowButton("ButtonLikeUs", social, kHalfRow, c, &S::LikeUs), "like_us");
    Localized(RowButton("ButtonFollowUs", social, kHalfRow, c, &S::FollowUs), "follow_us");
    Localized(RowButton("ButtonCloud", rows, kRow, c, &S::ToggleSaveLoad), "cloud_save");
    auto* saveLoad = Row(rows, {380, 56}, 10);
    // Row names its object "Row", so this one is renamed to tell it from the social row.
    saveLoad->gameObject()->name = "PanelSaveLoad";
    Localized(RowButton("ButtonSave", saveLoad, kHalfRow, c, &S::SaveProgress), "save");
    Localized(RowButton("ButtonLoad", saveLoad, kHalfRow, c, &S::LoadProgress), "load");
    // The row as a whole is the panel: Start hides it, and the cloud button above toggles it with
    // both of its buttons.
    c->panelSaveLoad = saveLoad->gameObject();
    Localized(RowButton("ButtonTerms", rows, kRow, c, &S::ShowTerms), "terms_title");
}

// The terms window has one way out, the accept button, which calls the controller's Close. The
// text has to be passed to Linked, or its links would not react to touches.
void BuildTOS(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "TOS");
    auto* c = root->AddComponent<TOSController>();
    auto* win = Window(root, "Window", {450, 460});
    c->window = win->gameObject();
    Title(win, 50, "terms_title");
    auto* text = kit::Label(kit::Place("Text", win, kit::anchor::kCenter, {0, 20}, {390, 230}),
                            style::kBody);
    Localized(text, "terms_links");
    Linked(text);
    auto* accept = kit::Button("ButtonAccept", win, kit::anchor::kBottom, {0, 65},
                               style::kConfirmButton, c, &TOSController::Close);
    Localized(kit::CaptionOf(accept), "accept");
}

// A consent panel: a title, a message, and the buttons the caller adds.
engine::ui::RectTransform* ConsentPanel(engine::GameObject* root, const char* name,
                                        const char* title, const char* message) {
    auto* win = Window(root, name, {460, 520});
    Title(win, 50, title);
    auto* text = kit::Label(kit::Place("Text", win, kit::anchor::kCenter, {0, 60}, {400, 220}),
                            style::kBody);
    Localized(text, message);
    Linked(text);
    // Panels start hidden, so a freshly loaded consent scene shows only the dim layer until
    // someone calls one of the controller's Show methods.
    win->gameObject()->SetActive(false);
    return win;
}

template <typename Fn>
void ConsentButton(const char* name, engine::ui::RectTransform* win, engine::Vec2 pos,
                   const style::ButtonLook& look, const char* caption, GDPRController* c, Fn fn) {
    // The offset is measured from the window's bottom edge, so a positive y moves the button up
    // into the window.
    auto* b = kit::Button(name, win, kit::anchor::kBottom, pos, look, c, fn);
    Localized(kit::CaptionOf(b), caption);
}

// Builds one line with a caption on the left and the switch on the right; y is measured from the
// window's centre, with positive values above it. The label's 260 and the switch's 120 leave 20 of
// the line's 400 free.
ToggleSetting* Switch(const char* name, engine::ui::RectTransform* win, float y,
                      const char* caption) {
    auto* line = kit::Place(name, win, kit::anchor::kCenter, {0, y}, {400, 64});
    Localized(kit::Label(kit::Place("Label", line, kit::anchor::kLeft, {130, 0}, {260, 60}),
                         style::kCaption),
              caption);
    auto* knobs = kit::Place("Switch", line, kit::anchor::kRight, {-60, 0}, {120, 64});
    // The toggle sits on the same object as the button, and the click goes to it rather than to
    // the controller, which hears of changes through the listener it adds in Start.
    auto* toggle = knobs->gameObject()->AddComponent<ToggleSetting>();
    // The off knob is the button's face; the on knob covers it while on.
    kit::Button(knobs, {{120, 64}, "Art/UI/Toggle_off.svg"}, toggle, &ToggleSetting::OnClick);
    toggle->knobOn = kit::Picture(kit::Fill("KnobOn", knobs), "Art/UI/Toggle_on.svg");
    toggle->knobOff = kit::Picture(kit::Fill("KnobOff", knobs), "Art/UI/Toggle_off.svg");
    return toggle;
}

// Builds the four consent panels and the paths between them. The introduction either accepts
// everything or leads through the settings introduction to the switches. Accepting there closes
// the screen if both are on and otherwise shows the refusal panel, which can close it or go back
// to the switches.
void BuildGDPR(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "GDPR");
    auto* c = root->AddComponent<GDPRController>();
    using G = GDPRController;
    const auto& ok = style::kConfirmButton;
    const auto& other = style::kCancelButton;

    auto* intro = ConsentPanel(root, "PanelIntro", "gdpr_intro_title", "gdpr_intro_text");
    // Paired buttons stand 95 to each side of the middle, and a single one stands at 0.
    ConsentButton("ButtonAcceptAll", intro, {-95, 60}, ok, "gdpr_accept_all", c, &G::AcceptAll);
    ConsentButton("ButtonManage", intro, {95, 60}, other, "gdpr_manage", c, &G::ShowSettingsIntro);
    c->panelIntro = intro->gameObject();

    auto* settingsIntro =
        ConsentPanel(root, "PanelSettingsIntro", "gdpr_settings_title", "gdpr_settings_intro_text");
    ConsentButton("ButtonNext", settingsIntro, {0, 60}, ok, "next", c, &G::ShowSettings);
    c->panelSettingsIntro = settingsIntro->gameObject();

    // Built from Window directly, because it holds switches where ConsentPanel would put a
    // message. It therefore has to be hidden by hand below, as the others are inside ConsentPanel.
    auto* settings = Window(root, "PanelSettings", {460, 520});
    Title(settings, 50, "gdpr_settings_title");
    // The switches are 90 apart, at 70 and -20, so their lines of 64 do not overlap.
    c->toggleAnalytics = Switch("Analytics", settings, 70, "gdpr_analytics");
    c->toggleAds = Switch("Ads", settings, -20, "gdpr_ads");
    ConsentButton("ButtonAccept", settings, {0, 60}, ok, "accept", c, &G::AcceptNewSettings);
    settings->gameObject()->SetActive(false);
    c->panelSettings = settings->gameObject();

    auto* sad = ConsentPanel(root, "PanelSad", "gdpr_sad_title", "gdpr_sad_text");
    // Closing from here leaves the switches' stored choices as they are, so the refusal stands.
    ConsentButton("ButtonUnderstand", sad, {-95, 60}, other, "gdpr_understand", c, &G::Understand);
    ConsentButton("ButtonBackToSettings", sad, {95, 60}, ok, "back", c, &G::ShowSettings);
    c->panelSad = sad->gameObject();
}

}  // namespace

// Registers under the same constants that the controllers load and unload by, so a scene's name is
// written in one place. A new scene in this file needs its own line here.
void RegisterScenes() {
    engine::SceneManager::Register(scenes::kSettings, BuildSettings);
    engine::SceneManager::Register(scenes::kTOS, BuildTOS);
    engine::SceneManager::Register(scenes::kGDPR, BuildGDPR);
}

}  // namespace veved::settings
