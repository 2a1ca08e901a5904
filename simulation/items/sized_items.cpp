/*
 * Each item here keeps a plain record that Deserialize fills from level text and Serialize writes
 * back as text. Reading the text changes only the record; Apply then copies it to the sprite,
 * collider, body and joint. The headers call Apply from Start and after an editor change, so a new
 * record shows only once one of these has run.
 */
#include "simulation/items/sized_items.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "simulation/items/json_record.h"

namespace veved::items {

using level_text::kMaxMass;
using level_text::kMaxSize;
using record::Json;

// Size() is virtual, so the derived item's record decides. Sprite and collider change together or
// not at all, which keeps the picture and the collision box equal.
void SizedBox::Apply() {
    auto* sprite = spriteRenderer.Get();
    auto* box = boxCollider.Get();
    if (!sprite || !box) return;
    sprite->size = Size();
    box->SetSize(Size());
}

void Board::Deserialize(const std::string& text) {
    auto j = level_text::ParseData(text);
    data = {record::Vec2(j, "size", kMaxSize), record::String(j, "customData")};
}
std::string Board::Serialize() {
    return level_text::DumpData(
        Json{{"size", record::Write(data.size)}, {"customData", data.customData}});
}

void BoardStatic::Deserialize(const std::string& text) {
    data = {record::Vec2(level_text::ParseData(text), "size", kMaxSize)};
}
std::string BoardStatic::Serialize() {
    return level_text::DumpData(Json{{"size", record::Write(data.size)}});
}

void DisabledZone1::Deserialize(const std::string& text) {
    data = {record::Vec2(level_text::ParseData(text), "size", kMaxSize)};
}
std::string DisabledZone1::Serialize() {
    return level_text::DumpData(Json{{"size", record::Write(data.size)}});
}
void DisabledZone1::Apply() {
    SizedBox::Apply();
    // The base may have returned early, so its two references are tested again before the stripes
    // are fitted to the zone.
    if (auto* s = stripes.Get(); s && spriteRenderer && boxCollider) {
        s->size = data.size;
        // Tiling is the number of repeats on each axis: a 3 by 1 zone with tileSize 0.5 gets 6 by
        // 2 tiles. tileSize must not be zero.
        s->tiling = data.size / tileSize;
    }
}

void CapsuleBase::Apply() {
    auto* sprite = spriteRenderer.Get();
    auto* capsule = capsuleCollider.Get();
    if (!sprite || !capsule) return;
    // Only the height comes from the record; the width stays the one the sprite is drawn with, so
    // applying again does not change it.
    engine::Vec2 size{sprite->drawnSize().x, Length()};
    sprite->size = size;
    capsule->SetSize(size);
}

void Capsule1::Deserialize(const std::string& text) {
    if (text.empty()) return;
    auto j = level_text::ParseData(text);
    data = {record::Float(j, "length", kMaxSize), record::String(j, "customData")};
}
std::string Capsule1::Serialize() {
    return level_text::DumpData(
        Json{{"length", record::Num(data.length)}, {"customData", data.customData}});
}
void Capsule1::Apply() {
    // Set ahead of the base call, whose early return would otherwise skip it. A length of 5 gives
    // a mass of 5 * 0.2 = 1.
    if (auto* body = rb.Get()) body->SetMass(data.length * kMassPerLength);
    CapsuleBase::Apply();
}

void CapsuleStatic1::Deserialize(const std::string& text) {
    // Returns before parsing, so the length already in the record is kept.
    if (text.empty()) return;
    data = {record::Float(level_text::ParseData(text), "length", kMaxSize)};
}
std::string CapsuleStatic1::Serialize() {
    return level_text::DumpData(Json{{"length", record::Num(data.length)}});
}

void PinBoard1::Deserialize(const std::string& text) {
    auto j = level_text::ParseData(text);
    data = {record::Float(j, "mass", kMaxMass), record::Vec2(j, "size", kMaxSize),
            record::Vec2(j, "pivot", kMaxSize)};
}
std::string PinBoard1::Serialize() {
    return level_text::DumpData(Json{{"mass", record::Num(data.mass)},
                                     {"size", record::Write(data.size)},
                                     {"pivot", record::Write(data.pivot)}});
}
void PinBoard1::Apply() {
    auto* sprite = spriteRenderer.Get();
    auto* joint = fixedJoint.Get();
    auto* body = rb.Get();
    auto* box = boxCollider.Get();
    if (!sprite || !joint || !body || !box) return;
    sprite->size = data.size;
    box->SetSize(data.size);
    body->SetMass(data.mass);
    // The board (sprite and collider share its object) lies against the pin point.
    sprite->gameObject()->SetLocalPosition({-data.pivot.x, -data.pivot.y});
    // The joint holds the item's origin where the level put it. It was made when the object
    // woke, before the level text moved it, so it is made again from the present pose.
    engine::Physics::SyncTransforms();
    // The anchor is the item's origin and is set first, so the automatic connected anchor is
    // worked out for that point.
    joint->SetAnchor({0, 0});
    joint->SetAutoConfigureConnectedAnchor(true);
}

void PinShapeBase::Deserialize(const std::string& text) {
    auto j = level_text::ParseData(text);
    data = {record::Float(j, "mass", kMaxMass), record::Vec2(j, "pivot", kMaxSize)};
}
std::string PinShapeBase::Serialize() {
    return level_text::DumpData(
        Json{{"mass", record::Num(data.mass)}, {"pivot", record::Write(data.pivot)}});
}
void PinShapeBase::Apply() {
    auto* sprite = spriteRenderer.Get();
    auto* joint = fixedJoint.Get();
    auto* body = rb.Get();
    if (!sprite || !joint || !body) return;
    body->SetMass(data.mass);
    sprite->gameObject()->SetLocalPosition({-data.pivot.x, -data.pivot.y});
    // In the shape's own space the pin point (the item's origin) is at +pivot.
    engine::Physics::SyncTransforms();
    // With pivot (1, 0.5) the child sits at (-1, -0.5), so its own point (1, 0.5) falls on the
    // item's origin if it is neither turned nor scaled.
    joint->SetConnectedAnchor(data.pivot);
}

}  // namespace veved::items
