#include "economy/subsystem.h"

#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "economy/cosmetics_screen/cosmetics_scenes.h"
#include "economy/game_clock.h"

namespace veved::economy {

void RegisterScenes() { cosmetics_screen::RegisterScenes(); }

void ResetRunState() {
    Cosmetics::Reset();
    CosmeticMenuBadge::activeBadges.clear();
    GameClock::SetForTests(nullptr);
}

}  // namespace veved::economy
