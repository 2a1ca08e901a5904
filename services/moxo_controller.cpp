#include "services/moxo_controller.h"

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace moxo {

namespace {

// Made on first use and kept for the run; a reset of the engine takes it, and input with it
// starts enabled again.
engine::Ref<engine::GameObject> blocker;

engine::GameObject* Blocker() {
    if (auto* b = blocker.Get()) return b;
    auto* root = engine::GameObject::Create("InputBlocker", nullptr,
                                            engine::SceneManager::PersistentScene());
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = MoxoController::kBlockerSortingOrder;
    auto* rect = engine::ui::CreateRect("Blocker", root);
    rect->Stretch();
    rect->gameObject()->AddComponent<engine::ui::Graphic>();  // draws nothing, takes touches
    root->SetActive(false);
    blocker = root;
    return root;
}

}  // namespace

void MoxoController::DisableInput() { Blocker()->SetActive(true); }

void MoxoController::EnableInput() {
    if (auto* b = blocker.Get()) b->SetActive(false);
}

bool MoxoController::IsInputEnabled() {
    auto* b = blocker.Get();
    return !b || !b->activeSelf();
}

}  // namespace moxo
