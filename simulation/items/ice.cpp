/*
 * Lets a piece of ice freeze the drops that touch it and play a crack now and then. Freezing comes
 * before the sound checks, so muting or a closed gate does not stop the ice from growing.
 */
#include "simulation/items/ice.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "services/moxo_controller.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

// Reseeding repeats the same order of clip picks in each run. Pieces already enabled keep their
// tint until their next OnEnable.
void Ice::ResetRunState() {
    color = kDefaultColor;
    sfxDelay = kInitialSfxDelay;
    rng.seed(7177u);
}

void Ice::OnEnable() {
    if (auto* s = spriteRenderer.Get()) s->color = {color.r, color.g, color.b, kAlpha};
}

void Ice::OnCollisionEnter(const engine::Contact& contact) {
    engine::GameObject* other = contact.otherObject();
    drop_reactions::Post(this, this, other,
                         contact.pointCount > 0 ? contact.point() : other->position());
}

void Ice::OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) {
    if (other->CompareTag(VevedDrop::kTag)) FreezeItem::Freeze(other);
    if (moxo::MoxoController::IsSFXMuted()) return;
    const float now = float(engine::Time::time());
    // After a crack at 5.0, a touch at 5.05 is silent and one at 5.2 cracks. The start value of
    // -10 lets a touch at time 0 through.
    if (now - sfxDelay <= kCrackInterval) return;
    auto* source = audioSource.Get();
    if (!source || audioClips.empty()) return;
    source->clip = audioClips[std::uniform_int_distribution<size_t>(0, audioClips.size() - 1)(rng)];
    source->Play();
    sfxDelay = now;
}

}  // namespace veved::items
