#pragma once
// A fixed board of any size whose top carries what lies on it sideways: the belt's speed rides
// on the collider's contacts as a surface speed (positive carries toward +x), and a strip of
// belt texture along the top scrolls at the same speed, so what is carried moves with the belt.
// The collider leaves the strip out: things ride in front of the belt's lower edge.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/surface_effector.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/item.h"

namespace veved::items {

class ConveyorStatic : public Item {
public:
    static constexpr const char* kTemplate = "Items/ConveyorStatic";
    static constexpr float kBeltThickness = 0.165f;
    static constexpr float kColliderOffset = kBeltThickness / 2;
    static constexpr float kOutlineHeight = 0.169f;
    // World units one repeat of the belt texture spans.
    static constexpr float kTileWidth = 0.255f;

    // The item data, keys in this order.
    struct Data {
        engine::Vec2 size;
        float speed = 0;  // world units per second along the top; positive toward +x
    };
    Data data;

    // Set by the template.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the board
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::SurfaceEffector> effector;
    engine::Ref<engine::SpriteRenderer> beltMeshRenderer;       // the tiled belt strip
    engine::Ref<engine::SpriteRenderer> outlineSpriteRenderer;  // the belt's outline
    // The belt whose tiling and offset this item owns once it runs; none before, and after the
    // item is destroyed.
    engine::Ref<engine::SpriteRenderer> beltMaterial;
    engine::Vec2 offset{};  // the belt texture's offset, in repeats

    // One frame of the scroll: the offset after dt seconds at speed, kept near [0, 1].
    static float StepOffset(float offsetX, float speed, float dt);

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    void OnDataUpdatedInEditor() override { Apply(); }
    static Data ReadData(const std::string& text);
    static std::string WriteData(const Data& d);

    void Start() override { Apply(); }
    void Update() override;
    void OnDestroy() override { beltMaterial = nullptr; }

private:
    void Apply();
};

}  // namespace veved::items
