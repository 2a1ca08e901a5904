#pragma once

// Small steps the event and bonus level screens all take the same way.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace veved::flows::event_view {

// The level being played, or the one picked before the level has loaded.
inline int64_t PlayedLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

inline void Shrink(engine::GameObject* go) {
    if (go) go->SetLocalScale({0, 0});
}

inline bool Shown(const engine::Ref<engine::GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

inline void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

// The pop-in every result piece makes: up to full size with a little overshoot.
// A missing object gets an empty tween.
inline engine::tween::Tween PopIn(engine::GameObject* go) {
    return engine::tween::Scale(go, 1.0f, 0.3f).SetEase(engine::tween::Ease::OutBack);
}

inline void Haptic() {
    if (auto* m = moxo::MoxoController::Instance()) m->TriggerTaptic(2);
}

}  // namespace veved::flows::event_view
