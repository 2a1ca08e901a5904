#include "engine/render/water_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kTableSize = 1024;
constexpr float kTableMax = 4.f;  // densities above this look the same

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void WaterField::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    tx_ = (w_ + kTile - 1) / kTile;
    ty_ = (h_ + kTile - 1) / kTile;
    density_.assign(size_t(w_) * h_, 0.f);
    pixels_.assign(size_t(w_) * h_, 0u);
    tiles_.assign(size_t(tx_) * ty_, 0);
    previous_.assign(size_t(tx_) * ty_, 0);
    occupied_.clear();
    changed_ = {0, 0, w_, h_};
}

void WaterField::RebuildTable() {
    float key[4] = {threshold, softness, depthShade, mergeDistance};
    if (std::equal(key, key + 4, tableKey_)) return;
    std::copy(key, key + 4, tableKey_);
    table_.resize(kTableSize);
    for (int i = 0; i < kTableSize; ++i) {
        float v = (i + 0.5f) * kTableMax / kTableSize;
        float a = Smooth(threshold - softness, threshold + softness, v);
        float deep = Smooth(threshold + softness, threshold + 0.6f, v);
        float shade = 1.f - (1.f - depthShade) * deep;
        auto A = uint32_t(a * 255.f + 0.5f), g = uint32_t(shade * 255.f + 0.5f);
        table_[size_t(i)] = A ? (A << 24) | (g << 16) | (g << 8) | g : 0u;
    }
}

void WaterField::Build(const std::vector<Drop>& drops) {
    if (w_ == 0) Resize(1, 1);
    RebuildTable();
    std::swap(tiles_, previous_);
    std::fill(tiles_.begin(), tiles_.end(), uint8_t(0));

    // Which tiles any drop reaches.
    for (const Drop& d : drops) {
        float R = d.r * mergeDistance;
        if (R <= 0 || d.x + R < 0 || d.y + R < 0 || d.x - R > w_ || d.y - R > h_) continue;
        int x0 = std::max(0, int(d.x - R) / kTile), x1 = std::min(tx_ - 1, int(d.x + R) / kTile);
        int y0 = std::max(0, int(d.y - R) / kTile), y1 = std::min(ty_ - 1, int(d.y + R) / kTile);
        for (int y = y0; y <= y1; ++y)
            std::memset(&tiles_[size_t(y) * tx_ + x0], 1, size_t(x1 - x0 + 1));
    }
    auto tileRect = [&](int tx, int ty) {
        int x = tx * kTile, y = ty * kTile;
        return SDL_Rect{x, y, std::min(kTile, w_ - x), std::min(kTile, h_ - y)};
    };
    for (int ty = 0; ty < ty_; ++ty)
        for (int tx = 0; tx < tx_; ++tx)
            if (tiles_[size_t(ty) * tx_ + tx]) {
                SDL_Rect r = tileRect(tx, ty);
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::memset(&density_[size_t(y) * w_ + r.x], 0, sizeof(float) * size_t(r.w));
            }

    // Each drop's bump (1 - d²/R²)², row by row over the span it covers.
    for (const Drop& d : drops) {
        float R = d.r * mergeDistance;
        if (R <= 0) continue;
        float R2 = R * R, inv = 1.f / R2;
        int y0 = std::max(0, int(std::floor(d.y - R))), y1 = std::min(h_ - 1, int(std::ceil(d.y + R)));
        for (int y = y0; y <= y1; ++y) {
            float dy = y + 0.5f - d.y, dy2 = dy * dy;
            if (dy2 >= R2) continue;
            float span = std::sqrt(R2 - dy2);
            int x0 = std::max(0, int(std::ceil(d.x - span - 0.5f)));
            int x1 = std::min(w_ - 1, int(std::floor(d.x + span - 0.5f)));
            float* row = &density_[size_t(y) * w_];
            for (int x = x0; x <= x1; ++x) {
                float dx = x + 0.5f - d.x;
                float u = 1.f - (dx * dx + dy2) * inv;
                row[x] += u * u;
            }
        }
    }

    // Density to pixels on the tiles with water; clear the tiles that had water before.
    const float scale = kTableSize / kTableMax;
    int cx0 = tx_, cy0 = ty_, cx1 = -1, cy1 = -1;
    occupied_.clear();
    for (int ty = 0; ty < ty_; ++ty) {
        int runStart = -1;
        for (int tx = 0; tx <= tx_; ++tx) {
            size_t i = size_t(ty) * tx_ + tx;
            bool now = tx < tx_ && tiles_[i];
            bool was = tx < tx_ && previous_[i];
            if (now || was) {
                cx0 = std::min(cx0, tx), cx1 = std::max(cx1, tx);
                cy0 = std::min(cy0, ty), cy1 = std::max(cy1, ty);
                SDL_Rect r = tileRect(tx, ty);
                for (int y = r.y; y < r.y + r.h; ++y) {
                    uint32_t* out = &pixels_[size_t(y) * w_ + r.x];
                    if (!now) {
                        std::memset(out, 0, sizeof(uint32_t) * size_t(r.w));
                        continue;
                    }
                    const float* in = &density_[size_t(y) * w_ + r.x];
                    for (int x = 0; x < r.w; ++x) {
                        int k = int(in[x] * scale);
                        out[x] = table_[size_t(std::min(k, kTableSize - 1))];
                    }
                }
            }
            if (now && runStart < 0) runStart = tx;
            if (!now && runStart >= 0) {
                SDL_Rect a = tileRect(runStart, ty), b = tileRect(tx - 1, ty);
                occupied_.push_back({a.x, a.y, b.x + b.w - a.x, a.h});
                runStart = -1;
            }
        }
    }
    if (cx1 < 0) {
        changed_ = {0, 0, 0, 0};
    } else {
        SDL_Rect a = tileRect(cx0, cy0), b = tileRect(cx1, cy1);
        changed_ = {a.x, a.y, b.x + b.w - a.x, b.y + b.h - a.y};
    }
}

}  // namespace engine
