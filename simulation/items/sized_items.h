#pragma once
// Items whose size, length, mass or pin point comes from the level text, so one template
// serves boards of any size, capsules of any length and shapes pinned at any point. Each
// applies its record when it first starts (after its transform and data were read).
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/item.h"

namespace veved::items {

// Board, BoardStatic and DisabledZone1 share the sizing rule.
class SizedBox : public Item {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Start() override { Apply(); }
    void OnDataUpdatedInEditor() override { Apply(); }
    virtual engine::Vec2 Size() const = 0;

protected:
    virtual void Apply();
};

class Board : public SizedBox, public ICustomData {
public:
    struct Data {
        engine::Vec2 size;
        std::string customData;
    };
    Data data;

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    std::string GetCustomData() const override { return data.customData; }
    engine::Vec2 Size() const override { return data.size; }
};

class BoardStatic : public SizedBox {
public:
    struct Data {
        engine::Vec2 size;
    };
    Data data;

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    engine::Vec2 Size() const override { return data.size; }
};

class DisabledZone1 : public SizedBox {
public:
    struct Data {
        engine::Vec2 size;
    };
    Data data;
    // The stripes tiled over the zone; one tile is tileSize world units.
    engine::Ref<engine::SpriteRenderer> stripes;
    float tileSize = 0.5f;

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    engine::Vec2 Size() const override { return data.size; }

protected:
    void Apply() override;
};

// Capsule1 and CapsuleStatic1: an upright capsule `length` tall.
class CapsuleBase : public Item {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;

    void Start() override { Apply(); }
    void OnDataUpdatedInEditor() override { Apply(); }
    virtual float Length() const = 0;

protected:
    virtual void Apply();
};

class Capsule1 : public CapsuleBase, public ICustomData {
public:
    static constexpr float kMassPerLength = 0.2f;
    struct Data {
        float length = 0;
        std::string customData;
    };
    Data data;
    engine::Ref<engine::Rigidbody> rb;

    // Empty text keeps the template's record.
    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    std::string GetCustomData() const override { return data.customData; }
    float Length() const override { return data.length; }

protected:
    void Apply() override;
};

class CapsuleStatic1 : public CapsuleBase {
public:
    struct Data {
        float length = 0;
    };
    Data data;

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    float Length() const override { return data.length; }
};

// A board held at the pin point (the item's origin); the board itself lies at -pivot from it.
class PinBoard1 : public Item {
public:
    struct Data {
        float mass = 1;
        engine::Vec2 size;
        engine::Vec2 pivot;
    };
    Data data;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // on the board child, with the collider
    engine::Ref<engine::FixedJoint> fixedJoint;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    void Start() override { Apply(); }
    void OnDataUpdatedInEditor() override { Apply(); }

private:
    void Apply();
};

// PinShape1 to PinShape7: a shape on the item's first child, held to the item (the pin point)
// by the item's fixed joint.
class PinShapeBase : public Item {
public:
    struct Data {
        float mass = 1;
        engine::Vec2 pivot;
    };
    Data data;
    engine::Ref<engine::FixedJoint> fixedJoint;          // on the item
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // on the first child
    engine::Ref<engine::Rigidbody> rb;                   // on the first child

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    void Start() override { Apply(); }
    void OnDataUpdatedInEditor() override { Apply(); }

private:
    void Apply();
};

}  // namespace veved::items
