#pragma once
// A burst of light rays around the graphic's centre: segmentCount rays, each lightFactor
// radians wide, fading from the graphic's colour at the centre to clear at the ellipse inside
// its rectangle; ray 0 points straight up. It turns slowly, on game time or real time, and can
// grow in from nothing when enabled.
#include <cstdint>
#include <vector>

#include "engine/ui/graphic.h"

namespace brisvel {

class SpinningLight : public engine::ui::Graphic {
public:
    enum class UpdateType { Normal = 0, UnscaledTime = 1 };

    struct Vertex {
        engine::Vec2 position;
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;  // three per triangle
    };

    UpdateType updateType = UpdateType::Normal;
    int segmentCount = 30;
    float lightFactor = 0.1f;  // radians
    float velocity = 10;       // degrees per second
    bool intro = false;
    float introDuration = 0.5f;

    void PopulateMesh(Mesh& mesh) const;

    void Draw(const engine::ui::DrawContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float StepTime() const;
    engine::WaitSpec NextStep() const;
    engine::Routine GrowIn();
    engine::Routine Turn();

    Mesh mesh_;
};

// A colour channel 0..1 as a byte: clamped, times 255, to the nearest integer, halves to even.
uint8_t ColorByte(float channel);

}  // namespace brisvel
