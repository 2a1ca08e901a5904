#pragma once
// A group of elements that fade together: alpha multiplies down the tree; a group that is not
// interactable switches off every control below it; one that does not block raycasts lets
// touches through everything below it.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ignores the groups above it.
    bool ignoreParentGroups = false;
};

// The groups' verdict for an object: products and conjunctions from it up to its canvas.
float GroupAlpha(const GameObject* obj);
bool GroupsInteractable(const GameObject* obj);
bool GroupsBlockRaycasts(const GameObject* obj);

}  // namespace engine::ui
