#pragma once
// The water picture made on the CPU. Every drop adds a smooth bump to a density field kept at a
// fraction of the picture's resolution; the picture samples that field smoothly at every one
// of its own pixels and shows water where the density passes a threshold. Neighbouring drops
// thus melt into one surface with a crisp, smooth edge, lighter at its rim and a little deeper
// inside. Pixels are ARGB8888, straight alpha, white shaded times `tint`. Only the tiles that drops
// reach are worked on.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class WaterField {
public:
    struct Drop {
        float x, y, r;  // picture pixels, y down
    };
    static constexpr int kTile = 16;  // field texels

    float mergeDistance = 2.0f;  // reach of a drop's bump, in drop radii
    float threshold = 0.5f;      // a lone drop shows about its own radius
    float softness = 0.06f;      // half width of the anti-aliased rim, in density
    float depthShade = 0.82f;    // brightness deep inside, relative to the rim
    // Multiplied into the pixels (the water surface bakes its quad's colour in, so showing the
    // picture needs no per-pixel tint).
    float tint[4] = {1, 1, 1, 1};

    // A picture of width x height pixels over a field of `resolution` texels per pixel.
    void Resize(int width, int height, float resolution = 1.f);
    // With `into`, the picture is written there (`pitch` pixels a row) instead of into the
    // field's own pixels: memory that still holds what the builds before wrote there, such as
    // a software renderer's texture, which then needs no copy. Keep to one or the other.
    void Build(const std::vector<Drop>& drops, uint32_t* into = nullptr, int pitch = 0);

    int width() const { return w_; }
    int height() const { return h_; }
    // The field's own pixels, as built without `into`.
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * w_ + x]; }
    // Picture rectangles that hold water after the last build: partly covered ones, and ones
    // covered wholly by opaque water (those can be copied without blending).
    const std::vector<SDL_Rect>& occupied() const { return occupied_; }
    const std::vector<SDL_Rect>& solid() const { return solid_; }
    // Picture rectangles the last build changed: they hold water now or held it before, except
    // deep water that was just as deep in the build before (its pixels are the same).
    const std::vector<SDL_Rect>& changed() const { return changed_; }

private:
    void RebuildTable();
    SDL_Rect PictureRect(int tx0, int tx1, int ty) const;  // tiles tx0..tx1 of tile row ty

    int w_ = 0, h_ = 0;    // picture
    int fw_ = 0, fh_ = 0;  // field
    int tx_ = 0, ty_ = 0;  // tiles
    float res_ = 1;
    std::vector<float> density_;
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> tiles_, previous_;
    std::vector<int> col0_;    // per picture column: left field texel of its sample
    std::vector<float> colW_;  // and the weight of the right one
    std::vector<SDL_Rect> occupied_, solid_, changed_;
    std::vector<uint8_t> state_;  // per tile this build: 0 dry, 1 cleared, 2 partly wet, 3 solid
    // Per tile, this build and the one before: deep all over, so every pixel is the table's last
    // colour; such a tile is filled, not sampled, and left as it is when it was deep before.
    std::vector<uint8_t> deep_, wasDeep_;
    int deepFrom_ = 0;  // the first table entry from which on every entry is the last one
    int dryTo_ = 0;     // the first table entry that is not clear
    std::vector<float> row_;
    std::vector<uint32_t> table_;
    float tableKey_[7] = {-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace engine
