#pragma once
// The templates "Items/" + kind of the shapes, boards, capsules, pinned shapes, the disabled
// zone, Metadata and Label. Sprites and colliders come from the art's outline table
// (assets/Art/Items/shapes.json), so what is drawn is what collides.
#include <string>
#include <vector>

namespace veved {

void RegisterItemTemplates();

// The kinds RegisterItemTemplates registers, in a fixed order.
const std::vector<std::string>& ItemTemplateKinds();

}  // namespace veved
