#pragma once
// The cosmetics screen "Cosmetic", loaded on top of the home screen behind the fade: four tab
// pages of cards (pencil, glass, water, ink), each kind's cards ordered default item first,
// then advert items, then dearest to cheapest by catalogue price. Opening and closing it
// clear the menu's new-cosmetics badge; opening a page clears its tab badge.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetic_items.h"
#include "economy/cosmetics_screen/cosmetic_cards.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"
#include "menus/widgets/tab_group.h"

namespace veved {

class CosmeticController : public brisvel::SceneSingleton<CosmeticController> {
public:
    using State = CosmeticState;

    // Makes a card of the kind, inactive, under the given container.
    using CardTemplate = std::function<CosmeticCard*(engine::GameObject& container)>;

    // One kind's page: its card container, tab badge, template and three reward sub-panels,
    // each with its own card container (shown only with the overlay home screen).
    struct KindPage {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::GameObject> tabBadge;
        CardTemplate prefab;
        engine::Ref<engine::GameObject> panelDaily, panelDailyItems;
        engine::Ref<engine::GameObject> panelBonusLevel, panelBonusLevelItems;
        engine::Ref<engine::GameObject> panelChest, panelChestItems;
    };

    // Tab 0 pencil, 1 glass, 2 water, 3 ink.
    engine::Ref<TabGroup> tabGroup;
    KindPage veved, glass, pencil, ink;
    // Run on every container after its cards were added (the scene's layout).
    std::function<void(engine::GameObject& container)> onCardsPlaced;

    std::vector<engine::Ref<CosmeticCard>> vevedItems, glassItems, pencilItems, inkItems;

    // The tab index of a kind's page.
    static int32_t TabOf(CosmeticType kind);
    // The catalogue of a kind in the screen's order (the kind's default item, the advert
    // items, then by catalogue price, highest first; ties in catalogue order).
    static std::vector<const CosmeticItem*> SortedItems(CosmeticType kind);

    void Back();
    void ResetStates();
    void tabGroup_onTabChanged(int32_t tabIndex);
    void RefreshTabBadges();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCards(CosmeticType kind, KindPage& page, std::vector<engine::Ref<CosmeticCard>>& list,
                    bool rewardPanels);
};

// The equipped looks re-applied to the home screen and a loaded level: the home screen's
// MainController::UpdateObjects, for the screens of this folder.
void ApplyEquippedCosmetics();

}  // namespace veved
