/*
 * Turns a list of drops into an ARGB picture by way of a coarser density field, a colour table and
 * tiles that limit the work. Build refreshes the table, zeroes the tiles the last build marked,
 * adds the drops' bumps, samples the marked tiles into pixels and then joins tiles into rectangles
 * for the caller. Tile marks and deep flags carry over between builds and say what the picture
 * already holds, so each build has to write to the same pixel memory as the one before. Resize
 * drops that state, but does nothing when size and resolution are unchanged.
 */
#include "engine/render/water_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Spread over densities 0 to 4 this gives 512 entries per unit, so density 0.5 falls on entry 256.
constexpr int kTableSize = 2048;
constexpr float kTableMax = 4.f;  // densities above this look the same

// The step rises only while e0 is below e1, which for the calls in RebuildTable means a softness
// above 0 and under 0.6.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void WaterField::Resize(int width, int height, float resolution) {
    width = std::max(1, width);
    height = std::max(1, height);
    resolution = std::clamp(resolution, 0.05f, 1.f);
    if (width == w_ && height == h_ && resolution == res_) return;
    w_ = width;
    h_ = height;
    res_ = resolution;
    // One texel more than the picture needs, so the last pixels have a right neighbour.
    fw_ = int(std::ceil(w_ * res_)) + 1;
    fh_ = int(std::ceil(h_ * res_)) + 1;
    // Rounded up so a partial tile at the edge counts: 100 pixels at resolution 0.5 need 51 texels
    // and (51 + 15) / 16 = 4 tiles.
    tx_ = (fw_ + kTile - 1) / kTile;
    ty_ = (fh_ + kTile - 1) / kTile;
    density_.assign(size_t(fw_) * fh_, 0.f);
    pixels_.assign(size_t(w_) * h_, 0u);
    tiles_.assign(size_t(tx_) * ty_, 0);
    previous_.assign(size_t(tx_) * ty_, 0);
    col0_.resize(size_t(w_));
    colW_.resize(size_t(w_));
    // Pixel centres are mapped to texel centres: at resolution 0.5, column 3 samples at 1.25, so
    // texel 1 with weight 0.25 for texel 2. The cap at fw_ - 2 keeps the right neighbour inside
    // the field.
    for (int x = 0; x < w_; ++x) {
        float f = std::max(0.f, (x + 0.5f) * res_ - 0.5f);
        col0_[size_t(x)] = std::min(int(f), fw_ - 2);
        colW_[size_t(x)] = f - float(col0_[size_t(x)]);
    }
    occupied_.clear();
    changed_.clear();
    deep_.assign(size_t(tx_) * ty_, 0);
    wasDeep_.assign(size_t(tx_) * ty_, 0);
}

void WaterField::RebuildTable() {
    float key[7] = {threshold, softness, depthShade, tint[0], tint[1], tint[2], tint[3]};
    if (std::equal(key, key + 7, tableKey_)) return;
    std::copy(key, key + 7, tableKey_);
    auto channel = [](float shade, float t) {
        return uint32_t(std::clamp(shade * t, 0.f, 1.f) * 255.f + 0.5f);
    };
    table_.resize(kTableSize);
    // With the default look, alpha rises between densities 0.44 and 0.56, then the shade falls
    // from 1 to 0.82 by density 1.1. An entry without alpha is stored as plain 0, so a sampled dry
    // pixel equals a cleared one.
    for (int i = 0; i < kTableSize; ++i) {
        float v = (i + 0.5f) * kTableMax / kTableSize;
        float a = Smooth(threshold - softness, threshold + softness, v);
        float deep = Smooth(threshold + softness, threshold + 0.6f, v);
        float shade = 1.f - (1.f - depthShade) * deep;
        uint32_t A = channel(a, tint[3]);
        table_[size_t(i)] = A ? (A << 24) | (channel(shade, tint[0]) << 16) |
                                    (channel(shade, tint[1]) << 8) | channel(shade, tint[2])
                              : 0u;
    }
    dryTo_ = 0;
    while (dryTo_ < kTableSize && table_[size_t(dryTo_)] == 0) ++dryTo_;
    deepFrom_ = kTableSize - 1;
    while (deepFrom_ > 0 && table_[size_t(deepFrom_ - 1)] == table_[kTableSize - 1]) --deepFrom_;
    // Pixels kept from the old table are not the new table's.
    std::fill(deep_.begin(), deep_.end(), uint8_t(0));
}

// Inverts the column and row sampling of the picture. At resolution 0.5, texel 16 gives 32.5, so
// the second tile starts at pixel 33, whose sample is at 16.25. The outermost tiles reach to the
// picture's edges, and an edge tile that no pixel samples gives an empty rectangle, which callers
// have to skip.
SDL_Rect WaterField::PictureRect(int tx0, int tx1, int ty) const {
    // Picture pixels whose samples fall in these field tiles.
    auto first = [&](int texel, int limit) {
        return std::clamp(int(std::ceil((texel + 0.5f) / res_ - 0.5f)), 0, limit);
    };
    int x0 = tx0 == 0 ? 0 : first(tx0 * kTile, w_),
        x1 = tx1 + 1 >= tx_ ? w_ : first((tx1 + 1) * kTile, w_);
    int y0 = ty == 0 ? 0 : first(ty * kTile, h_),
        y1 = ty + 1 >= ty_ ? h_ : first((ty + 1) * kTile, h_);
    return {x0, y0, x1 - x0, y1 - y0};
}

void WaterField::Build(const std::vector<Drop>& drops, uint32_t* into, int pitch) {
    if (w_ == 0) Resize(1, 1);
    uint32_t* const picture = into ? into : pixels_.data();
    // Counted in pixels, not bytes, for both destinations.
    const size_t stride = into ? size_t(pitch) : size_t(w_);
    RebuildTable();
    // The field is zero outside the tiles of the last build; clear those, so it is all zero.
    for (int ty = 0; ty < ty_; ++ty)
        for (int tx = 0; tx < tx_; ++tx)
            if (tiles_[size_t(ty) * tx_ + tx]) {
                int x = tx * kTile, n = std::min(kTile, fw_ - x);
                for (int y = ty * kTile; y < std::min(fh_, (ty + 1) * kTile); ++y)
                    std::memset(&density_[size_t(y) * fw_ + x], 0, sizeof(float) * size_t(n));
            }
    // Must follow the clearing above, which still reads the last build's marks from tiles_. From
    // here on previous_ holds them, so tiles that have dried up can be found.
    std::swap(tiles_, previous_);
    std::fill(tiles_.begin(), tiles_.end(), uint8_t(0));

    // Each drop's bump (1 - d²/R²)², row by row over the span it covers.
    for (const Drop& d0 : drops) {
        const float cx = d0.x * res_ - 0.5f, cy = d0.y * res_ - 0.5f;
        const float R = d0.r * res_ * mergeDistance;
        // Also keeps the division by R² below away from zero and the tile spans from going
        // negative.
        if (R <= 0 || cx + R < 0 || cy + R < 0 || cx - R > fw_ || cy - R > fh_) continue;
        // Marks start at the bump's edge, not at the first texel written. A bump that reaches
        // texel 16 from an edge at 15.5 marks tile 0 too, whose last pixels blend toward texel 16.
        int tx0 = std::max(0, int(cx - R) / kTile), tx1 = std::min(tx_ - 1, int(cx + R) / kTile);
        int ty0 = std::max(0, int(cy - R) / kTile), ty1 = std::min(ty_ - 1, int(cy + R) / kTile);
        for (int y = ty0; y <= ty1; ++y)
            std::memset(&tiles_[size_t(y) * tx_ + tx0], 1, size_t(tx1 - tx0 + 1));
        const float R2 = R * R, inv = 1.f / R2;
        int y0 = std::max(0, int(std::floor(cy - R))),
            y1 = std::min(fh_ - 1, int(std::ceil(cy + R)));
        for (int y = y0; y <= y1; ++y) {
            float dy = float(y) - cy, dy2 = dy * dy;
            if (dy2 >= R2) continue;
            float span = std::sqrt(R2 - dy2);
            // Both ends are rounded inward because u turns negative outside the circle, and its
            // square would add density there.
            int x0 = std::max(0, int(std::ceil(cx - span))),
                x1 = std::min(fw_ - 1, int(std::floor(cx + span)));
            float* row = &density_[size_t(y) * fw_];
            for (int x = x0; x <= x1; ++x) {
                float dx = float(x) - cx;
                // At the drop's own radius, with a mergeDistance of 2, u is 1 - 1/4 = 0.75 and
                // adds 0.5625, just over the default threshold of 0.5.
                float u = 1.f - (dx * dx + dy2) * inv;
                row[x] += u * u;
            }
        }
    }

    // The picture over every tile with water now or before.
    const float scale = kTableSize / kTableMax;
    state_.assign(tiles_.size(), 0);
    // If RebuildTable has just zeroed deep_, wasDeep_ comes out empty here and every deep tile is
    // filled again in the new colour.
    std::swap(deep_, wasDeep_);
    std::fill(deep_.begin(), deep_.end(), uint8_t(0));
    // A texel this dense or denser shows the last colour, and so does every sample between such
    // texels; one table entry of room covers the rounding of the sampling.
    const float deepDensity = float(deepFrom_ + 1) / scale;
    // The same in table units, and the density below which a sample shows nothing.
    const float deepAbove = float(deepFrom_ + 1), dryBelow = float(dryTo_ - 1);
    const uint32_t deepPixel = table_[kTableSize - 1];
    row_.resize(size_t(fw_) + 1);
    for (int ty = 0; ty < ty_; ++ty)
        for (int tx = 0; tx < tx_; ++tx) {
            size_t i = size_t(ty) * tx_ + tx;
            if (!tiles_[i] && !previous_[i]) continue;
            SDL_Rect r = PictureRect(tx, tx, ty);
            if (r.w <= 0 || r.h <= 0) continue;
            // Water was here in the last build only. State 1 reports the wiped pixels as changed
            // without listing the tile as water.
            if (!tiles_[i]) {
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::memset(picture + size_t(y) * stride + r.x, 0,
                                sizeof(uint32_t) * size_t(r.w));
                state_[i] = 1;
                continue;
            }
            // The field texels this tile's samples read, right and lower neighbours included. The
            // row formula has to match the one used for fy below, or the deep test would look at
            // other texels than the sampling does.
            const int c0 = col0_[size_t(r.x)], c1 = col0_[size_t(r.x + r.w - 1)] + 1;
            const int r0 = std::min(int(std::max(0.f, (r.y + 0.5f) * res_ - 0.5f)), fh_ - 2);
            const int r1 =
                std::min(int(std::max(0.f, (r.y + r.h - 0.5f) * res_ - 0.5f)), fh_ - 2) + 1;
            bool deep = true;
            for (int y = r0; y <= r1 && deep; ++y) {
                const float* a = &density_[size_t(y) * fw_];
                for (int c = c0; c <= c1; ++c)
                    if (!(a[c] >= deepDensity)) {
                        deep = false;
                        break;
                    }
            }
            if (deep) {
                const uint32_t p = table_[kTableSize - 1];
                deep_[i] = 1;
                state_[i] = (p & 0xFF000000u) == 0xFF000000u ? 3 : 2;
                // The state is set before this skip, so the tile is still listed as water although
                // none of its pixels are written.
                if (wasDeep_[i]) continue;  // the same pixels as the build before
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::fill_n(picture + size_t(y) * stride + r.x, size_t(r.w), p);
                continue;
            }
            // Every pixel is ANDed in, and the alpha byte stays 255 only if all of them have 255:
            // a single 254 leaves 254, and the tile counts as partly wet.
            uint32_t all = 0xFF000000u;
            for (int y = r.y; y < r.y + r.h; ++y) {
                float fy = std::max(0.f, (y + 0.5f) * res_ - 0.5f);
                int y0 = std::min(int(fy), fh_ - 2);
                float wy = fy - float(y0);
                const float* a = &density_[size_t(y0) * fw_];
                const float* b = a + fw_;
                // Blend the two field rows once, then only across; a row clear of the rim
                // all along is dry or deep all along.
                float lo = kTableSize, hi = 0;
                for (int c = c0; c <= c1; ++c) {
                    const float v = (a[c] + (b[c] - a[c]) * wy) * scale;
                    row_[size_t(c)] = v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                uint32_t* out = picture + size_t(y) * stride;
                if (hi < dryBelow) {
                    std::memset(out + r.x, 0, sizeof(uint32_t) * size_t(r.w));
                    all = 0;
                    continue;
                }
                if (lo >= deepAbove) {
                    std::fill_n(out + r.x, size_t(r.w), deepPixel);
                    all &= deepPixel;
                    continue;
                }
                for (int x = r.x; x < r.x + r.w; ++x) {
                    int c = col0_[size_t(x)];
                    float v = row_[size_t(c)] +
                              (row_[size_t(c) + 1] - row_[size_t(c)]) * colW_[size_t(x)];
                    // Densities add up without a limit, so five full bumps on one spot would give
                    // entry 2560; the cap turns that into the last colour.
                    uint32_t p = table_[size_t(std::min(int(v), kTableSize - 1))];
                    all &= p;
                    out[x] = p;
                }
            }
            state_[i] = (all & 0xFF000000u) == 0xFF000000u ? 3 : 2;
        }

    // Runs of tiles in the same state along each tile row, and runs of changed tiles.
    occupied_.clear();
    solid_.clear();
    changed_.clear();
    for (int ty = 0; ty < ty_; ++ty) {
        // States 2 2 3 0 along a row become one occupied rectangle two tiles wide and one solid
        // rectangle. Runs are not joined across tile rows.
        for (int tx = 0; tx < tx_;) {
            uint8_t st = state_[size_t(ty) * tx_ + tx];
            int end = tx;
            while (end + 1 < tx_ && state_[size_t(ty) * tx_ + end + 1] == st) ++end;
            if (st == 2 || st == 3) {
                SDL_Rect r = PictureRect(tx, end, ty);
                if (r.w > 0 && r.h > 0) (st == 2 ? occupied_ : solid_).push_back(r);
            }
            tx = end + 1;
        }
        // Cleared tiles count too, since an upload has to carry their zeros. Unlike the runs
        // above, one run here may mix states.
        auto changed = [&](int tx) {
            size_t i = size_t(ty) * tx_ + tx;
            return state_[i] != 0 && !(deep_[i] && wasDeep_[i]);
        };
        for (int tx = 0; tx < tx_;) {
            if (!changed(tx)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end + 1 < tx_ && changed(end + 1)) ++end;
            SDL_Rect r = PictureRect(tx, end, ty);
            if (r.w > 0 && r.h > 0) changed_.push_back(r);
            tx = end + 1;
        }
    }
}

}  // namespace engine
