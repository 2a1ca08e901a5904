#pragma once
// A light bulb that shows how full the level's power bar is: a sad, an excited or a happy
// face, and a glow that comes with the first happy face and stays.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "simulation/items/item.h"

namespace veved::items {

class LightBulb : public Item {
public:
    static constexpr const char* kTemplate = "Items/LightBulb";

    engine::Ref<engine::GameObject> faceSad, faceExcited, faceHappy;
    engine::Ref<engine::GameObject> particle;  // the glow

    void ForceSad();
    void ForceExcited();
    // Also lights the glow; nothing puts it out again.
    void ForceHappy();

private:
    void Show(engine::GameObject* face);
};

}  // namespace veved::items
