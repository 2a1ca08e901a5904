#pragma once
// The drain below the level: a trigger that returns every drop entering it to the pool.
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "framework/singleton.h"

namespace veved {

class VevedDestroyer : public brisvel::SceneSingleton<VevedDestroyer>,
                       public engine::ContactListener {
public:
    static constexpr const char* kTemplate = "Game/VevedDestroyer";

    // Switches the drain's trigger, not the component (a closed drain lets drops through).
    void SetEnabled(bool enabled);

    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace veved
