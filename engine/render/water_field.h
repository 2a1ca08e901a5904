#pragma once
// The water picture made on the CPU: every drop adds a smooth bump to a density field, and
// where the bumps together pass a threshold there is water. Neighbouring drops thus melt into
// one surface, lighter at its rim and a little deeper inside. Pixels are ARGB8888, white
// shaded, straight alpha; the quad that shows them tints them with the water colour.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class WaterField {
public:
    struct Drop {
        float x, y, r;  // texels, y down
    };
    static constexpr int kTile = 16;

    float mergeDistance = 2.0f;  // reach of a drop's bump, in drop radii
    float threshold = 0.5f;      // a lone drop shows about its own radius
    float softness = 0.12f;      // half width of the anti-aliased rim, in density
    float depthShade = 0.82f;    // brightness deep inside, relative to the rim

    void Resize(int width, int height);
    void Build(const std::vector<Drop>& drops);

    int width() const { return w_; }
    int height() const { return h_; }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[size_t(y) * w_ + x]; }
    // Runs of tiles that hold water after the last build.
    const std::vector<SDL_Rect>& occupied() const { return occupied_; }
    // The area whose pixels the last build may have changed (empty when none).
    SDL_Rect changed() const { return changed_; }

private:
    void RebuildTable();

    int w_ = 0, h_ = 0, tx_ = 0, ty_ = 0;
    std::vector<float> density_;
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> tiles_, previous_;
    std::vector<SDL_Rect> occupied_;
    SDL_Rect changed_{0, 0, 0, 0};
    std::vector<uint32_t> table_;
    float tableKey_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
