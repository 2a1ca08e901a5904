#pragma once
// A finished stroke: a pooled dynamic body with a line renderer (points in its own space) and
// one box collider per accepted segment, each on a pooled child object. It leaves the level when
// it falls below y = -20.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"

namespace veved {

class RainbowController;

class Line : public engine::Component {
public:
    static constexpr const char* kPoolId = "line";
    static constexpr const char* kColliderPoolId = "collider";
    static constexpr float kFallLimit = -20;
    static constexpr size_t kColliderCapacity = 50;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::BoxCollider>> colliders;

    // Back at the origin, unturned and still; rainbow ink starts the colour run.
    void Init(bool gradient);
    void SetInkColor(engine::Color color);
    // Returns every segment collider to its pool (when the scene has a spawner).
    void ClearColliders();
    RainbowController* rainbow() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<RainbowController> rainbow_;
};

}  // namespace veved
