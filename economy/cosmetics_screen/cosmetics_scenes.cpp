/*
 * Builds the cosmetics screen in code and, in development builds, a browser of the catalogue.
 * RegisterScenes gives the scene manager one builder function per scene. A builder creates the
 * window, adds the controller and fills its fields with containers, templates and a layout
 * callback, but makes no cards. CosmeticController's Start later calls a kind's template once per
 * visible item and then onCardsPlaced, which measures the grids and stacks the page. The fields
 * therefore have to be complete before Start runs.
 */
#include "economy/cosmetics_screen/cosmetics_scenes.h"

#include <algorithm>
#include <string>

#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics/ink_ui.h"
#include "economy/cosmetics_screen/cosmetic_browser_controller.h"
#include "economy/cosmetics_screen/cosmetic_cards.h"
#include "economy/cosmetics_screen/cosmetic_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"
#include "simulation/drawing/rainbow_ui.h"

namespace veved::cosmetics_screen {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using Type = CosmeticType;

namespace {

constexpr Vec2 kWindow{510, 920};
constexpr Vec2 kPage{470, 720};
constexpr Vec2 kCard{140, 176};
constexpr float kSpacing = 12;
// Three cards and two gaps take 3 * 140 + 2 * 12 = 444, which fits the page width of 470.
constexpr int kColumns = 3;
constexpr float kSectionTitle = 40;

constexpr style::ButtonLook kCardLook{kCard, style::art::kPanel, style::palette::kPlain, false};
constexpr style::ButtonLook kTabLook{{104, 74}, style::art::kPanel, style::palette::kPlain, false};
constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");
constexpr engine::Color kBadgeRed{0.93f, 0.30f, 0.30f, 1};
constexpr engine::Color kTabOpen{1, 1, 1, 1};
constexpr engine::Color kTabClosed{0.72f, 0.76f, 0.84f, 1};

// A tinted face that lets touches through to the card's button.
engine::ui::Image* Tint(RectTransform* rt, engine::Color color) {
    auto* image = kit::Picture(rt, style::art::kPanel, kit::Fit::Stretch);
    image->color = color;
    return image;
}

// All strips of a card share this place at its lower edge and overlap, so the card's state has to
// leave just one of them active.
GameObject* Strip(const char* name, RectTransform* card, engine::Color color) {
    auto* rt = kit::Place(name, card, kit::anchor::kBottom, {0, 24}, {128, 38});
    Tint(rt, color);
    return rt->gameObject();
}

engine::ui::Text* StripLabel(GameObject* strip, const std::string& text) {
    return kit::Label(kit::Fill("Text", strip, 3), style::kCaption, text);
}

// What every card has: the face, the state strips, the timer, the in-use mark and the badge.
template <typename Card>
Card* CardBase(GameObject& container) {
    auto* rt = kit::Place("Card", &container, kCard);
    // Kept inactive while it is put together; the controller activates the card after Init has
    // filled it.
    rt->gameObject()->SetActive(false);
    auto* card = rt->gameObject()->AddComponent<Card>();
    // The handler belongs to the base class, so one OnClick serves all four kinds and reaches
    // their differences through virtual calls.
    card->button = kit::Button(rt, kCardLook, card, &CosmeticCard::OnClick);

    // In use: a green strip with the star.
    card->panelEquipped = Strip("PanelEquipped", rt, style::palette::kConfirm);
    kit::Picture(kit::Fill("Star", card->panelEquipped.Get(), 4), "Art/UI/Star_filled.svg");

    auto* locked = Strip("PanelLocked", rt, style::palette::kCancel);
    kit::Picture(kit::Place("Coin", locked, kit::anchor::kLeft, {20, 0}, {28, 28}),
                 "Art/UI/Coin.svg");
    // Left without text until InitCommon writes the price. The label is shifted 14 to the right to
    // clear the coin: on the 128 wide strip the coin covers 6 to 34 and the label 33 to 123.
    card->textPrice = kit::Label(
        kit::Place("TextPrice", locked, kit::anchor::kCenter, {14, 0}, {90, 32}), style::kCaption);
    card->panelLocked = locked;
    // The default text is for reward items; a challenge ink replaces it with its level.
    card->panelLocked2 = Strip("PanelLocked2", rt, style::palette::kInk);
    StripLabel(card->panelLocked2.Get(), Localization::GetText("locked"))->color =
        style::palette::kPlain;
    card->panelWatchVideo = Strip("PanelWatchVideo", rt, style::palette::kConfirm);
    StripLabel(card->panelWatchVideo.Get(), Localization::GetText("watch_ad"));
    card->panelUnlocked = Strip("PanelUnlocked", rt, style::palette::kPlain);
    StripLabel(card->panelUnlocked.Get(), Localization::GetText("use"));

    auto* timer = kit::Place("PanelTimer", rt, kit::anchor::kTop, {0, -16}, {120, 26});
    Tint(timer, style::palette::kDim);
    card->panelTimerText = kit::Label(kit::Fill("Text", timer, 2), style::kBody);
    card->panelTimerText->color = style::palette::kPlain;
    // Has to start hidden: the card's Update takes a visible timer panel as a running countdown,
    // and InitCommon shows it only for a timed unlock.
    timer->gameObject()->SetActive(false);
    card->panelTimer = timer->gameObject();

    auto* mark = kit::Place("ImageEquipped", rt, kit::anchor::kTopLeft, {18, -18}, {30, 30});
    kit::Picture(mark, "Art/UI/Star_filled.svg");
    card->imageEquipped = mark->gameObject();
    auto* badge = kit::Place("Badge", rt, kit::anchor::kTopRight, {-12, -12}, {22, 22});
    Tint(badge, kBadgeRed);
    card->badge = badge->gameObject();
    card->soundUnlock = engine::Audio::LoadClip("coin");
    return card;
}

// The preview covers 11 to 121 from the card's top. The strips cover 133 to 171 of its 176 height,
// so the two do not touch.
RectTransform* Preview(CosmeticCard* card) {
    return kit::Place("Preview", card->gameObject(), kit::anchor::kTop, {0, -66}, {110, 110});
}

CosmeticCard* GlassCard(GameObject& container) {
    auto* card = CardBase<CosmeticGlassItem>(container);
    auto* preview = Preview(card);
    // The sprites of glass and face are set by the card's Init, as they differ per item.
    card->glass = kit::Picture(kit::Fill("Glass", preview), "");
    card->faceIcon =
        kit::Picture(kit::Place("Face", preview, kit::anchor::kCenter, {0, -4}, {70, 70}), "");
    return card;
}

CosmeticCard* PencilCard(GameObject& container) {
    auto* card = CardBase<CosmeticPencilItem>(container);
    auto* preview = Preview(card);
    card->inkColor =
        Tint(kit::Place("InkColor", preview, kit::anchor::kBottomLeft, {22, 14}, {40, 12}),
             style::palette::kPlain);
    card->pencilIcon = kit::Picture(kit::Fill("PencilIcon", preview), "");
    return card;
}

CosmeticCard* InkCard(GameObject& container) {
    auto* card = CardBase<CosmeticInkItem>(container);
    auto* preview = Preview(card);
    // Clips the rainbow strip below, which is far wider than the preview.
    preview->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* swatch = preview->gameObject()->AddComponent<InkUI>();
    swatch->liquid = Tint(kit::Fill("Liquid", preview, 14), style::palette::kPlain);
    auto* rainbowHolder = kit::Fill("Rainbow", preview, 14);
    auto* rainbow = rainbowHolder->gameObject()->AddComponent<RainbowUI>();
    swatch->rainbow = rainbow;
    // The preview of 110 less an inset of 14 on both sides leaves 82, the strip's height. Its
    // centre at 256, half of its width of 512, puts its left end on the holder's left edge.
    rainbow->rainbow = kit::Place("Strip", rainbowHolder, kit::anchor::kLeft, {256, 0}, {512, 82});
    kit::Picture(rainbow->rainbow.Get(), "Art/Cosmetics/Inks/ink-rainbow.svg", kit::Fit::Stretch);
    auto* shine = kit::Place("Shine", preview, kit::anchor::kTopRight, {-26, -26}, {34, 34});
    kit::Picture(shine, "Art/UI/Star_filled.svg");
    swatch->shine = shine->gameObject();
    card->ink = swatch;
    // A challenge ink's lock tells which level earns it.
    auto* locked2 = card->panelLocked2.Get();
    // The search includes inactive objects, because the card is still inactive at this point. If
    // no label is found, panelLocked2Text stays unset and Init skips the level text.
    if (auto* label = locked2->GetComponentInChildren<engine::ui::Text>(true)) {
        // Widened from the inset label to the whole strip, since a challenge ink writes two lines:
        // the challenge's title and the level.
        label->rectTransform()->SetSize({128, 38});
        card->panelLocked2Text = label;
    }
    return card;
}

CosmeticCard* VevedCard(GameObject& container) {
    auto* card = CardBase<CosmeticVevedItem>(container);
    auto* preview = Preview(card);
    card->vevedColor = Tint(kit::Fill("VevedColor", preview, 6), style::palette::kPlain);
    // The drop art is the same on every water card; only vevedColor is set per item.
    kit::Picture(kit::Fill("Drop", preview, 20), "Art/Cosmetics/Waters/veved-01.svg");
    return card;
}

// A grid of cards under parent; its height follows its cards (Fit below).
RectTransform* Grid(const char* name, kit::Parent parent) {
    // One row high to begin with; StackPage sets the real height once the cards are in.
    auto* rt = kit::Place(name, parent, kit::anchor::kTop, {}, {kPage.x, kCard.y});
    auto* grid = rt->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = kCard;
    grid->spacing = {kSpacing, kSpacing};
    // The column count is fixed so that the rows drawn agree with those GridHeight works out from
    // kColumns.
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    return rt;
}

// A reward sub-panel: its title and its own grid.
void Section(CosmeticController::KindPage& page, RectTransform* content, const char* name,
             const char* title, engine::Ref<GameObject> CosmeticController::KindPage::*panel,
             engine::Ref<GameObject> CosmeticController::KindPage::*items) {
    auto* rt = kit::Place(name, content, kit::anchor::kTop, {}, {kPage.x, kSectionTitle});
    // The language table names only the daily gift; the other two go untitled.
    kit::Label(kit::Place("Title", rt, kit::anchor::kTop, {0, -kSectionTitle / 2},
                          {kPage.x, kSectionTitle}),
               style::kCaption, title ? Localization::GetText(title) : std::string());
    // The grid has to stay the last child of the section, because StackPage finds it as the last
    // entry of children.
    auto* grid = Grid("Items", rt);
    // The member pointers let one function fill any of the three pairs of section fields in
    // KindPage.
    page.*panel = rt->gameObject();
    page.*items = grid->gameObject();
}

float GridHeight(const GameObject& grid) {
    int n = 0;
    // Hidden and destroyed children are left out, as they may still be in the list but should take
    // no room.
    for (auto* child : grid.children())
        if (child->activeSelf() && !child->IsDestroyed()) ++n;
    // Rounds up: 7 cards give (7 + 2) / 3 = 3 rows, and so 3 * 176 + 2 * 12 = 552. An empty grid
    // returns 0, since the formula would otherwise give a negative gap.
    const int rows = (n + kColumns - 1) / kColumns;
    return rows == 0 ? 0 : rows * kCard.y + (rows - 1) * kSpacing;
}

// Stacks the page's active sections and its own grid from the top and sizes the content.
void StackPage(RectTransform* content, const CosmeticController::KindPage& page) {
    // y is the top edge of the next block, measured downwards from the content's top and so
    // negative.
    float y = -kSpacing;
    auto place = [&](RectTransform* rt, float height) {
        rt->SetSize({kPage.x, height});
        // Positions refer to a block's centre. A first block 552 high is centred at -12 - 276 =
        // -288, and the next one starts at -576.
        rt->anchoredPosition = {0, y - height / 2};
        y -= height + kSpacing;
    };
    for (const auto* section : {&page.panelDaily, &page.panelBonusLevel, &page.panelChest}) {
        auto* panel = section->Get();
        // A hidden section takes no room, so the blocks after it move up.
        if (!panel || !panel->activeSelf()) continue;
        GameObject* items = panel->children().empty() ? nullptr : panel->children().back();
        const float h = items ? GridHeight(*items) : 0;
        if (items) {
            auto* irt = items->GetComponent<RectTransform>();
            irt->SetSize({kPage.x, h});
            // Measured from the section's top, where the title takes the first 40. One row of 176
            // is centred at -40 - 88 = -128.
            irt->anchoredPosition = {0, -kSectionTitle - h / 2};
        }
        // A visible section without cards still takes the height of its title.
        place(panel->GetComponent<RectTransform>(), kSectionTitle + h);
    }
    if (auto* grid = page.panel.Get())
        place(grid->GetComponent<RectTransform>(), GridHeight(*grid));
    // Not smaller than the page: a lone grid of 3 rows needs 576 and gets 720, while one of 5 rows
    // is 928 high and gives 952.
    content->SetSize({kPage.x, std::max(kPage.y, -y)});
    // Lines the content's top up with the view's top, which also scrolls the page back to its
    // start.
    content->anchoredPosition = {0, -content->sizeDelta.y / 2};
}

// One tab page: a vertical scroll view over the reward sections and the kind's grid.
GameObject* Page(CosmeticController* c, CosmeticController::KindPage& page, RectTransform* win,
                 const char* name, CosmeticController::CardTemplate prefab) {
    // With its centre 70 below the window's, the page ends 30 above the window's lower edge and
    // starts 5 below the tab bar.
    auto* view = kit::Place(name, win, kit::anchor::kCenter, {0, -70}, kPage);
    view->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    auto* content = kit::Place("Content", view, kit::anchor::kTop, {}, kPage);
    scroll->content = content;
    Section(page, content, "PanelDaily", "daily_reward", &CosmeticController::KindPage::panelDaily,
            &CosmeticController::KindPage::panelDailyItems);
    Section(page, content, "PanelBonusLevel", nullptr,
            &CosmeticController::KindPage::panelBonusLevel,
            &CosmeticController::KindPage::panelBonusLevelItems);
    Section(page, content, "PanelChest", nullptr, &CosmeticController::KindPage::panelChest,
            &CosmeticController::KindPage::panelChestItems);
    page.panel = Grid("Items", content)->gameObject();
    // Only stored here; the controller calls it later, once per card.
    page.prefab = std::move(prefab);
    (void)c;
    return view->gameObject();
}

void AddTab(TabGroup* tabs, RectTransform* bar, GameObject* page, engine::Ref<GameObject>& badge,
            const std::string& icon) {
    auto* rt = kit::Place("Tab", bar, kTabLook.size);
    auto* button = kit::Button(rt, kTabLook);
    kit::Picture(kit::Fill("Icon", rt, 8), icon);
    auto* b = kit::Place("Badge", rt, kit::anchor::kTopRight, {-10, -10}, {22, 22});
    Tint(b, kBadgeRed);
    // badge refers to the page's own tabBadge field, which is how the controller comes to show and
    // hide it.
    badge = b->gameObject();
    // The position in pages becomes the tab index, so the order of the AddTab calls decides it.
    tabs->pages.push_back({button, page, {}, {}, {}});
}

void BuildCosmetic(engine::Scene& scene) {
    auto* root = GameObject::Create("Cosmetic", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    // Added before the window's contents because the close button and the pages below need the
    // controller.
    auto* c = root->AddComponent<CosmeticController>();
    auto* win = kit::Place("Window", root, kWindow);
    kit::Panel(win, style::art::kPanel);
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -45}, {360, 60}), style::kPopupTitle,
               Localization::GetText("skins"));
    kit::Button("ButtonBack", win, kit::anchor::kTopRight, {-30, -30}, kClose, c,
                &CosmeticController::Back);

    auto* bar = kit::Place("Tabs", win, kit::anchor::kTop, {0, -125}, {kPage.x, 80});
    auto* layout = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Four tabs of 104 and three gaps of 10 take 446 of the bar's 470.
    layout->spacing = 10;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    auto* tabs = bar->gameObject()->AddComponent<TabGroup>();
    tabs->activeColor = kTabOpen;
    tabs->inactiveColor = kTabClosed;
    c->tabGroup = tabs;

    // Tab order: pencil, glass, water, ink.
    auto* pencil = Page(c, c->pencil, win, "PagePencil", PencilCard);
    auto* glass = Page(c, c->glass, win, "PageGlass", GlassCard);
    auto* veved = Page(c, c->veved, win, "PageVeved", VevedCard);
    auto* ink = Page(c, c->ink, win, "PageInk", InkCard);
    // Each tab wears the first item of its catalogue, so none of the four may be empty. The order
    // of these calls has to agree with CosmeticController::TabOf, or badges would be cleared for
    // the wrong kind.
    AddTab(tabs, bar, pencil, c->pencil.tabBadge, Cosmetics::allPencils()[0].LoadSprite());
    AddTab(tabs, bar, glass, c->glass.tabBadge, Cosmetics::allGlasses()[0].LoadGlassSprite());
    AddTab(tabs, bar, veved, c->veved.tabBadge, VevedSwatchArt(Cosmetics::allWaters()[0].id));
    AddTab(tabs, bar, ink, c->ink.tabBadge, InkSwatchArt(Cosmetics::allInks()[0].id));

    engine::Ref<CosmeticController> self(c);
    c->onCardsPlaced = [self](GameObject& container) {
        auto* ctl = self.Get();
        if (!ctl) return;
        for (auto* page : {&ctl->veved, &ctl->glass, &ctl->pencil, &ctl->ink}) {
            // BuildCards also passes the section containers, which match no page's main grid and
            // are skipped. The call for the main grid comes first, after all cards are in their
            // places, and lays out the sections as well.
            if (page->panel.Get() != &container) continue;
            // The grid's parent is the scroll content, which is what StackPage resizes.
            auto* content = container.parent()->GetComponent<RectTransform>();
            StackPage(content, *page);
        }
    };
}

#if VEVED_DEV_PANEL
// ---- the developer's cosmetics browser, in development builds only ----

constexpr Vec2 kRow{112, 64};

// A browser row: the id under a picture child of the given name (with a first child of its
// own when inner is set).
CosmeticBrowserController::RowTemplate BrowserRow(const char* child, const char* inner,
                                                  std::string sprite, std::string innerSprite) {
    // Captures by value because the template outlives this call. The sprites are copied as
    // strings, but of child and inner only the pointers are, so these have to be literals or live
    // as long as the template.
    return [=](GameObject& container) {
        auto* rt = kit::Place("Row", &container, kRow);
        // Made inactive like the cards; rows that stay inactive are not counted in the layout
        // below.
        rt->gameObject()->SetActive(false);
        auto* picture = kit::Place(child, rt, kit::anchor::kTop, {0, -20}, {40, 40});
        kit::Picture(picture, sprite);
        if (inner) kit::Picture(kit::Fill(inner, picture, 6), innerSprite);
        auto* label = kit::Label(
            kit::Place("Text", rt, kit::anchor::kBottom, {0, 12}, {kRow.x, 22}), style::kBody);
        label->fontSize = 12;
        return rt->gameObject();
    };
}

GameObject* BrowserColumn(RectTransform* win, int index, const char* name) {
    auto* view = kit::Place(name, win, kit::anchor::kTopLeft,
                            {20 + kRow.x / 2 + index * (kRow.x + 6), -120 - 380}, {kRow.x, 760});
    view->gameObject()->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    auto* content = kit::Place("Content", view, kit::anchor::kTop, {}, {kRow.x, 760});
    auto* layout = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    scroll->content = content;
    return content->gameObject();
}

void BuildCosmeticBrowser(engine::Scene& scene) {
    auto* root = GameObject::Create("CosmeticBrowser", nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    auto* c = root->AddComponent<CosmeticBrowserController>();
    auto* win = kit::Place("Window", root, kWindow);
    kit::Panel(win, style::art::kPanel);
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -45}, {360, 60}), style::kPopupTitle,
               "Cosmetics");
    kit::Button("ButtonHome", win, kit::anchor::kTopRight, {-30, -30},
                style::Icon("Art/UI/Button_home.svg"), c, &CosmeticBrowserController::Home);
    c->contentPencil = BrowserColumn(win, 0, "Pencils");
    c->contentGlass = BrowserColumn(win, 1, "Glasses");
    c->contentVeved = BrowserColumn(win, 2, "Waters");
    c->contentInk = BrowserColumn(win, 3, "Inks");
    c->itemPencil = BrowserRow("Image", nullptr, "", "");
    c->itemGlass = BrowserRow("Glass", "Face", "", "");
    c->itemVeved = BrowserRow("Image", nullptr, VevedSwatchArt("veved-01"), "");
    c->itemInk = BrowserRow("Bottle", "Swatch", style::art::kPanel, style::art::kPanel);
    c->onRowsPlaced = [](GameObject& container) {
        int n = 0;
        for (auto* child : container.children())
            if (child->activeSelf()) ++n;
        auto* rt = container.GetComponent<RectTransform>();
        // A row takes 64 and a gap of 4: 20 rows give 1360, while 5 would give 340 and are raised
        // to the view's 760.
        rt->SetSize({kRow.x, std::max(760.0f, n * (kRow.y + 4))});
        rt->anchoredPosition = {0, -rt->sizeDelta.y / 2};
    };
}
#endif

}  // namespace

// Records the builders without running them, so it has to be called before either scene is loaded.
void RegisterScenes() {
    engine::SceneManager::Register(scenes::kCosmetic, BuildCosmetic);
#if VEVED_DEV_PANEL
    engine::SceneManager::Register(scenes::kCosmeticBrowser, BuildCosmeticBrowser);
#endif
}

}  // namespace veved::cosmetics_screen
