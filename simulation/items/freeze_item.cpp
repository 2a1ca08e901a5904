/*
 * Swaps drops for pooled pieces of ice and gathers these under one shared container. A contact is
 * posted to drop_reactions and comes back through OnCollisionBegan, which tells the listeners and
 * then tries Freeze. ClearIces sends the pieces back.
 */
#include "simulation/items/freeze_item.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/spawner.h"
#include "simulation/items/ice.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

using engine::GameObject;

GameObject* FreezeItem::IceContainer() {
    if (GameObject* c = iceContainer.Get()) return c;
    iceContainer = GameObject::Create(kContainerName, nullptr, engine::SceneManager::ActiveScene());
    return iceContainer.Get();
}

void FreezeItem::ClearIces() {
    GameObject* c = iceContainer.Get();
    if (!c) return;
    auto* spawner = brisvel::Spawner::Instance();
    while (c->childCount() > 0) {
        GameObject* ice = c->child(0);
        // Detaching lowers childCount, which is what ends the loop, even for a piece that is
        // already destroyed and so is not handed to the spawner.
        ice->SetParent(nullptr);
        if (spawner && !ice->IsDestroyed()) spawner->UnSpawn(ice);
        else if (!spawner) GameObject::Destroy(ice);
    }
}

bool FreezeItem::Freeze(GameObject* drop) {
    if (!drop || !drop->activeInHierarchy() || !drop_reactions::Takeable(drop)) return false;
    auto* spawner = brisvel::Spawner::Instance();
    GameObject* ice = spawner ? spawner->Spawn(Ice::kPoolId) : nullptr;
    if (!ice) {
        // Static, so a missing pool is logged once and not for every drop that touches any item.
        static bool warned = false;
        if (!warned)
            engine::Log::Error("FreezeItem: no ice to make (the pool \"ice\" is missing).");
        warned = true;
        return false;
    }
    ice->SetParent(IceContainer());
    ice->SetPosition(drop->position());
    ice->SetLocalScale(drop->localScale());
    // The drop is taken last: when no ice could be spawned it stays in play.
    drop_reactions::Take(drop);
    return true;
}

void FreezeItem::Awake() {
    IceContainer();
    drop_reactions::Attach();
}

void FreezeItem::OnCollisionEnter(const engine::Contact& contact) {
    GameObject* other = contact.otherObject();
    drop_reactions::Post(this, this, other,
                         contact.pointCount > 0 ? contact.point() : other->position());
}

void FreezeItem::OnCollisionBegan(GameObject* other, engine::Vec2 point) {
    onContact.Raise(other);
    if (other->CompareTag(VevedDrop::kTag)) Freeze(other);
}

}  // namespace veved::items
