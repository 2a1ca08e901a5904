/*
 * Copies position, angle and scale between an item's game object and its transform line, leaving
 * the text format to level_text.
 */
#include "simulation/items/item.h"

#include "simulation/level_text.h"

namespace veved::items {

void Item::DeserializeTransform(const std::string& data) {
    // Parsed before the object is touched, so a malformed line throws and leaves it unchanged.
    level_text::Transform t = level_text::ParseTransform(data);
    engine::GameObject* go = gameObject();
    go->SetPosition({t.x, t.y});
    go->SetRotation(t.angle);
    go->SetLocalScale({t.scaleX, t.scaleY});
}

std::string Item::SerializeTransform() const {
    const engine::GameObject* go = gameObject();
    engine::Vec2 p = go->position();
    engine::Vec2 s = go->localScale();
    return level_text::FormatTransform({p.x, p.y, go->rotation(), s.x, s.y});
}

}  // namespace veved::items
