/*
 * Dresses one ink swatch from its catalogue row, skipping parts that are not set; the liquid is
 * hidden only when a rainbow part is there to take its place.
 */
#include "economy/cosmetics/ink_ui.h"

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/object.h"

namespace veved {

void InkUI::Init(const std::string& id) {
    const CosmeticInk& ink = Cosmetics::GetInk(id);
    if (auto* s = shine.Get()) s->SetActive(ink.isShining);
    bool rainbowShown = false;
    if (auto* r = rainbow.Get()) {
        r->gameObject()->SetActive(ink.isRainbow);
        rainbowShown = ink.isRainbow;
    }
    if (auto* l = liquid.Get()) {
        l->gameObject()->SetActive(!rainbowShown);
        if (!rainbowShown) l->color = ink.color;
    }
}

}  // namespace veved
