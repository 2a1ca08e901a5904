#pragma once
// A small particle effect: continuous emission and bursts from a point, circle or box, start
// lifetime/speed/size/colour ranges, colour and size over life, gravity, on scaled or unscaled
// time; drawn as textured quads of its sprite in one batch, or as soft discs each copied at its
// own size.
#include <random>
#include <string>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

struct Range {
    float min = 0, max = 0;
    Range() = default;
    Range(float v) : min(v), max(v) {}
    Range(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;  // 0 repeats for ever
        float interval = 0.5f;
    };
    enum class Shape { Point, Circle, Box };
    enum class Space { World, Local };

    // Main.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;  // plays from the start whenever enabled
    Range startLifetime{1};
    Range startSpeed{2};
    Range startSize{0.2f};
    Range startRotation{0};  // degrees
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle takes a random mix of the two
    float gravityModifier = 0;           // times 9.81 downwards
    Space simulationSpace = Space::World;
    bool useUnscaledTime = false;
    int maxParticles = 500;
    unsigned seed = 1;

    // Emission.
    float rateOverTime = 10;
    float rateOverTimeMultiplier = 1;
    std::vector<Burst> bursts;

    // Shape: particles start inside it and fly outwards (Circle) or along the object's up,
    // spread by spreadAngle degrees either side (Point, Box).
    Shape shape = Shape::Point;
    float shapeRadius = 0.5f;
    Vec2 shapeScale{1, 1};
    float spreadAngle = 25;

    // Over life (0 at birth, 1 at death); off when empty.
    Gradient colorOverLifetime;
    bool useColorOverLifetime = false;
    Curve sizeOverLifetime;

    std::string sprite;  // asset path; empty draws soft discs

    void Play();
    void Stop(bool clearParticles = false);
    void Clear();
    // Advances by t seconds (children too when asked); restart begins from a clean state.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(const DrawContext& ctx) override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Step(float dt);
    float Rand(Range r);
    // One plain particle: the disc texture copied `across` pixels wide around centre.
    static void DrawDisc(const DrawContext& ctx, SDL_Texture* disc, SDL_FPoint centre, float across,
                         SDL_Color col);

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool playing_ = false;
    float time_ = 0;  // since Play, wraps with duration when looping
    float emitCarry_ = 0;
    std::vector<int> burstsDone_;
};

}  // namespace engine
