#pragma once
// A tutorial line a Mooncake day places in its level text: it shows its text until the player
// begins the first stroke, then hides for the rest of the attempt.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "simulation/items/item.h"
#include "simulation/items/label.h"

namespace veved::items {

class TutorialMooncake1 : public Item {
public:
    static constexpr const char* kTemplate = "Items/TutorialMooncake1";

    engine::Ref<WorldText> text;

    void Start() override;
    void OnDestroy() override;

private:
    void StopListening();
    engine::Event<>::Id listener_{};
    bool listening_ = false;
};

// Registers "Items/TutorialMooncake1".
void RegisterTutorialMooncakeTemplate();

}  // namespace veved::items
