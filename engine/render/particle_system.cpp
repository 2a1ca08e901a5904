/*
 * Simulates particles held in one vector and draws them. Update hands the frame's time to Step,
 * which ages and moves the living, drops the expired and then, while playing, turns bursts and the
 * emission rate into Emit calls. Play resets the clock, the fractional carry and the burst
 * counters that Step builds on. Stopping ends emission only, so living particles fly on unless
 * cleared. Draw batches quads when it has a sprite texture and copies discs otherwise.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/render_util.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

float ParticleSystem::Rand(Range r) {
    // Equal or reversed bounds give min without touching rng_, so widening a fixed range also
    // shifts the random values of everything drawn after it.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    burstsDone_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    // Reseeding makes each enabling repeat the same random sequence; Play and Simulate carry on
    // from wherever rng_ stands.
    rng_.seed(seed);
    Clear();
    playing_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    Clear();
}

void ParticleSystem::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (restart) {
        Clear();
        // Play returns at once while playing_ is set, so the flag is dropped first to get a real
        // restart.
        playing_ = false;
        Play();
    }
    // Small steps, so a long jump still spreads its particles over the time it covers.
    for (float left = t; left > 1e-6f; left -= 1.f / 30.f) Step(std::min(left, 1.f / 30.f));
    if (!withChildren || !gameObject()) return;
    // Only systems on direct children are advanced here. Each recurses into its own children, so a
    // grandchild is not stepped twice.
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (ps != this && ps->gameObject() != gameObject() &&
            ps->gameObject()->parent() == gameObject())
            ps->Simulate(t, true, restart);
}

void ParticleSystem::Emit(int count) {
    if (!gameObject()) return;
    Affine m = gameObject()->localToWorld();
    // At maxParticles the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Vec2 local{}, dir{0, 1};
        float spread = Rand({-spreadAngle, spreadAngle});
        switch (shape) {
            case Shape::Point:
                dir = dir.Rotated(spread);
                break;
            case Shape::Circle: {
                // The square root spreads particles evenly over the area: a random 0.25 lands at
                // half the radius, and the inner half-radius disc holds a quarter of the area.
                float a = Rand({0, 2 * kPi}), r = shapeRadius * std::sqrt(Rand({0, 1}));
                dir = {std::cos(a), std::sin(a)};
                local = {dir.x * r * shapeScale.x, dir.y * r * shapeScale.y};
                break;
            }
            case Shape::Box:
                local = {Rand({-0.5f, 0.5f}) * shapeScale.x, Rand({-0.5f, 0.5f}) * shapeScale.y};
                dir = dir.Rotated(spread);
                break;
        }
        Particle p;
        // The floor keeps Draw's age / lifetime from dividing by zero.
        p.lifetime = std::max(1e-3f, Rand(startLifetime));
        p.size = Rand(startSize);
        p.rotation = Rand(startRotation);
        p.color = Color::Lerp(startColor, startColor2, Rand({0, 1}));
        float speed = Rand(startSpeed);
        // World particles pass through the transform once, at birth, and no longer follow the
        // object. Normalizing keeps the object's scale out of their speed. Local ones stay
        // untransformed until Draw.
        if (simulationSpace == Space::World) {
            p.position = m.Apply(local);
            p.velocity = m.ApplyVector(dir).Normalized() * speed;
        } else {
            p.position = local;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    const float g = -9.81f * gravityModifier * dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += g;
        p.position += p.velocity * dt;
    }
    // The expired go before anything is emitted, which frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    float t1 = time_ + dt;
    // Keeps one counter per burst if the list is resized during play; all counts then start again
    // from zero.
    if (burstsDone_.size() != bursts.size()) burstsDone_.assign(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const Burst& b = bursts[i];
        while ((b.cycles <= 0 || burstsDone_[i] < b.cycles)) {
            // With time 0.2, interval 0.5 and duration 1, a repeating burst is due at 0.2 and 0.7,
            // and 1.2 falls past the end. The floor on the interval makes at grow each round, so
            // an endless burst still leaves the loop.
            float at = b.time + float(burstsDone_[i]) * std::max(b.interval, 1e-3f);
            if (at > t1 || at > duration) break;
            Emit(b.count);
            ++burstsDone_[i];
        }
    }
    // The carry holds fractions of a particle between steps. At rate 10 and dt 0.04 it goes 0.4,
    // 0.8, 1.2; the third step emits one and keeps 0.2.
    emitCarry_ += rateOverTime * rateOverTimeMultiplier * dt;
    int n = int(emitCarry_);
    if (n > 0) {
        emitCarry_ -= float(n);
        Emit(n);
    }
    time_ = t1;
    if (time_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot is kept so loops do not drift: 1.02 with duration 1 becomes 0.02. A
            // burst due at 0.01 still fires in the next step, as its counter is zero again.
            time_ = std::fmod(time_, duration);
            burstsDone_.assign(bursts.size(), 0);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (particles_.empty()) return;
    Affine m = simulationSpace == Space::Local ? gameObject()->localToWorld() : Affine{};
    // The root of the determinant is one average scale for both axes: an object scaled 2 by 8
    // draws its particles 4 times as large.
    float scale =
        simulationSpace == Space::Local ? std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) : 1.f;
    SDL_Texture* tex = nullptr;
    if (!sprite.empty()) {
        // One texture serves the whole batch, so a vector sprite is rasterized for the largest
        // particle. Below half a pixel none is fetched and the particles are drawn as discs.
        float largest = 0;
        for (auto& p : particles_) largest = std::max(largest, p.size);
        float px = largest * scale * ctx.ppu;
        if (px >= 0.5f) {
            int s = render_util::SnapPixelSize(px);
            tex = sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, ".svg") == 0
                      ? TextureCache::Svg(sprite, s, s)
                      : TextureCache::Image(sprite);
        }
    }
    // Plain discs are the same turned any way: each one is copied at its own size, which a
    // software renderer does far faster than it fills textured triangles.
    const bool discs = !tex;
    thread_local std::vector<SDL_Vertex> v;
    thread_local std::vector<int> idx;
    v.clear();
    idx.clear();
    for (auto& p : particles_) {
        float life = p.age / p.lifetime;
        Color c = p.color;
        if (useColorOverLifetime) c = c * colorOverLifetime.Evaluate(life);
        if (c.a <= 0) continue;
        float half = 0.5f * p.size * scale * sizeOverLifetime.Evaluate(life);
        if (half <= 0) continue;
        Vec2 centre = m.Apply(p.position);
        SDL_Color col = render_util::ToSdl(c);
        if (discs) {
            const float across = 2 * half * ctx.ppu;
            if (across > render_util::kMostDiscPixels) {
                DrawDisc(ctx, render_util::DiscTexture(), ctx.ToPixels(centre), across, col);
            } else {
                // Rounding to whole pixels picks a disc made at exactly that size: 10.4 uses the
                // 10-pixel disc at width 10, and 0.3 still shows as one pixel.
                const int n = std::max(1, int(std::lround(across)));
                DrawDisc(ctx, render_util::DiscTexture(n), ctx.ToPixels(centre), float(n), col);
            }
            continue;
        }
        Vec2 ax = Vec2{half, 0}.Rotated(p.rotation), ay = Vec2{0, half}.Rotated(p.rotation);
        int base = int(v.size());
        v.push_back({ctx.ToPixels(centre - ax - ay), col, {0, 1}});
        v.push_back({ctx.ToPixels(centre + ax - ay), col, {1, 1}});
        v.push_back({ctx.ToPixels(centre + ax + ay), col, {1, 0}});
        v.push_back({ctx.ToPixels(centre - ax + ay), col, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!idx.empty())
        SDL_RenderGeometry(ctx.renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void ParticleSystem::DrawDisc(const DrawContext& ctx, SDL_Texture* disc, SDL_FPoint centre,
                              float across, SDL_Color col) {
    if (!disc) return;
    SDL_SetTextureColorMod(disc, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(disc, col.a);
    const SDL_FRect dst{centre.x - across / 2, centre.y - across / 2, across, across};
    SDL_RenderCopyF(ctx.renderer, disc, nullptr, &dst);
}

}  // namespace engine
