#include "simulation/items/hot_item.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "framework/spawner.h"
#include "services/moxo_controller.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

void HotItem::OnCollisionEnter(const engine::Contact& contact) {
    engine::GameObject* other = contact.otherObject();
    engine::Vec2 point = contact.pointCount > 0 ? contact.point() : other->position();
    drop_reactions::Post(this, this, other, point);
}

void HotItem::OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) {
    onContact.Raise(other);
    if (!other->CompareTag(VevedDrop::kTag)) return;
    // Also an inactive drop that is still handed out goes back; one that another item took in
    // this step (or that is idle in its pool) is not taken twice.
    if (!drop_reactions::Takeable(other)) return;
    auto* spawner = brisvel::Spawner::Instance();
    if (engine::GameObject* steam = spawner ? spawner->Spawn(kSteamPoolId) : nullptr) {
        steam->SetPosition(point);
        steam->SetLocalZ(0);
    } else if (!warnedNoSteam_) {
        warnedNoSteam_ = true;
        engine::Log::Warning("HotItem: no steam to show (the pool \"steam\" is missing).");
    }
    drop_reactions::Take(other);
    Hiss();
}

void HotItem::Hiss() {
    const float now = float(engine::Time::time());
    if (now - lastAudioPlayTime < kHissInterval) return;
    if (!moxo::MoxoController::IsSFXMuted())
        if (auto* source = audioSource.Get()) {
            source->SetVolume(Random(0.6f, 1.0f));
            source->SetPitch(Random(0.8f, 1.2f));
            source->PlayOneShot(source->clip);
        }
    lastAudioPlayTime = now;
}

float HotItem::Random(float lo, float hi) {
    if (!seeded_) {
        // Seeded by where the item stands, so a level sounds the same every time.
        engine::Vec2 p = gameObject()->position();
        rng_.seed(uint32_t(std::lround(p.x * 1000)) * 83492791u ^
                  uint32_t(std::lround(p.y * 1000)) * 2654435761u);
        seeded_ = true;
    }
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

}  // namespace veved::items
