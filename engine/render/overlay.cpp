/*
 * Keeps one shared list of overlay pointers, which it does not own, and draws them lowest order
 * first.
 */
#include "engine/render/overlay.h"

#include <algorithm>
#include <vector>

namespace engine::Overlays {

namespace {
std::vector<OverlayDrawer*>& List() {
    static std::vector<OverlayDrawer*> l;
    return l;
}
}  // namespace

void Add(OverlayDrawer* d) {
    auto& l = List();
    if (std::find(l.begin(), l.end(), d) == l.end()) l.push_back(d);
}
void Remove(OverlayDrawer* d) { std::erase(List(), d); }

void DrawAll(SDL_Renderer* r) {
    // Sorting a copy leaves the list in registration order, which is what decides between equal
    // orders.
    auto l = List();
    std::stable_sort(l.begin(), l.end(), [](OverlayDrawer* a, OverlayDrawer* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
    for (auto* d : l) d->DrawOverlay(r);
}

}  // namespace engine::Overlays
