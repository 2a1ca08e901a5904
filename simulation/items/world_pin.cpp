/*
 * Transforms are synced first so the anchors come from the moved pose; joints to another body are
 * skipped.
 */
#include "simulation/items/world_pin.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace veved::items {

void WorldPin::Start() {
    engine::Physics::SyncTransforms();
    for (auto* joint : gameObject()->GetComponents<engine::Joint>())
        if (!joint->connectedBody()) joint->SetAutoConfigureConnectedAnchor(true);
}

}  // namespace veved::items
