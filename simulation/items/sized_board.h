#pragma once
// A board of any item kind, sized by the level text's "size" record as BoardStatic is: the hot
// and freezing boards are their kind's reaction on a board's body.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/json_record.h"
#include "simulation/level_text.h"

namespace veved::items {

template <class Kind>
class SizedBoard : public Kind {
public:
    struct Data {
        engine::Vec2 size;
    };
    Data data;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Deserialize(const std::string& text) override {
        data = {record::Vec2(level_text::ParseData(text), "size", level_text::kMaxSize)};
    }
    std::string Serialize() override {
        return level_text::DumpData(record::Json{{"size", record::Write(data.size)}});
    }
    void OnDataUpdatedInEditor() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply() {
        auto* sprite = spriteRenderer.Get();
        auto* box = boxCollider.Get();
        if (!sprite || !box) return;
        sprite->size = data.size;
        box->SetSize(data.size);
    }
};

}  // namespace veved::items
