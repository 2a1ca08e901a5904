/*
 * Whichever method runs first looks the body up and sets the shared flag, so a Start after
 * Simulate returns early and cannot freeze it again.
 */
#include "simulation/items/sleep_start.h"

#include "engine/core/object.h"

namespace veved::items {

void SleepStart::Start() {
    if (looked_) return;
    looked_ = true;
    rb_ = gameObject()->GetComponent<engine::Rigidbody>();
    if (auto* rb = rb_.Get()) rb->SetKinematic(true);
}

void SleepStart::Simulate() {
    if (!looked_) {
        looked_ = true;
        rb_ = gameObject()->GetComponent<engine::Rigidbody>();
    }
    if (auto* rb = rb_.Get()) rb->SetKinematic(false);
}

}  // namespace veved::items
