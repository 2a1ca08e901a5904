/*
 * Fits a conveyor's parts to its data and scrolls its belt. Apply runs at the start and again
 * after an edit: it sizes and places the parts, hands the speed to the effector and sets
 * beltMaterial, which Update needs before it scrolls. Both write the same offset to the belt, so
 * an edit does not make the texture jump.
 */
#include "simulation/items/conveyor_static.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "simulation/items/json_record.h"

namespace veved::items {

using record::Json;

ConveyorStatic::Data ConveyorStatic::ReadData(const std::string& text) {
    auto j = level_text::ParseData(text);
    return {record::Vec2(j, "size", level_text::kMaxSize),
            record::Float(j, "speed", level_text::kMaxSpeed)};
}

std::string ConveyorStatic::WriteData(const Data& d) {
    return level_text::DumpData(
        Json{{"size", record::Write(d.size)}, {"speed", record::Num(d.speed)}});
}

void ConveyorStatic::Deserialize(const std::string& text) { data = ReadData(text); }
std::string ConveyorStatic::Serialize() { return WriteData(data); }

void ConveyorStatic::Apply() {
    auto* board = spriteRenderer.Get();
    auto* box = boxCollider.Get();
    auto* belt = beltMeshRenderer.Get();
    auto* outline = outlineSpriteRenderer.Get();
    // A template looked at on its own, outside any named scene, keeps its drawn sizes.
    engine::Scene* scene = gameObject()->scene();
    // If a first Apply leaves here, beltMaterial stays unset and Update does nothing.
    if (!board || !box || !belt || !outline || !scene || scene->name().empty()) return;

    const engine::Vec2 size = data.size;
    board->size = size;
    // For a board 1 high the box is 0.835 high and sits 0.0825 lower, so it spans -0.5 to 0.335
    // and the belt strip takes the rest up to 0.5.
    box->SetSize({size.x, size.y - kBeltThickness});
    box->SetOffset({0, -kColliderOffset});
    belt->size = {size.x, kBeltThickness};
    outline->size = {size.x, kOutlineHeight};
    const engine::Vec2 top{0, size.y * 0.5f - kColliderOffset};
    belt->gameObject()->SetLocalPosition(top);
    outline->gameObject()->SetLocalPosition(top);

    beltMaterial = belt;
    belt->tiling = {size.x / kTileWidth, 1};
    belt->textureOffset = offset;
    belt->sortingLayerName = "Obstacles";
    belt->sortingOrder = 1;

    if (auto* e = effector.Get()) e->SetSpeed(data.speed);
}

float ConveyorStatic::StepOffset(float x, float speed, float dt) {
    // The offset runs against the speed: at 0.255 units per second, 0.1 s moves it by -0.1, so
    // 0.05 becomes -0.05 and wraps to 0.95.
    const float d = speed / -kTileWidth * dt;
    x += d;
    if (d < 0 && x < 0) x += 1;
    if (d > 0 && x > 1) x -= 1;
    // A belt faster than one repeat a frame would drift off for good; whole repeats look alike.
    if (x < -1 || x > 2) x -= std::floor(x);
    return x;
}

void ConveyorStatic::Update() {
    auto* belt = beltMaterial.Get();
    if (!belt) return;
    offset.x = StepOffset(offset.x, data.speed, engine::Time::deltaTime());
    belt->textureOffset = offset;
}

}  // namespace veved::items
