/*
 * Rebuilds a fan of ray triangles on the CPU at each draw and animates the object's scale and
 * rotation with two coroutines. Draw refills mesh_ from the current fields, so a changed colour,
 * size or ray count shows at the next draw. OnEnable starts the coroutines and OnDisable stops
 * them; both wait through NextStep and advance by StepTime.
 */
#include "framework/spinning_light.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/time.h"

namespace brisvel {

uint8_t ColorByte(float channel) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return uint8_t(std::nearbyint(engine::mathf::Clamp01(channel) * 255.0f));
}

void SpinningLight::PopulateMesh(Mesh& mesh) const {
    mesh.vertices.clear();
    mesh.indices.clear();
    const uint8_t r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b);
    mesh.vertices.push_back({{0, 0}, r, g, b, ColorByte(color.a)});
    const engine::Vec2 size = rect().size();
    const float w = size.x / 2, h = size.y / 2;
    // Vertex 0 is the centre shared by all rays, and ray i adds its two rim vertices at 2i+1 and
    // 2i+2: ray 2 is the triangle 0, 5, 6. Sine on x and cosine on y make angle 0 point up.
    for (int i = 0; i < segmentCount; ++i) {
        const float a = 2 * engine::kPi * float(i) / float(segmentCount);
        mesh.indices.insert(mesh.indices.end(), {0, 2 * i + 1, 2 * i + 2});
        const float a0 = a - lightFactor / 2, a1 = a + lightFactor / 2;
        mesh.vertices.push_back({{std::sin(a0) * w, std::cos(a0) * h}, r, g, b, 0});
        mesh.vertices.push_back({{std::sin(a1) * w, std::cos(a1) * h}, r, g, b, 0});
    }
}

void SpinningLight::Draw(const engine::ui::DrawContext& ctx) {
    if (!ctx.renderer) return;
    PopulateMesh(mesh_);
    // A segmentCount of zero or less leaves just the centre vertex and nothing to draw.
    if (mesh_.indices.empty()) return;
    // Tint and the groups' alpha scale the mesh colours, as for every other graphic.
    const engine::Color k = tint();
    const float alpha = k.a * ctx.alpha;
    std::vector<SDL_Vertex> verts(mesh_.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = mesh_.vertices[i];
        engine::Vec2 p = ctx.toScreen.Apply(v.position);
        // SDL's y grows downwards, so y is flipped: 900 on a 960-high screen becomes 60.
        verts[i].position = {p.x, float(ctx.screenHeight) - p.y};
        verts[i].color = {Uint8(v.r * k.r), Uint8(v.g * k.g), Uint8(v.b * k.b), Uint8(v.a * alpha)};
        verts[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(ctx.renderer, nullptr, verts.data(), int(verts.size()), mesh_.indices.data(),
                       int(mesh_.indices.size()));
}

float SpinningLight::StepTime() const {
    return updateType == UpdateType::UnscaledTime ? engine::Time::unscaledDeltaTime()
                                                  : engine::Time::deltaTime();
}

engine::WaitSpec SpinningLight::NextStep() const {
    const float real = engine::Time::unscaledDeltaTime();
    // A zero real delta gives no time to wait for, so the next frame is used instead.
    if (updateType == UpdateType::UnscaledTime && real > 0) return engine::Wait::ForRealTime(real);
    return engine::Wait::NextFrame();
}

void SpinningLight::OnEnable() {
    Graphic::OnEnable();
    if (intro) StartRoutine(GrowIn());
    StartRoutine(Turn());
}

void SpinningLight::OnDisable() {
    StopAllRoutines();
    Graphic::OnDisable();
}

engine::Routine SpinningLight::GrowIn() {
    gameObject()->SetLocalScale({0, 0});
    float t = 0;
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // full scale.
    while (t < introDuration) {
        const float s = t / introDuration;
        gameObject()->SetLocalScale({s, s});
        co_await NextStep();
        t += StepTime();
    }
    gameObject()->SetLocalScale({1, 1});
}

engine::Routine SpinningLight::Turn() {
    // Never ends by itself; OnDisable stops it.
    for (;;) {
        gameObject()->SetLocalRotation(gameObject()->localRotation() + velocity * StepTime());
        co_await NextStep();
    }
}

}  // namespace brisvel
