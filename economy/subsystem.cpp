/*
 * Gathers the scene registration and the run-wide reset of the economy's modules behind two calls
 * that forward to each module in turn.
 */
#include "economy/subsystem.h"

#include "economy/capsule_machine/gacha_ball_scene.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/cosmetics_screen/cosmetic_menu_badge.h"
#include "economy/cosmetics_screen/cosmetics_scenes.h"
#include "economy/daily_reward/daily_reward_scene.h"
#include "economy/game_clock.h"
#include "economy/keys/panel_keys.h"
#include "economy/keys/unlock_chest_controller.h"
#include "economy/prize_wheel/gacha_scene.h"
#include "economy/race/race_controller.h"
#include "economy/shop/shop_scenes.h"

namespace veved::economy {

void RegisterScenes() {
    cosmetics_screen::RegisterScenes();
    daily_reward::RegisterScenes();
    prize_wheel::RegisterScenes();
    capsule_machine::RegisterScenes();
    shop::RegisterScenes();
    RegisterUnlockChestScene();
    InstallKeyStrip();
    InstallRaceStep();
}

// The badge list and the pick candidate are static members, which destroying a scene does not
// clear; left alone, they would carry over into the next run.
void ResetRunState() {
    Cosmetics::Reset();
    CosmeticMenuBadge::activeBadges.clear();
    GameClock::SetForTests(nullptr);
    shop::ResetRunState();
    UnlockChestController::pickCandidate = nullptr;
}

}  // namespace veved::economy
