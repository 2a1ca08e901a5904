#pragma once
// Sorting layers by name, drawn in the order of this list (first is furthest back); within a
// layer renderers draw by their order, then by creation. A name not in the list is added at
// the end the first time it is used.
#include <string>
#include <vector>

namespace engine::SortingLayers {

// "Background", "Default", "Obstacles", "Items", "Veved", "Line", "Glass", "Effects", "UI".
const std::vector<std::string>& Names();
void Set(std::vector<std::string> namesBackToFront);
// Inserts name right in front of (drawn after) the layer `after`; at the end when that is unknown.
void Add(const std::string& name, const std::string& after = "");
int IndexOf(const std::string& name);
// Changes whenever the list changes, so renderers can keep their index cached.
unsigned version();

}  // namespace engine::SortingLayers
