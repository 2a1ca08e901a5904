/*
 * Shows a count from AppController on each badge and keeps the shared list that RefreshBadges
 * walks. A badge enters the list in Awake and leaves it in OnDestroy, so callers need no handle of
 * their own to refresh it.
 */
#include "menus/widgets/challenges_menu_badge.h"

#include <algorithm>

#include "app/app_controller.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

void ChallengesMenuBadge::Awake() {
    activeBadges.emplace_back(this);
    UpdateVisibility();
}

void ChallengesMenuBadge::OnDestroy() {
    // Entries whose badge is already gone are swept out along with this one.
    std::erase_if(activeBadges, [this](const engine::Ref<ChallengesMenuBadge>& b) {
        return !b.Get() || b.Get() == this;
    });
}

void ChallengesMenuBadge::UpdateVisibility() {
    // Without an app controller the badge keeps whatever it was showing.
    if (!AppController::Instance()) return;
    const int32_t n = AppController::GetChallengeLevelMenuBadge();
    // Either image may be missing; the count is then shown with what is left.
    for (auto* image : {background.Get(), background2.Get()})
        if (image) image->SetEnabled(n > 0);
    if (auto* t = text.Get()) {
        t->gameObject()->SetActive(n > 0);
        t->text = std::to_string(n);
    }
}

void ChallengesMenuBadge::RefreshBadges() {
    const auto badges = activeBadges;  // a refresh may not change the list, but be safe
    for (const auto& b : badges)
        if (auto* badge = b.Get()) badge->UpdateVisibility();
}

ChallengesMenuBadge* BuildChallengesMenuBadge(kit::Parent parent, engine::Vec2 at) {
    auto* rt = kit::Place("ChallengesMenuBadge", parent, kit::anchor::kTopRight, at, {36, 36});
    // Kept inactive until the handles below are set, because Awake updates the badge at once and
    // would otherwise find no images or text to change.
    rt->gameObject()->SetActive(false);
    auto* ring = kit::Panel(rt, style::art::kPanel, style::palette::kInk);
    ring->raycastTarget = false;
    auto* inner = kit::Panel(kit::Fill("Inner", rt, 3), style::art::kPanel,
                             engine::Color{0.93f, 0.30f, 0.30f, 1});
    inner->raycastTarget = false;
    auto* label = kit::Label(kit::Fill("Text", rt, 2), {18, true, engine::Color::White(), true});
    auto* badge = rt->gameObject()->AddComponent<ChallengesMenuBadge>();
    badge->background = ring;
    badge->background2 = inner;
    badge->text = label;
    rt->gameObject()->SetActive(true);
    return badge;
}

}  // namespace veved
