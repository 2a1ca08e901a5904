/*
 * Lays a grid of mirrored sprites over the camera's view and redoes it when the range of cells in
 * view changes. Cover works out the first and last column and row, compares them with covered_,
 * and places one tile per cell. Tile makes sprites on demand and tiles_ keeps them for reuse,
 * index 0 standing for cell (0, 0).
 */
#include "simulation/backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace veved {

namespace {
int Clamp(int v) {
    return std::clamp(v, -Backdrop::kMaxCopiesPerSide, Backdrop::kMaxCopiesPerSide);
}
}  // namespace

engine::SpriteRenderer* Backdrop::Tile(size_t index) {
    while (tiles_.size() <= index) {
        auto* go = engine::GameObject::Create(tiles_.empty() ? "Picture" : "Copy", gameObject());
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = sortingLayerName;
        tiles_.emplace_back(r);
    }
    return tiles_[index].Get();
}

void Backdrop::Cover() {
    engine::SpriteRenderer* picture = Tile(0);
    engine::Camera* cam = camera ? camera.Get() : engine::Camera::main();
    if (!picture || !cam || !gameObject()) return;
    const engine::Vec2 size = picture->drawnSize();
    if (size.x <= 0 || size.y <= 0) return;

    // The view in the picture's own units, its centre at 0.
    const engine::Vec2 centre = cam->gameObject()->position() - gameObject()->position();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    // Cell i spans i - 0.5 to i + 0.5 picture sizes. With a width of 10 and a view from -12 to 12,
    // first gives floor(-0.7) = -1 and last gives ceil(0.7) = 1, so three columns are shown.
    auto first = [](float lo, float step) { return Clamp(int(std::floor(lo / step + 0.5f))); };
    auto last = [](float hi, float step) { return Clamp(int(std::ceil(hi / step - 0.5f))); };
    const int cover[4] = {first(centre.x - halfW, size.x), last(centre.x + halfW, size.x),
                          first(centre.y - halfH, size.y), last(centre.y + halfH, size.y)};
    // An unchanged range ends here, which keeps the per-frame call cheap; hasCovered_ lets the
    // first pass through even when the range is all zeros.
    if (hasCovered_ && std::equal(cover, cover + 4, covered_)) return;
    hasCovered_ = true;
    std::copy(cover, cover + 4, covered_);

    // The level's own picture first, then the copies around it.
    std::vector<std::pair<int, int>> cells{{0, 0}};
    for (int j = cover[2]; j <= cover[3]; ++j)
        for (int i = cover[0]; i <= cover[1]; ++i)
            if (i != 0 || j != 0) cells.emplace_back(i, j);
    for (size_t k = 0; k < cells.size(); ++k) {
        auto [i, j] = cells[k];
        engine::SpriteRenderer* tile = Tile(k);
        if (!tile) continue;
        tile->gameObject()->SetActive(true);
        tile->gameObject()->SetLocalPosition({float(i) * size.x, float(j) * size.y});
        // Every other copy is mirrored, so each meets its neighbour edge to like edge.
        tile->flipX = i % 2 != 0;
        tile->flipY = j % 2 != 0;
    }
    // Tiles left over from a wider view are switched off but kept, so they can serve again if the
    // view grows.
    for (size_t k = cells.size(); k < tiles_.size(); ++k)
        if (auto* t = tiles_[k].Get()) t->gameObject()->SetActive(false);
}

std::vector<engine::SpriteRenderer*> Backdrop::Shown() const {
    std::vector<engine::SpriteRenderer*> shown;
    for (auto& t : tiles_)
        if (auto* r = t.Get(); r && r->gameObject()->activeSelf()) shown.push_back(r);
    return shown;
}

}  // namespace veved
