#include "simulation/items/drop_reactions.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "framework/spawner.h"

namespace veved::items::drop_reactions {

namespace {

struct Note {
    engine::Ref<engine::Component> owner;
    DropReactor* reactor;
    engine::Ref<engine::GameObject> other;
    engine::Vec2 point;
};

class Queue : public engine::System {
public:
    std::vector<Note> notes;
    std::vector<Note> handling;
    std::vector<engine::GameObject*> taken;  // by the batch being handled

    // Physics steps first (it is registered first), then this.
    void OnFixedStep() override { Flush(); }
    // Steps run outside the frame loop are caught up before the frame goes on.
    void OnUpdate() override { Flush(); }
    void OnReset() override {
        notes.clear();
        taken.clear();
    }
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void Attach() {
    static const bool attached = [] {
        // The physics world registers itself as a system when first used: make sure it is
        // there before us, so our turn comes after its step.
        engine::Physics::bodyCount();
        engine::Engine::AddSystem(&Q());
        return true;
    }();
    (void)attached;
}

void Post(engine::Component* owner, DropReactor* reactor, engine::GameObject* other,
          engine::Vec2 point) {
    if (!owner || !reactor || !other) return;
    Attach();
    Q().notes.push_back({owner, reactor, other, point});
}

void Flush() {
    Queue& q = Q();
    if (q.notes.empty()) return;
    // Reactions may note more (never during a step, but a listener may do anything): those wait
    // for the next turn.
    q.handling.swap(q.notes);
    q.taken.clear();
    for (const Note& n : q.handling) {
        engine::Component* owner = n.owner.Get();
        engine::GameObject* other = n.other.Get();
        if (!owner || !other || !owner->isActiveAndEnabled()) continue;
        engine::Log::Guarded("Exception in a drop reaction",
                             [&] { n.reactor->OnCollisionBegan(other, n.point); });
    }
    q.handling.clear();
    q.taken.clear();
}

bool Takeable(engine::GameObject* drop) {
    if (!drop || drop->IsDestroyed()) return false;
    auto& taken = Q().taken;
    if (std::find(taken.begin(), taken.end(), drop) != taken.end()) return false;
    if (drop->activeInHierarchy()) return true;
    // Rare: an inactive drop. Only one that is still handed out may go back.
    auto* spawner = brisvel::Spawner::Instance();
    if (!spawner) return true;
    auto out = spawner->ActiveObjects();
    return std::find(out.begin(), out.end(), drop) != out.end();
}

void Take(engine::GameObject* drop) {
    if (!drop) return;
    Q().taken.push_back(drop);
    if (auto* spawner = brisvel::Spawner::Instance()) spawner->UnSpawn(drop);
    else engine::GameObject::Destroy(drop);
}

size_t Pending() { return Q().notes.size(); }

}  // namespace veved::items::drop_reactions
