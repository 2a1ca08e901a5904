/*
 * Badges enter a shared static list on Start and leave it on OnDestroy, so one RefreshBadges call
 * updates them all from the state in Cosmetics.
 */
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"

#include <algorithm>

#include "economy/cosmetics/cosmetics.h"

namespace veved {

void CosmeticMenuBadge::RefreshBadges() {
    // Copied: a badge's refresh must not change the list under the loop.
    const auto badges = activeBadges;
    for (const auto& ref : badges)
        if (auto* badge = ref.Get()) badge->UpdateVisibility();
}

void CosmeticMenuBadge::UpdateVisibility() {
    const bool shown = Cosmetics::IsMenuBadgeEnabled();
    if (auto* b = background.Get()) b->SetEnabled(shown);
    if (auto* t = text.Get()) t->SetActive(shown);
}

void CosmeticMenuBadge::Start() {
    activeBadges.emplace_back(this);
    UpdateVisibility();
}

void CosmeticMenuBadge::OnDestroy() {
    // Removes this badge whether or not its handle already reads as dead, along with any other
    // dead entries.
    std::erase_if(activeBadges, [this](const engine::Ref<CosmeticMenuBadge>& r) {
        return !r.Get() || r.RawUnchecked() == this;
    });
}

}  // namespace veved
