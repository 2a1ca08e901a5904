#pragma once
// The glass the player must fill. Small trigger circles spread over its inside sense the water:
// each frame the glass counts how many touch a drop, Volume is that share, and when all of them
// are wet in the same frame it smiles for good. Its face shows the mood: sad while dry, excited
// once water touches it, happy when full.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/item.h"

namespace veved {
struct CosmeticGlass;
}

namespace veved::items {

class Glass : public Item {
public:
    static constexpr const char* kTemplate = "Items/Glass";
    static constexpr int kMaxColliders = 10;
    static constexpr float kHapticPower = 2;

    // The item data, keys in this order.
    struct Data {
        bool manualSmile = false;    // never smiles by itself; a mode calls ForceSmile
        bool manualExcited = false;  // the face is not switched to excited by itself
        bool disableTheme = false;   // keep the template's look instead of the skin in use
    };

    bool IsSmiling() const { return isSmiling; }
    bool IsExcited() const;
    // The share of sensing circles found wet by the latest check, at most 1; 0 without circles.
    float Volume() const;

    void UpdateTheme();
    void EquipGlass(const CosmeticGlass& cosmeticGlass);
    void ResetState();
    void ResetFX();
    void ForceSmile();
    void ForceExcited();
    void SpawnParticles();
    void ForceEating();
    // Puts a drop from the pool on every sensing circle.
    void FillWithVeved();

    void Deserialize(const std::string& text) override;
    std::string Serialize() override;
    static Data ReadData(const std::string& text);
    static std::string WriteData(const Data& d);

    // Fields; the references are found when the glass is made unless its template set them.
    std::unordered_map<const engine::CircleCollider*, bool> statusDict;
    std::vector<engine::Collider*> colliders;  // overlap results, kMaxColliders entries
    bool isSmiling = false;
    engine::Ref<engine::GameObject> fxIdleInstance, fxHappyInstance;
    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::CircleCollider>> triggers;
    engine::LayerMask vevedLayerMask;
    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::SpriteRenderer> glass;
    engine::Ref<engine::GameObject> mouthMarker;
    engine::Ref<engine::SpriteRenderer> face;
    std::string faceSad, faceExcited, faceHappy;
    engine::Ref<engine::SpriteRenderer> faceOverrider;
    std::vector<std::string> faceEating;
    std::string fxIdle, fxHappy;
    engine::AudioClipPtr soundSmile, soundMunch;
    Data data;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindReferences();
    void FillCheck();
    void ShowFace(const std::string& sprite);
    engine::GameObject* MakeEffect(const std::string& path);
    engine::Routine Eating();
};

}  // namespace veved::items
