/*
 * Keeps pairs of a pooled sparkle and the segment it rides on. Spawn places a sparkle and records
 * the pair, LateUpdate moves it with its target or returns it once the target is gone or inactive,
 * and ClearShines returns the lot. Both sides are held as handles and looked up again at each use,
 * since either object may go first.
 */
#include "simulation/drawing/shine_controller.h"

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "framework/spawner.h"

namespace veved {

using engine::GameObject;

void ShineController::Spawn(GameObject* target) {
    auto* spawner = brisvel::Spawner::Instance();
    if (!target || !spawner) return;
    GameObject* shine = spawner->Spawn(kPoolId);
    if (!shine) return;
    shine->SetPosition(target->position());
    assigned.push_back({shine, target});
    float w = 0;
    if (auto* box = target->GetComponent<engine::BoxCollider>()) w = box->size().x;
    shine->SetRotation(target->rotation());
    if (auto* ps = shine->GetComponent<engine::ParticleSystem>()) {
        ps->shapeScale = {w, 0.5f};
        // A segment 1 wide gets 12, and a target without a box still gets 3.
        ps->rateOverTimeMultiplier = w * 9 + 3;
        // Drops sparks left from the sparkle's previous use in the pool.
        ps->Clear();
        ps->Play();
    }
}

void ShineController::LateUpdate() {
    auto* spawner = brisvel::Spawner::Instance();
    for (size_t i = 0; i < assigned.size();) {
        Assignment& a = assigned[i];
        GameObject* target = a.target.Get();
        // A segment back in its pool sits wherever it was left; its sparkle goes too.
        if (!target || !target->activeInHierarchy()) {
            if (GameObject* shine = a.shine.Get(); shine && spawner) spawner->UnSpawn(shine);
            // The next pair slides into slot i, so the index stays put.
            assigned.erase(assigned.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (GameObject* shine = a.shine.Get()) {
            shine->SetPosition(target->position());
            shine->SetRotation(target->rotation());
        }
        ++i;
    }
}

void ShineController::ClearShines() {
    auto* spawner = brisvel::Spawner::Instance();
    // The list is emptied before objects go back, so nothing UnSpawn sets off can change the list
    // being walked.
    auto taken = std::move(assigned);
    assigned.clear();
    for (auto& a : taken)
        if (GameObject* shine = a.shine.Get(); shine && spawner) spawner->UnSpawn(shine);
}

void ShineController::OnDestroy() {
    SceneSingleton<ShineController>::OnDestroy();
    ClearShines();
}

}  // namespace veved
