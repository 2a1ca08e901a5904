/*
 * Holds one ordered list of layer names, where a name's position is its sorting index, and a
 * counter that tells holders of an index when to look it up again.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine::SortingLayers {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> l = {"Background", "Default", "Obstacles", "Items", "Veved",
                                         "Line",       "Glass",   "Effects",   "UI"};
    return l;
}
// Starts at 1 so that it differs from the 0 in a new Renderer's cachedVersion_.
unsigned ver = 1;
}  // namespace

const std::vector<std::string>& Names() { return List(); }

void Set(std::vector<std::string> names) {
    List() = std::move(names);
    ++ver;
}

void Add(const std::string& name, const std::string& after) {
    auto& l = List();
    if (std::find(l.begin(), l.end(), name) != l.end()) return;
    auto it = std::find(l.begin(), l.end(), after);
    if (it == l.end()) l.push_back(name);
    else l.insert(it + 1, name);
    ++ver;
}

int IndexOf(const std::string& name) {
    auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return int(it - l.begin());
    // A lookup can change the list: the first unknown name on the starting list gets index 9.
    l.push_back(name);
    ++ver;
    return int(l.size()) - 1;
}

unsigned version() { return ver; }

}  // namespace engine::SortingLayers
