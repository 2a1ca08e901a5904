/*
 * Start builds the cards of all four kinds, and later changes go through ResetStates. A card's tap
 * or timeout raises an event that leads there, and every listed card is initialised again, because
 * equipping one item also changes the card of the item it replaces. Tab badges, menu badges and
 * the home screen are then brought up to date. The lists hold handles, so a destroyed card is
 * skipped. Back leaves through the fade and unloads the scene in its callback.
 */
#include "economy/cosmetics_screen/cosmetic_controller.h"

#include <algorithm>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "simulation/items/glass.h"

namespace veved {

namespace {

using Type = CosmeticType;

template <typename T>
std::vector<const CosmeticItem*> Pointers(const std::vector<T>& items) {
    // The pointers lead into the catalogue's own vector, so they hold only while it is neither
    // destroyed nor regrown.
    std::vector<const CosmeticItem*> out;
    out.reserve(items.size());
    for (const T& item : items) out.push_back(&item);
    return out;
}

std::vector<const CosmeticItem*> Catalogue(Type kind) {
    switch (kind) {
        case Type::Veved:
            return Pointers(Cosmetics::allWaters());
        case Type::Glass:
            return Pointers(Cosmetics::allGlasses());
        case Type::Pencil:
            return Pointers(Cosmetics::allPencils());
        case Type::Ink:
            return Pointers(Cosmetics::allInks());
    }
    return {};
}

// The catalogue price, not the remote one: a server price change does not move a card.
int64_t SortKey(const CosmeticItem& item) {
    // The default item gets 1,000,000, an advert item 999,999 and a plain item its price, say 500.
    // Prices have to stay below 999,999 to keep the three groups apart.
    if (item.id == Cosmetics::TypeToString(item.Kind()) + "-01") return 1'000'000;
    if (item.isRewardedVideo) return 999'999;
    return item.price;
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Has to match the order in which the scene adds its tabs, as the index is a position in the tab
// group.
int32_t CosmeticController::TabOf(Type kind) {
    switch (kind) {
        case Type::Pencil:
            return 0;
        case Type::Glass:
            return 1;
        case Type::Veved:
            return 2;
        case Type::Ink:
            return 3;
    }
    return -1;
}

std::vector<const CosmeticItem*> CosmeticController::SortedItems(Type kind) {
    auto items = Catalogue(kind);
    std::stable_sort(items.begin(), items.end(), [](const CosmeticItem* a, const CosmeticItem* b) {
        return SortKey(*a) > SortKey(*b);
    });
    return items;
}

void CosmeticController::BuildCards(Type kind, KindPage& page,
                                    std::vector<engine::Ref<CosmeticCard>>& list,
                                    bool rewardPanels) {
    // Switched before the layout callback runs, because the scene's layout leaves out inactive
    // sections.
    for (const auto& p : {page.panelDaily, page.panelBonusLevel, page.panelChest})
        ShowObject(p, rewardPanels);
    auto* container = page.panel.Get();
    if (!container || !page.prefab) return;
    engine::Ref<CosmeticController> self(this);
    for (const CosmeticItem* item : SortedItems(kind)) {
        if (!item->IsVisible()) continue;
        CosmeticCard* card = page.prefab(*container);
        if (!card) continue;
        // The template hands over an inactive card, which is filled before it is shown.
        card->Init(item->id);
        card->gameObject()->SetActive(true);
        // Holds a handle rather than this, so an event raised after the controller is gone does
        // nothing.
        auto refresh = [self] {
            if (auto* c = self.Get()) c->ResetStates();
        };
        card->onClick.Add(refresh);
        card->onDurationEnded.Add(refresh);
        list.emplace_back(card);
        engine::GameObject* target = nullptr;
        // The first matching flag wins: daily, then bonus level, then chest. Without reward
        // panels, or when the section has no container, the card stays in the main grid.
        if (item->isDailyReward && rewardPanels) target = page.panelDailyItems.Get();
        else if (item->isBonusLevelReward && rewardPanels) target = page.panelBonusLevelItems.Get();
        else if (item->isChestReward && rewardPanels) target = page.panelChestItems.Get();
        if (target) card->gameObject()->SetParent(target);
    }
    // Runs after the loop because moving cards into the sections changes how many each container
    // holds.
    if (onCardsPlaced) {
        onCardsPlaced(*container);
        for (const auto& c :
             {page.panelDailyItems, page.panelBonusLevelItems, page.panelChestItems})
            if (auto* o = c.Get()) onCardsPlaced(*o);
    }
}

void CosmeticController::Start() {
    PanelFade::Hide();
    vevedItems.clear();
    glassItems.clear();
    pencilItems.clear();
    inkItems.clear();
    const bool rewardPanels = AppController::IsNewMenuActive();
    BuildCards(Type::Veved, veved, vevedItems, rewardPanels);
    BuildCards(Type::Glass, glass, glassItems, rewardPanels);
    BuildCards(Type::Pencil, pencil, pencilItems, rewardPanels);
    BuildCards(Type::Ink, ink, inkItems, rewardPanels);
    // The publisher's shop-entered event has no call in our analytics stand-in yet.
    if (auto* tabs = tabGroup.Get()) {
        // The listener is added before OpenTab, so a change raised by opening the ink page already
        // reaches this screen.
        engine::Ref<CosmeticController> self(this);
        tabs->onTabChanged.Add([self](int32_t index) {
            if (auto* c = self.Get()) c->tabGroup_onTabChanged(index);
        });
        if (Cosmetics::IsTabBadgeEnabled(Type::Ink)) tabs->OpenTab(TabOf(Type::Ink));
    }
    RefreshTabBadges();
    // The stored flag is cleared first; RefreshBadges then makes the live badge components read it
    // again.
    Cosmetics::RemoveMenuBadge();
    CosmeticMenuBadge::RefreshBadges();
}

void CosmeticController::Update() {
    if (engine::Input::GetBackUp()) Back();
}

void CosmeticController::ResetStates() {
    // This can run inside a card's own onClick, so cards are refreshed in place and not rebuilt.
    // Each Init receives a reference to the card's own id, and assigning a string to itself leaves
    // it unchanged.
    for (auto* list : {&vevedItems, &glassItems, &pencilItems, &inkItems})
        for (const auto& ref : *list)
            if (auto* card = ref.Get()) card->Init(card->id);
    // Treats the open page as opened again, so a tab badge set for it in the meantime is cleared.
    if (auto* tabs = tabGroup.Get()) tabGroup_onTabChanged(tabs->activeTab);
    RefreshTabBadges();
    CosmeticMenuBadge::RefreshBadges();
    ApplyEquippedCosmetics();
}

void CosmeticController::tabGroup_onTabChanged(int32_t tabIndex) {
    // Searches TabOf backwards; an index that belongs to no kind clears nothing.
    for (Type kind : {Type::Pencil, Type::Glass, Type::Veved, Type::Ink})
        if (TabOf(kind) == tabIndex) Cosmetics::RemoveTabBadge(kind);
    RefreshTabBadges();
}

void CosmeticController::RefreshTabBadges() {
    ShowObject(veved.tabBadge, Cosmetics::IsTabBadgeEnabled(Type::Veved));
    ShowObject(glass.tabBadge, Cosmetics::IsTabBadgeEnabled(Type::Glass));
    ShowObject(pencil.tabBadge, Cosmetics::IsTabBadgeEnabled(Type::Pencil));
    ShowObject(ink.tabBadge, Cosmetics::IsTabBadgeEnabled(Type::Ink));
}

void CosmeticController::Back() {
    // The callback runs after the screen is gone: it refers to nothing of it.
    PanelFade::Show([] {
        PanelFade::Hide();
        // The check keeps a repeated Back from unloading a scene that is already gone.
        if (Steps().isLoaded(scenes::kCosmetic)) Steps().unload(scenes::kCosmetic);
        ApplyEquippedCosmetics();
        Cosmetics::RemoveMenuBadge();
        CosmeticMenuBadge::RefreshBadges();
    });
}

void CosmeticController::OnDestroy() {
    brisvel::SceneSingleton<CosmeticController>::OnDestroy();
    // The hook is optional, so it is tested before the call.
    if (Steps().unloadUnusedAssets) Steps().unloadUnusedAssets();
}

void ApplyEquippedCosmetics() { MainController::UpdateObjects(); }

}  // namespace veved
