/*
 * Takes a key from lying in the level to landing in its slot. Start leaves the object active or
 * switches it off; a touch leads to Collect, which saves the count and level and picks the slot;
 * Update then moves the key each frame until it arrives. flying_ separates the phases, and what
 * must outlast the level is kept in SecurePrefs.
 */
#include "simulation/items/key.h"

#include <algorithm>

#include "app/app_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio_manager.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "simulation/game_controller.h"

namespace veved::items {

using brisvel::SecurePrefs;

namespace {

constexpr float kRadius = 0.32f;
constexpr engine::Vec2 kSpriteSize{0.8f, 0.8f};

int64_t PlayedLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

void Play(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

}  // namespace

bool Key::ShowsInLevel(int64_t level, bool editMode) {
    if (!AppController::IsNewMenuActive() || !SecurePrefs::IsInitialized()) return false;
    // Strictly above the stored level: after a key taken in level 7, levels up to 7 show none and
    // level 8 does.
    return editMode || SecurePrefs::GetLong(AppController::NewMenuCollectedKeysLevel) < level;
}

void Key::Start() {
    auto* home = MainController::Instance();
    const bool editMode = home && home->isEditMode;
    // Only a main level has the strip the key flies to.
    const bool strip = stripLive && stripLive();
    if (strip && ShowsInLevel(PlayedLevel(), editMode)) {
        SecurePrefs::SetBool(AppController::NewMenuKeyFeatureUnlocked, true);
        return;
    }
    gameObject()->SetActive(false);
}

void Key::OnTriggerEnter(const engine::Contact&) {
    if (flying_) return;
    Collect();
}

void Key::Collect() {
    // Stops further contacts; the flying_ test in OnTriggerEnter covers any already on their way,
    // so one key counts once.
    if (auto* c = collider2d.Get()) c->SetEnabled(false);
    int32_t count = 0;
    if (SecurePrefs::IsInitialized()) {
        // The capped value is written back: with 3 stored the sum is 4, and 3 is saved again.
        count = std::min(SecurePrefs::AddInt(AppController::NewMenuCollectedKeys, 1), kMaxKeys);
        SecurePrefs::SetInt(AppController::NewMenuCollectedKeys, count);
        SecurePrefs::SetLong(AppController::NewMenuCollectedKeysLevel, PlayedLevel());
    }
    // Counts 1 to 3 give slots 0 to 2; without prefs the count is 0 and slot 0 is used.
    slot_ = std::max(count, 1) - 1;
    flying_ = true;
    Play(sfxCollected);
}

void Key::Update() {
    if (!flying_) return;
    auto* go = gameObject();
    // Asked anew each frame, so the key follows a slot that moves.
    const std::optional<engine::Vec2> target = slotTarget ? slotTarget(slot_) : std::nullopt;
    if (!target) {  // the strip went: nothing to fly to
        flying_ = false;
        go->SetActive(false);
        return;
    }
    const engine::Vec2 at = go->position();
    const engine::Vec2 to = *target - at;
    const float length = to.Length();
    // Capped at the distance left, so the key cannot overshoot.
    const float step = std::min(kSpeed * engine::Time::deltaTime(), length);
    const engine::Vec2 move = length > 0 ? to * (step / length) : engine::Vec2{};
    go->SetPosition(at + move);
    // A move under 0.1 units counts as arrival. With 0.05 left the key lands now; a capped move of
    // 0.2 reaches the slot, and the next frame's zero move lands it.
    if (move.x * move.x + move.y * move.y < 0.01f) {
        flying_ = false;
        if (onLanded) onLanded(slot_);
        go->SetActive(false);
    }
}

void RegisterKeyTemplate() {
    engine::Templates::Register(Key::kTemplate, [](engine::GameObject& go) {
        auto* sprite = go.AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "Art/Items/Key.svg";
        sprite->size = kSpriteSize;
        sprite->sortingLayerName = "Obstacles";
        sprite->sortingOrder = 20;
        auto* circle = go.AddComponent<engine::CircleCollider>();
        circle->SetRadius(kRadius);
        circle->SetTrigger(true);
        auto* key = go.AddComponent<Key>();
        key->collider2d = circle;
        key->sfxCollected = engine::Audio::LoadClip("pop");
    });
}

}  // namespace veved::items
