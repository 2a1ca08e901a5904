/*
 * Builds the object trees of two popups in code and registers a builder for each with the scene
 * manager. A builder makes the root, adds the controller to it, then places pictures, labels and
 * buttons, storing in the controller's fields those it must reach later; buttons are bound to
 * controller methods as they are made. The controller therefore has to exist before the pieces
 * that refer to it. A text left empty here is one handed to the controller to fill.
 */
#include "economy/shop/shop_scenes.h"

#include <string>

#include "economy/counters/counters.h"
#include "economy/shop/shop_controller.h"
#include "economy/shop/subscription_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"
#include "menus/scene_names.h"

namespace veved::shop {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;
using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

constexpr const char* kCoinArt = "Art/UI/Coin.svg";
constexpr const char* kHintArt = "Art/UI/Button_hint.svg";
constexpr const char* kCoinPileArt = "Art/Shop/CoinPile.svg";
constexpr const char* kMemberArt = "Art/Shop/Crown.svg";
constexpr Vec2 kShopWindow{500, 820};
constexpr Vec2 kPage{460, 560};
constexpr style::ButtonLook kTabLook{{140, 64}, style::art::kPanel, style::palette::kPlain,
                                     false,     &style::kCaption,   {126, 44}};
constexpr style::ButtonLook kFreeCoinsLook{{260, 72}, style::art::kPanel, style::palette::kConfirm,
                                           false,     &style::kCaption,   {236, 54}};
constexpr style::ButtonLook kClaimLook{{200, 64}, style::art::kPanel, style::palette::kConfirm,
                                       false,     &style::kCaption,   {130, 46}};
constexpr style::ButtonLook kClose = style::Icon("Art/UI/Button_close.svg");
constexpr engine::Color kTabOpen{1, 1, 1, 1};
constexpr engine::Color kTabClosed{0.72f, 0.76f, 0.84f, 1};

GameObject* PopupRoot(engine::Scene& scene, const char* name) {
    auto* root = GameObject::Create(name, nullptr, &scene);
    kit::ScreenCanvas(*root, kit::order::kPopup);
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);
    return root;
}

RectTransform* Window(GameObject* root, Vec2 at, Vec2 size) {
    auto* win = kit::Place("Window", root, kit::anchor::kCenter, at, size);
    kit::Panel(win, style::art::kPanel);
    return win;
}

engine::ui::Text* Text(const std::string& name, kit::Parent parent, Vec2 at, Vec2 size,
                       const style::TextStyle& look, const std::string& text = {}) {
    return kit::Label(kit::Place(name, parent, kit::anchor::kCenter, at, size), look, text);
}

// A free-coins offer: the amount over a button that asks for the advert.
void FreeCoins(ShopController* c, RectTransform* page, const char* name, float y, float pile) {
    // With positions taken as centres, the coins end 3 units above the text and the text 21 above
    // the button for any pile size, as the card's height and the text's offset both follow pile.
    // For pile 110 the card is 260 high: the coins reach down to 14, the text spans 11 to -33 and
    // the button starts at -54.
    auto* card = kit::Place(name, page, kit::anchor::kCenter, {0, y}, {420, pile + 150});
    kit::Picture(kit::Place("Coins", card, kit::anchor::kTop, {0, -pile / 2 - 6}, {pile, pile}),
                 kCoinPileArt);
    // This list and buttonWatchVideo below grow together, so one index means the same offer in
    // both: 0 for the small one, 1 for the large one.
    c->watchVideoRewardText.push_back(
        Text("RewardText", card, {0, 44 - pile / 2}, {360, 44}, style::kTitle));
    auto* b = kit::Button("ButtonWatchVideo", card, kit::anchor::kBottom, {0, 40}, kFreeCoinsLook,
                          Localization::GetText("watch_ad"), c, &ShopController::WatchVideo);
    c->buttonWatchVideo.push_back(engine::ui::RectOf(b->gameObject()));
}

// A member perk: its picture, its amount and what it is.
engine::ui::Text* Perk(kit::Parent parent, const char* name, float y, const char* art,
                       const std::string& caption) {
    // The amount starts empty and is returned so that the caller can store it in the controller;
    // the caption is fixed here.
    auto* row = kit::Place(name, parent, kit::anchor::kCenter, {0, y}, {400, 70});
    kit::Picture(kit::Place("Icon", row, kit::anchor::kLeft, {36, 0}, {56, 56}), art);
    auto* amount = Text("Amount", row, {-60, 0}, {120, 50}, style::kTitle);
    Text("Caption", row, {95, 0}, {190, 50}, style::kBody, caption);
    return amount;
}

// Pages share one rectangle and lie on top of each other, so only one at a time can be read. At
// 560 high and centred 90 below the middle, a page leaves 220 units of the 820 window above it for
// title and tabs, and 40 below.
RectTransform* Page(RectTransform* win, const char* name) {
    return kit::Place(name, win, kit::anchor::kCenter, {0, -90}, kPage);
}

void BuildShop(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "Shop");
    auto* win = Window(root, {0, -20}, kShopWindow);
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -45}, {300, 60}), style::kPopupTitle,
               Localization::GetText("shop"));
    counters::BuildCoinCounter(root, kit::anchor::kTopLeft, {90, -40});

    auto* bar = kit::Place("Tabs", win, kit::anchor::kTop, {0, -120}, {kPage.x, 70});
    auto* layout = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    auto* tabs = bar->gameObject()->AddComponent<TabGroup>();
    tabs->activeColor = kTabOpen;
    tabs->inactiveColor = kTabClosed;
    // Created before the pages because FreeCoins and the perk lines write into its fields.
    auto* c = root->AddComponent<ShopController>();
    c->tabGroup = tabs;

    // Page 0, offers: a note and a small free-coins offer.
    auto* offers = Page(win, "PageOffers");
    Text("Note", offers, {0, 170}, {400, 120}, style::kBody,
         Localization::GetText("shop_offers_note"));
    FreeCoins(c, offers, "FreeCoinsSmall", -110, 110);
    // Page 1, coins: the free-coins offer.
    auto* coins = Page(win, "PageCoins");
    Text("Heading", coins, {0, 230}, {400, 50}, style::kPopupTitle,
         Localization::GetText("free_coins"));
    FreeCoins(c, coins, "FreeCoins", -20, 230);
    // Page 2, the member page: the daily perks.
    auto* member = Page(win, "PageMember");
    kit::Picture(kit::Place("Crown", member, kit::anchor::kCenter, {0, 190}, {150, 120}),
                 kMemberArt);
    Text("Heading", member, {0, 100}, {400, 50}, style::kPopupTitle, Localization::GetText("vip"));
    c->perkRewardCoinsText =
        Perk(member, "PerkCoins", 20, kCoinArt, Localization::GetText("perk_daily_coins"));
    c->perkRewardHintsText =
        Perk(member, "PerkHints", -60, kHintArt, Localization::GetText("perk_daily_hints"));
    c->perkBonusCoinsText =
        Perk(member, "PerkBonus", -140, kCoinArt, Localization::GetText("perk_bonus_coins"));

    // The order of this array becomes the order of the tabs and of tabs->pages, so it must agree
    // with the page numbers above. Three tabs of 140 with two gaps of 10 take 440 of the bar's 460
    // units; a fourth would need 590.
    const std::pair<RectTransform*, const char*> pages[] = {
        {offers, "shop_tab_offers"}, {coins, "coins"}, {member, "vip"}};
    for (auto [page, caption] : pages) {
        // No position is given, because the bar's layout group arranges its children.
        auto* tab = kit::Captioned(kit::Button(kit::Place("Tab", bar, kTabLook.size), kTabLook),
                                   Localization::GetText(caption));
        tabs->pages.push_back({tab, page->gameObject(), {}, {}, {}});
    }
    kit::Button("ButtonBack", win, kit::anchor::kTopRight, {-30, -30}, kClose, c,
                &ShopController::Back);
}

// A claim: a button whose label reads the claim or the countdown, with an icon when claimable.
engine::ui::Text* Claim(SubscriptionController* c, RectTransform* win, const char* name, float y,
                        const char* art, engine::Ref<GameObject>& icon,
                        void (SubscriptionController::*fn)()) {
    auto* b = kit::Button(name, win, kit::anchor::kCenter, {100, y}, kClaimLook, c, fn);
    auto* rt = engine::ui::RectOf(b->gameObject());
    // The icon object goes out through the reference, which is a controller field, so Update can
    // switch it without searching for it.
    icon = kit::Picture(kit::Place("Icon", rt, kit::anchor::kLeft, {28, 0}, {36, 36}), art)
               ->gameObject();
    auto* text = kit::CaptionOf(b);
    // The icon covers 10 to 46 units from the button's left edge, so the caption moves 18 to the
    // right to make room. A button without a caption gives null, which is returned as it is.
    if (auto* trt = text ? engine::ui::RectOf(text->gameObject()) : nullptr)
        trt->anchoredPosition.x = 18;
    return text;
}

void BuildSubscription(engine::Scene& scene) {
    auto* root = PopupRoot(scene, "Subscription");
    auto* c = root->AddComponent<SubscriptionController>();
    counters::BuildCoinCounter(root, kit::anchor::kTopLeft, {90, -60});
    counters::BuildHintCounter(root, kit::anchor::kTopRight, {-90, -60});
    auto* win = Window(root, {0, 0}, {470, 560});
    // Only the window is the content, so the controller's scale animation leaves the dim fill and
    // the counters alone.
    c->content = win->gameObject();
    kit::Picture(kit::Place("Crown", win, kit::anchor::kTop, {0, -70}, {120, 96}), kMemberArt);
    kit::Label(kit::Place("Title", win, kit::anchor::kTop, {0, -150}, {360, 56}),
               style::kPopupTitle, Localization::GetText("daily_bonus"));
    kit::Button("ButtonClose", win, kit::anchor::kTopRight, {-30, -30}, kClose, c,
                &SubscriptionController::Skip);

    // Each row shares its y with the claim button made after it: the row spans -210 to -10 and the
    // button 0 to 200, inside a window reaching from -235 to 235.
    const auto amount = [&](const char* name, float y, const char* art) {
        auto* row = kit::Place(name, win, kit::anchor::kCenter, {-110, y}, {200, 70});
        kit::Picture(kit::Place("Icon", row, kit::anchor::kLeft, {30, 0}, {52, 52}), art);
        return Text("Amount", row, {35, 0}, {130, 50}, style::kTitle);
    };
    c->rewardCoinsText = amount("Coins", 40, kCoinArt);
    c->claimCoinsText = Claim(c, win, "ButtonClaimCoins", 40, kCoinArt, c->claimCoinsIcon,
                              &SubscriptionController::ClaimCoins);
    c->rewardHintsText = amount("Hints", -50, kHintArt);
    c->claimHintsText = Claim(c, win, "ButtonClaimHints", -50, kHintArt, c->claimHintsIcon,
                              &SubscriptionController::ClaimHints);
    auto* bonus = kit::Place("Bonus", win, kit::anchor::kCenter, {0, -160}, {400, 60});
    c->rewardBonusCoinsText = Text("Amount", bonus, {-120, 0}, {120, 50}, style::kTitle);
    Text("Caption", bonus, {60, 0}, {260, 50}, style::kBody,
         Localization::GetText("perk_bonus_coins"));
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register(scenes::kShop, BuildShop);
    engine::SceneManager::Register(scenes::kSubscription, BuildSubscription);
}

// The index is a static member, so it outlives the scene's objects and has to be set back to page
// 0 here.
void ResetRunState() { ShopController::currentTabIndex = 0; }

}  // namespace veved::shop
