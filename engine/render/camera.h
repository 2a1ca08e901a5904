#pragma once
// An orthographic camera: it shows orthographicSize world units above and below its object's
// position, on the screen or into its target. Screen points are pixels with the origin at the
// bottom left, y up (as engine::Input gives them); for a camera with a target, its pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // half the view's height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clear = true;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit per object layer
    float depth = 0;                     // lower draws first
    std::shared_ptr<RenderTarget> target;

    // Draws the camera now: into its target, or onto the screen when it has none.
    void Render();

    // True when it draws into a target (its own, or one its pass makes) rather than the screen.
    bool drawsToTarget() const;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    DrawContext Context(SDL_Renderer* renderer) const;

    // The renderers this camera draws, in drawing order.
    void CollectVisible(std::vector<Renderer*>& out) const;

    void OnEnable() override;

    // The first enabled camera tagged "MainCamera", else the first enabled one drawing to the
    // screen.
    static Camera* main();
    // Every camera alive, in creation order.
    static const std::vector<Camera*>& All();

private:
    // Clears the view and draws the first renderer; returns how many were drawn (0 or 1).
    size_t ClearAndDrawFirst(SDL_Renderer* r, DrawContext& ctx, const std::vector<Renderer*>& list);

    uint64_t seq_;
    // What the first renderer covered opaque last frame, and which renderer that was.
    const Renderer* coverFirst_ = nullptr;
    uint64_t coverFirstSeq_ = 0;
    SDL_Rect coverView_{0, 0, 0, 0};
    SDL_Rect cover_{0, 0, 0, 0};
};

// A component next to a Camera that makes the camera's picture itself instead of drawing the
// renderers it sees (the water surface does this).
class CameraPass : public Component {
public:
    virtual void RenderCamera(Camera& camera, SDL_Renderer* renderer) = 0;
};

}  // namespace engine
