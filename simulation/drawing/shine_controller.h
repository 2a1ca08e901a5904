#pragma once
// Shining ink: a pooled sparkle rides on every segment collider of the lines. Sparkles follow
// their segment after all per-frame work and go back to the pool when it is gone.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class ShineController : public brisvel::SceneSingleton<ShineController> {
public:
    static constexpr const char* kPoolId = "shine";

    struct Assignment {
        engine::Ref<engine::GameObject> shine;
        engine::Ref<engine::GameObject> target;
    };
    std::vector<Assignment> assigned;

    // target: the object of a segment's box collider.
    void Spawn(engine::GameObject* target);
    void ClearShines();

    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace veved
