// The water at scale: whole frames of a level with thin walls and glasses at 250 to 2,000 live
// drops, while pouring (drops drain through a slot and are topped up at the top) and once the
// pile rests (slot plugged, no top-up), on the game's 540 x 960 headless screen. Each frame is
// split into its parts and given as mean, 95th and 99th percentile and worst:
//   frame   the whole engine frame, drawing included
//   b2step  b2World::Step alone (and its phases: collide, solve, toi)
//   wrap    our layer around it: moves in, poses back out, the contact events and their handlers
//   hooks   the frame's other hooks (glass tests, pipes, the level's scripts)
//   draw    the draw, with the water camera's picture
//   glass   the glasses' sensor tests alone, timed apart after the frame
//   field   the water surface's picture alone, timed apart after the frame
//   bare    bare Box2D stepping a copy of the same bodies, in lockstep with the frames
// Also counts the drops that ended under a wall or the floor ("leaked") and the sleeping ones.
// BM_GameLevelFrame is the game's own first level at 500 and 2,000 drops, with the drops the
// spawner refused to hand out.
//
// What the candidates gave (one run on a machine shared with seven builds, load 25-50 on 15
// cores, so read the sizes, not the digits):
//   - events only for pairs with a listener: the same course bit for bit (the level checker's
//     every line unchanged); a few per cent of the step, most at 1,000 drops and more resting.
//   - Box2D's sweeps only in steps where something moves fast: a resting pile's step about a
//     third cheaper (2,000 drops 31 -> 17 ms), nothing while pouring; but close plays take
//     another course and three shipped levels' off-by-a-little hints changed outcome, so it is
//     built and off. Rays instead of sweeps for fast drops: eight levels changed outcome.
//   - drops that cannot turn: no pile fell asleep sooner; dropped.
//   - the drawing, not the physics, is most of a frame up to 1,000 drops (6-9 ms here): at
//     2,000 drops the water picture about 4 ms, its quad 1.5, five glasses 1.7; the picture
//     now fills deep water and keeps it from frame to frame (the same pixels).
//   - a world in Box2D units five times the game's (VEVED_PHYSICS_SCALE=5, candidates 4 and
//     5): its margins and slops fit the drops, so a pile keeps a third of the contacts (2,000
//     drops 22,100 -> 6,800) and the step at 2,000 pouring drops costs about a quarter; no drop
//     leaked. The top speed falls to 24 units/s. Five shipped levels changed outcome (four of
//     them a hand-drawn variant of the hint), so it is built and off.
//   - the drops' pairs taken out of Box2D and solved on a grid by the particle pass (candidate
//     6, the game's way; VEVED_PARTICLES=0 for the game and its level benchmarks goes back to
//     Box2D's contacts): Box2D keeps only the drops' contacts with walls, bodies and sensors
//     (2,000 drops: 22,100 contacts -> about 1,500), so its step at 2,000 drops costs about a
//     quarter, and drawing is most of a frame from 250 to 2,000 drops. Piles pack as Box2D's
//     did, and the shipped levels were re-proven with it. Once, in a deep pool, a pair pressed
//     between what held its two drops was solved through a sliver of slide and the water
//     sprayed and threw the glasses up (drops at Box2D's top speed of 120 units/s); such a push
//     is now held outright, and the pictures show a calm pool as Box2D's contacts gave.
//   - drops in open air, with nothing they could touch in two steps, out of Box2D for the step
//     and moved by the engine bit for bit as Box2D moves them (candidate 7, the game's way;
//     VEVED_FREE_FLIGHT=0 goes back to candidate 6): Box2D no longer finds, and throws away,
//     the pairs of falling drops with one another. Up to two thirds of the drops fly; Box2D's
//     step at 2,000 pouring drops 3.7 -> 1.5 ms here, where drawing is most of the frame. The
//     game's first level at 2,000 drops about 40 % cheaper (16.6 -> 9.8 ms in one run), and
//     the steam level 25 % (6.1 -> 4.5). Close plays end otherwise, as with any change of
//     Box2D's order of contacts; the few shipped levels that did were re-proven.
//   - then the software renderer's own costs: a camera leaves uncleared what its opaque
//     backdrop covered the frame before, opaque art is copied in the screen's own pixel
//     format, tinted art (a glass in its cosmetic colour) is tinted once into a picture of its
//     own, art a hair off upright is drawn upright, and the water picture is written straight
//     into its texture. The game's first level with its hint line at 500 drops 3.1-3.5 ->
//     2.1-2.2 ms in the same quiet minutes; nothing about the course changes.
//
//   bench_water_scale                          all counts, pouring and resting
//   bench_water_scale --shots=DIR              also DIR/water_scale_1..4.png: 2,000 drops
//                                              filling the glasses, with the fastest drop
//                                              (VEVED_PARTICLES=0: Box2D's contacts)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/water_surface.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "harness/fresh_run.h"
#include "modes/flows/main_flow.h"
#include "simulation/backdrop.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"
#include "simulation/veved_camera.h"
#include "simulation/veved_destroyer.h"
#include "simulation/water_templates.h"

using namespace engine;
using veved::items::Glass;
using veved::items::Pipe;
using veved::items::VevedDrop;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kWall = 0.1f;  // as thin as the thinnest boards of the shipped levels
constexpr float kFloorY = -7.4f;
constexpr float kHalfWidth = 4.3f;
constexpr float kTopY = 4.0f;
constexpr float kSlotHalf = 0.3f;
constexpr float kPourY = 7.0f;
constexpr int kPerFrame = 12;
constexpr int kFrames = 300;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Probes around the physics system and at the end of the frame's update and drawing.
struct Probe final : System {
    Clock::time_point* mark;
    explicit Probe(Clock::time_point* m) : mark(m) {}
    void OnFixedStep() override { *mark = Clock::now(); }
};
struct Marks {
    Clock::time_point physicsIn, physicsOut, updateOut, renderOut;
};
Marks gMarks;
struct UpdateProbe final : System {
    void OnUpdate() override { gMarks.updateOut = Clock::now(); }
    void OnRender() override { gMarks.renderOut = Clock::now(); }
};
Probe gIn(&gMarks.physicsIn), gOut(&gMarks.physicsOut);
UpdateProbe gUpdate;

void InstallProbes() {
    auto* world = &physics_detail::World::Get();
    for (System* s : std::initializer_list<System*>{&gIn, world, &gOut, &gUpdate})
        Engine::RemoveSystem(s);
    Engine::AddSystem(&gIn);
    Engine::AddSystem(world);
    Engine::AddSystem(&gOut);
    Engine::AddSystem(&gUpdate);  // after the render system, which the first camera installed
}

GameObject* Board(Vec2 at, Vec2 size, float rotation = 0) {
    auto* go = GameObject::Create("BoardStatic");
    go->layer = Physics::NameToLayer("Obstacles");
    go->SetPosition(at);
    go->SetRotation(rotation);
    go->AddComponent<BoxCollider>()->SetSize(size);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = "Art/Items/BoardStatic.svg";
    s->sortingLayerName = "Obstacles";
    s->size = size;
    s->slice = {18, 18, 18, 18};
    return go;
}

struct Level {
    std::vector<Glass*> glasses;
    GameObject* plug = nullptr;
    WaterSurface* surface = nullptr;
    Camera* waterCamera = nullptr;
};

// A basin of thin walls with a drain slot in its floor, three glasses on the floor and two on
// thin shelves; the water is poured in from the top across the view.
Level Build() {
    Engine::Reset();
    Physics::ResetSettings();
    veved::RegisterWaterTemplates();
    brisvel::RegisterAudioTemplates();
    SceneManager::Register("WaterMain", [](Scene&) {});
    SceneManager::Register("WaterGame", [](Scene&) {
        auto* s = GameObject::Create("Spawner")->AddComponent<brisvel::Spawner>();
        s->spawnInfo = {{VevedDrop::kPoolId, VevedDrop::kTemplate, 2200}};
    });
    SceneManager::LoadScene("WaterMain", false);
    SceneManager::LoadScene("WaterGame");
    SceneManager::SetActiveScene(SceneManager::GetScene("WaterGame"));

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->cullingMask = ~(1u << Physics::NameToLayer("Veved"));
    cam->backgroundColor = {0.96f, 0.94f, 0.9f, 1};
    // The levels' own background over the view (a bare sprite here was drawn stretched from the
    // picture's own size, several milliseconds a frame no level pays).
    auto* bg = GameObject::Create("Backdrop")->AddComponent<veved::Backdrop>();
    bg->sprite = "Art/Background.svg";
    bg->camera = cam;
    Level l;
    GameObject* water = Templates::Instantiate(veved::VevedCamera::kTemplate);
    l.surface = water->GetComponent<WaterSurface>();
    l.waterCamera = water->GetComponent<Camera>();
    Templates::Instantiate(veved::VevedDestroyer::kTemplate);

    const float floorLen = kHalfWidth - kSlotHalf;
    Board({-(kSlotHalf + floorLen / 2), kFloorY}, {floorLen, kWall});
    Board({kSlotHalf + floorLen / 2, kFloorY}, {floorLen, kWall});
    const float wallH = kTopY - kFloorY;
    Board({-kHalfWidth - kWall / 2, kFloorY + wallH / 2}, {kWall, wallH});
    Board({kHalfWidth + kWall / 2, kFloorY + wallH / 2}, {kWall, wallH});
    // The slot's sides, so the drain is a short chute, and the plug below it.
    Board({-kSlotHalf - kWall / 2, kFloorY - 0.4f}, {kWall, 0.8f});
    Board({kSlotHalf + kWall / 2, kFloorY - 0.4f}, {kWall, 0.8f});
    l.plug = Board({0, kFloorY - 0.8f}, {2 * kSlotHalf + 2 * kWall, kWall});
    Board({-3.0f, 0.4f}, {2.4f, kWall}, -8);
    Board({3.0f, 0.4f}, {2.4f, kWall}, 8);
    const Vec2 at[] = {{-2.6f, kFloorY + 0.95f},
                       {-1.2f, kFloorY + 0.95f},
                       {2.2f, kFloorY + 0.95f},
                       {-3.0f, 1.42f},
                       {3.0f, 1.42f}};
    for (Vec2 p : at) {
        auto* g = Templates::Instantiate(Glass::kTemplate);
        g->SetPosition(p);
        auto* glass = g->GetComponent<Glass>();
        glass->data.manualSmile = true;  // keeps its sensors testing all along
        l.glasses.push_back(glass);
    }
    Engine::StepFrames(1);
    InstallProbes();
    return l;
}

int gSpawnRefused = 0;
constexpr float kCandidateScale = 5;  // Box2D units per game unit in candidates 4 and 5
bool gFreezeRotation = false;         // a candidate: drops that cannot turn, so piles may sleep

// Up to kPerFrame drops a frame across the top until `target` are live, falling at 3 units/s.
void TopUp(int target, int frame) {
    auto* spawner = brisvel::Spawner::Instance();
    for (int i = 0; VevedDrop::Count() < target && i < kPerFrame; ++i) {
        GameObject* d = spawner->Spawn(VevedDrop::kPoolId);
        if (!d) {
            ++gSpawnRefused;
            continue;
        }
        d->SetParent(Pipe::VevedContainer());
        const float x = -3.9f + 7.8f * float(i) / float(kPerFrame - 1) + 0.05f * float(frame % 3);
        d->SetPosition({x, kPourY});
        auto* rb = d->GetComponent<Rigidbody>();
        rb->SetVelocity({0, -3});
        if (gFreezeRotation) rb->SetFreezeRotation(true);
    }
}

// A shape of the game's world in Box2D units `scale` times the game's.
std::unique_ptr<b2Shape> Scaled(const b2Shape* s, float scale) {
    switch (s->GetType()) {
        case b2Shape::e_circle: {
            auto c = std::make_unique<b2CircleShape>(*static_cast<const b2CircleShape*>(s));
            c->m_radius *= scale;
            c->m_p *= scale;
            return c;
        }
        case b2Shape::e_polygon: {
            auto* src = static_cast<const b2PolygonShape*>(s);
            b2Vec2 v[b2_maxPolygonVertices];
            for (int i = 0; i < src->m_count; ++i) v[i] = scale * src->m_vertices[i];
            auto p = std::make_unique<b2PolygonShape>();
            p->Set(v, src->m_count);
            return p;
        }
        case b2Shape::e_edge: {
            auto e = std::make_unique<b2EdgeShape>(*static_cast<const b2EdgeShape*>(s));
            e->m_vertex0 *= scale, e->m_vertex1 *= scale, e->m_vertex2 *= scale,
                e->m_vertex3 *= scale;
            return e;
        }
        default: {
            auto* src = static_cast<const b2ChainShape*>(s);
            std::vector<b2Vec2> v(size_t(src->m_count));
            for (int i = 0; i < src->m_count; ++i) v[size_t(i)] = scale * src->m_vertices[i];
            auto c = std::make_unique<b2ChainShape>();
            c->CreateChain(v.data(), int(v.size()), scale * src->m_prevVertex,
                           scale * src->m_nextVertex);
            return c;
        }
    }
}

// A copy of every body of the world in a bare b2World, for stepping beside the game; with a
// scale, in Box2D units that many times the game's (lengths, speeds and gravity scaled).
std::unique_ptr<b2World> CloneWorld(b2World& src, float scale = 1) {
    auto w = std::make_unique<b2World>(scale * src.GetGravity());
    w->SetContinuousPhysics(physics_detail::World::Get().continuous);  // as Box2D alone runs
    w->SetAllowSleeping(src.GetAllowSleeping());
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        b2BodyDef d;
        d.type = b->GetType();
        d.position = scale * b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = scale * b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.awake = b->IsAwake();
        d.allowSleep = b->IsSleepingAllowed();
        b2Body* c = w->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            auto shape = Scaled(f->GetShape(), scale);
            fd.shape = shape.get();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        md.center *= scale;
        md.mass *= scale * scale;
        md.I *= scale * scale * scale * scale;
        if (d.type == b2_dynamicBody) c->SetMassData(&md);
    }
    return w;
}

struct Series {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    double Mean() const {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / double(v.size());
    }
    double Pct(double p) {
        if (v.empty()) return 0;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[std::min(s.size() - 1, size_t(p * double(s.size())))];
    }
    double Max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

void Put(benchmark::State& state, const char* name, Series& s, bool full) {
    const std::string n = name;
    state.counters[n] = s.Mean();
    if (!full) return;
    state.counters[n + "_p95"] = s.Pct(0.95);
    state.counters[n + "_p99"] = s.Pct(0.99);
    state.counters[n + "_max"] = s.Max();
}

int Leaked() {
    int n = 0;
    for (GameObject* d : Pipe::VevedContainer()->children()) {
        if (!d->activeSelf()) continue;
        Vec2 p = d->position();
        if (std::abs(p.x) > kHalfWidth + kWall || (p.y < kFloorY - kWall && std::abs(p.x) > 0.5f))
            ++n;
    }
    return n;
}

int Asleep() {
    int n = 0;
    for (b2Body* b = Physics::Box2DWorld().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && !b->IsAwake()) ++n;
    return n;
}

double GlassTests(const Level& l) {
    QueryFilter filter;
    filter.layers = LayerMask::GetMask({VevedDrop::kLayer});
    filter.includeTriggers = false;
    Collider* found[64];
    auto t0 = Clock::now();
    int hits = 0;
    for (Glass* g : l.glasses)
        for (GameObject* s : g->gameObject()->Find("Sensors")->children())
            hits += Physics::OverlapCollider(*s->GetComponent<CircleCollider>(), found, filter);
    benchmark::DoNotOptimize(hits);
    return Ms(Clock::now() - t0);
}

// Arg 0: live drops; arg 1: pouring (1) or resting (0); arg 2, the candidate: 0 as before
// (contact events for every pair, Box2D's sweeps in every step), 1 events only for pairs with a
// listener (the game's way), 2 that and Box2D's sweeps only in steps where a body moves fast,
// 3 that and drops that cannot turn, so that piles may sleep, 4 events only for pairs with a
// listener in a world of kCandidateScale Box2D units per game unit, 5 that and the sweeps
// only where something moves fast, 6 events only for pairs with a listener and the drops'
// pairs in the particle pass (engine/physics/particle_pass.*), 7 that and drops in open air
// out of Box2D (engine/physics/free_flight.*; the game's way).
void BM_WaterFrame(benchmark::State& state) {
    const int target = int(state.range(0));
    const bool pouring = state.range(1) != 0;
    Series frame, step, collide, solve, toi, wrap, hooks, draw, glass, field, bare, drops, flying;
    Series bareScale5, bareScale10;
    int box2dSweeps = 0;
    gSpawnRefused = 0;
    for (auto _ : state) {
        auto& world = physics_detail::World::Get();
        world.unitScale = state.range(2) >= 4 ? kCandidateScale : 1;  // the world made next
        Level l = Build();
        world.skipSilentPairs = state.range(2) >= 1;
        world.selectiveContinuous =
            state.range(2) == 2 || state.range(2) == 3 || state.range(2) == 5;
        gFreezeRotation = state.range(2) == 3;
        world.particlesAllowed = state.range(2) >= 6;
        world.freeFlightAllowed = state.range(2) == 7;
        Physics::SetParticleLayer(Physics::NameToLayer(VevedDrop::kLayer));
        l.plug->SetActive(!pouring);
        int f = 0;
        for (; f < 60 * 30 && VevedDrop::Count() < target; ++f) {
            TopUp(target, f);
            Engine::StepFrames(1);
        }
        for (int i = 0; i < 120; ++i, ++f) {
            TopUp(target, f);
            Engine::StepFrames(1);
        }
        if (!pouring) Engine::StepFrames(240);
        auto bareWorld = CloneWorld(Physics::Box2DWorld());
        auto bare5 = CloneWorld(Physics::Box2DWorld(), 5);
        auto bare10 = CloneWorld(Physics::Box2DWorld(), 10);
        for (int i = 0; i < kFrames; ++i, ++f) {
            if (pouring) TopUp(target, f);
            auto t0 = Clock::now();
            Engine::StepFrames(1);
            auto t1 = Clock::now();
            Display::Present();
            const b2Profile& p = Physics::Box2DWorld().GetProfile();
            frame.Add(Ms(t1 - t0));
            step.Add(p.step);
            collide.Add(p.collide + p.broadphase);
            solve.Add(p.solve);
            toi.Add(p.solveTOI);
            wrap.Add(Ms(gMarks.physicsOut - gMarks.physicsIn) - p.step);
            draw.Add(Ms(gMarks.renderOut - gMarks.updateOut));
            hooks.Add(Ms(t1 - t0) - Ms(gMarks.physicsOut - gMarks.physicsIn) -
                      Ms(gMarks.renderOut - gMarks.updateOut));
            glass.Add(GlassTests(l));
            auto t2 = Clock::now();
            if (l.surface && Display::renderer())
                l.surface->RenderCamera(*l.waterCamera, Display::renderer());
            field.Add(Ms(Clock::now() - t2));
            auto t3 = Clock::now();
            bareWorld->Step(1.f / 60, Physics::kVelocityIterations, Physics::kPositionIterations);
            bare.Add(Ms(Clock::now() - t3));
            auto t4 = Clock::now();
            bare5->Step(1.f / 60, Physics::kVelocityIterations, Physics::kPositionIterations);
            bareScale5.Add(Ms(Clock::now() - t4));
            auto t5 = Clock::now();
            bare10->Step(1.f / 60, Physics::kVelocityIterations, Physics::kPositionIterations);
            bareScale10.Add(Ms(Clock::now() - t5));
            drops.Add(VevedDrop::Count());
            flying.Add(world.flyingCount());
            box2dSweeps += world.box2dContinuous ? 1 : 0;
        }
        world.skipSilentPairs = true;
        world.selectiveContinuous = false;
        world.unitScale = 1;
        world.particlesAllowed = physics_detail::World::DefaultParticlesAllowed();
        world.freeFlightAllowed = physics_detail::World::DefaultFreeFlightAllowed();
        gFreezeRotation = false;
        state.SetIterationTime(frame.Mean() / 1000);
        state.counters["leaked"] = Leaked();
        state.counters["asleep"] = Asleep();
        state.counters["contacts"] = Physics::Box2DWorld().GetContactCount();
    }
    Put(state, "frame", frame, true);
    Put(state, "b2step", step, true);
    Put(state, "collide", collide, false);
    Put(state, "solve", solve, false);
    Put(state, "toi", toi, false);
    Put(state, "wrap", wrap, false);
    Put(state, "hooks", hooks, false);
    Put(state, "draw", draw, false);
    Put(state, "glass", glass, false);
    Put(state, "field", field, false);
    Put(state, "bare", bare, true);
    Put(state, "bare_x5", bareScale5, true);
    Put(state, "bare_x10", bareScale10, true);
    state.counters["drops"] = drops.Mean();
    state.counters["flying"] = flying.Mean();
    state.counters["refused"] = gSpawnRefused;
    state.counters["box2d_sweep_steps"] = box2dSweeps;
    Engine::Reset();
}
// Candidates side by side: each count and phase runs them one after the other.
void WaterFrameArgs(benchmark::internal::Benchmark* b) {
    for (int n : {250, 500, 1000, 1500, 2000})
        for (int pouring : {1, 0})
            for (int candidate : {0, 1, 2, 3, 4, 5, 6, 7}) b->Args({n, pouring, candidate});
}
BENCHMARK(BM_WaterFrame)
    ->Apply(WaterFrameArgs)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The game's own first main level (its scenes, its screen), its hint drawn, with the stream
// topped up under its pipe to the given count: the whole frame, and the drops the spawner
// refused to hand out.
void BM_GameLevelFrame(benchmark::State& state) {
    const int target = int(state.range(0));
    harness::FreshRun();
    harness::StartGame("main", 1);
    auto* flow = dynamic_cast<veved::flows::MainFlow*>(veved::LevelController::Instance()->Flow());
    flow->glasses[0].Get()->data.manualSmile = true;
    veved::GameController::Instance()->DisableTimer();
    auto* pipe = flow->pipes[0].Get();
    pipe->vevedCount = -1;
    const Vec2 mouth = pipe->gameObject()->position();
    int refused = 0;
    auto topUp = [&] {
        auto* spawner = brisvel::Spawner::Instance();
        for (int i = 0; VevedDrop::Count() < target && i < 16; ++i) {
            GameObject* d = spawner->Spawn(VevedDrop::kPoolId);
            if (!d) {
                ++refused;
                continue;
            }
            d->SetParent(Pipe::VevedContainer());
            d->SetPosition(mouth + Vec2{float(i % 4) * 0.2f - 0.3f, -0.3f - 0.2f * float(i / 4)});
        }
    };
    for (int i = 0; i < 600 && VevedDrop::Count() < target; ++i) {
        topUp();
        Engine::StepFrames(1);
    }
    Series frame;
    double drops = 0;
    for (auto _ : state) {
        topUp();
        auto t0 = Clock::now();
        Engine::StepFrames(1);
        frame.Add(Ms(Clock::now() - t0));
        Display::Present();
        drops += VevedDrop::Count();
    }
    Put(state, "frame", frame, true);
    state.counters["drops"] = drops / double(state.iterations());
    state.counters["refused"] = refused;
    Engine::Reset();
}
BENCHMARK(BM_GameLevelFrame)->Arg(500)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

// A pour never makes a drop faster than about 17 units/s here; a pool that throws its water
// about shows in the picture and as drops at Box2D's top speed of 120.
float FastestDrop() {
    float fastest = 0;
    for (b2Body* b = Physics::Box2DWorld().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->GetFixtureList() &&
            b->GetFixtureList()->GetFilterData().categoryBits ==
                1u << Physics::NameToLayer(VevedDrop::kLayer))
            fastest = std::max(fastest, b->GetLinearVelocity().Length());
    return fastest;
}

void Shots(const std::string& dir) {
    Level l = Build();
    Physics::SetParticleLayer(Physics::NameToLayer(VevedDrop::kLayer));  // as VEVED_PARTICLES says
    l.plug->SetActive(true);
    const int at[] = {60, 150, 260, 420};
    int f = 0, k = 0;
    for (int shot : at) {
        float fastest = 0;
        for (; f < shot; ++f) {
            TopUp(2000, f);
            Engine::StepFrames(1);
            fastest = std::max(fastest, FastestDrop());
        }
        std::string path = dir + "/water_scale_" + std::to_string(++k) + ".png";
        Screenshot::SavePng(path);
        std::fprintf(stderr, "%s: %d drops, the fastest since the last picture %.1f units/s\n",
                     path.c_str(), VevedDrop::Count(), fastest);
    }
    Engine::Reset();
}

}  // namespace

int main(int argc, char** argv) {
    std::string shots;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shots=", 8) == 0) shots = argv[i] + 8;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    Log::SetQuiet(true);
    if (!Display::Open({.headless = true, .width = 540, .height = 960})) return 1;
    Display::RefreshSize();
    veved::app::RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!shots.empty()) Shots(shots);
    benchmark::Shutdown();
    Engine::Reset();
    return 0;
}
