/*
 * Switches a bulb between its three faces, and turns on the particle object with the happy one.
 */
#include "simulation/items/light_bulb.h"

namespace veved::items {

void LightBulb::Show(engine::GameObject* face) {
    for (auto* ref : {&faceSad, &faceExcited, &faceHappy})
        if (auto* f = ref->Get()) f->SetActive(f == face);
}

void LightBulb::ForceSad() { Show(faceSad.Get()); }

void LightBulb::ForceExcited() { Show(faceExcited.Get()); }

void LightBulb::ForceHappy() {
    Show(faceHappy.Get());
    if (auto* p = particle.Get()) p->SetActive(true);
}

}  // namespace veved::items
