// Pouring drops into an open container of static boxes: our physics layer against bare Box2D
// on the same bodies, stepped in lockstep so both see the same machine load. Reports ms per
// step while pouring and once the pile rests, the ratio of the two, and whether both worlds
// ended bit-identical.
//
//   bench_physics_pour                          all sizes with the recommended settings
//   bench_physics_pour --benchmark_filter=Tune  drop radius and continuous collision sweeps
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr float kInnerWidth = 8;  // a level is about 10 x 17 units
constexpr float kWallHeight = 14;
constexpr float kPourSpeed = 5;  // m/s downwards as a drop leaves its pipe
constexpr float kPourHeight = 15;
constexpr int kImpactSteps = 60;   // timed with the pour: the water lands
constexpr int kSettleSteps = 180;  // 3 s more before the resting pile is timed
constexpr int kRestSteps = 120;

struct Settings {
    float radius = 0.1f;
    bool continuous = true;
    float wall = 0.2f;  // thickness of the container's walls and floor
};

struct Box {
    Vec2 center, half;
};
std::vector<Box> ContainerBoxes(float thickness) {
    float h = kWallHeight / 2, t = thickness / 2, w = kInnerWidth / 2;
    return {{{0, -t}, {w + 2 * t, t}}, {{-w - t, h}, {t, h}}, {{w + t, h}, {t, h}}};
}

// Where the drops of one emission go: a row across the container, one row whenever the last
// has fallen clear of the mouth.
struct Pour {
    int total, emitted = 0, every, perRow;
    float radius;
    Pour(int n, float r) : total(n), radius(r) {
        perRow = std::max(1, int((kInnerWidth - 4 * r) / (2.4f * r)));
        every = std::max(1, int(std::ceil(2.4f * r / (kPourSpeed * kDt))));
    }
    template <typename Fn>
    void Emit(int step, Fn&& make) {
        if (step % every != 0) return;
        float x0 = -0.5f * float(perRow - 1) * 2.4f * radius;
        // A small shift per row keeps the columns from stacking exactly.
        float jitter = 0.3f * radius * float((step / every) % 5 - 2) / 2;
        for (int i = 0; i < perRow && emitted < total; ++i, ++emitted)
            make(Vec2{x0 + float(i) * 2.4f * radius + jitter, kPourHeight});
    }
};

// The same Box2D calls our layer makes for one drop.
void ScaleMass(b2Body* b, float mass) {
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float f = mass / md.mass;
    md.mass = mass;
    md.I *= f;
    b->SetMassData(&md);
}

class Bare {
public:
    explicit Bare(const Settings& s) : world_({0, -9.81f}), s_(s) {
        world_.SetContinuousPhysics(s.continuous);
        for (const Box& box : ContainerBoxes(s.wall)) {
            b2BodyDef def;
            def.position.Set(box.center.x, box.center.y);
            b2Body* b = world_.CreateBody(&def);
            b2Vec2 pts[4] = {{-box.half.x, -box.half.y},
                             {box.half.x, -box.half.y},
                             {box.half.x, box.half.y},
                             {-box.half.x, box.half.y}};
            b2PolygonShape poly;
            poly.Set(pts, 4);
            b2FixtureDef fd;
            fd.shape = &poly;
            fd.friction = 0.4f;
            fd.density = 1;
            b->CreateFixture(&fd);
        }
    }
    void Add(Vec2 p) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        b2Body* b = world_.CreateBody(&def);
        b->SetLinearVelocity({0, -kPourSpeed});
        b->SetAngularVelocity(0);
        b->SetGravityScale(1);
        b->SetLinearDamping(0);
        b->SetAngularDamping(0.05f);
        b->SetBullet(false);
        b->SetFixedRotation(false);
        ScaleMass(b, 1);
        b2CircleShape circle;
        circle.m_radius = s_.radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.friction = 0.4f;
        fd.density = 1;
        fd.filter.categoryBits = 1u << 4;
        b->CreateFixture(&fd);
        ScaleMass(b, 1);
        drops_.push_back(b);
    }
    void Step() { world_.Step(kDt, 8, 3); }
    std::vector<float> Positions() const {
        std::vector<float> out;
        for (auto* b : drops_) out.insert(out.end(), {b->GetPosition().x, b->GetPosition().y});
        return out;
    }
    int Awake() const {
        return int(
            std::count_if(drops_.begin(), drops_.end(), [](b2Body* b) { return b->IsAwake(); }));
    }

private:
    b2World world_;
    Settings s_;
    std::vector<b2Body*> drops_;
};

class Layer {
public:
    explicit Layer(const Settings& s) : s_(s) {
        Engine::Reset();
        Physics::ResetSettings();
        SceneManager::Register("Pour", [](Scene&) {});
        SceneManager::LoadScene("Pour");
        Physics::SetContinuousCollision(s.continuous);
        for (const Box& box : ContainerBoxes(s.wall)) {
            auto* o = GameObject::Create("Wall");
            o->SetPosition(box.center);
            o->AddComponent<BoxCollider>()->SetSize(box.half * 2);
        }
        container_ = GameObject::Create("Veved Container");
        veved_ = LayerMask::NameToLayer("Veved");
    }
    ~Layer() { Engine::Reset(); }
    void Add(Vec2 p) {
        // Built like a template: fields first, then the components wake together.
        ConstructionScope scope;
        auto* o = GameObject::Create("Drop", container_);
        o->SetPosition(p);
        o->tag = "Drop";
        o->layer = veved_;
        o->AddComponent<Rigidbody>()->SetVelocity({0, -kPourSpeed});
        o->AddComponent<CircleCollider>()->SetRadius(s_.radius);
        drops_.push_back(o);
    }
    void Step() { Physics::Simulate(kDt); }
    std::vector<float> Positions() const {
        std::vector<float> out;
        for (auto* o : drops_) out.insert(out.end(), {o->position().x, o->position().y});
        return out;
    }

private:
    Settings s_;
    GameObject* container_ = nullptr;
    int veved_ = 0;
    std::vector<GameObject*> drops_;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double layerPour = 0, barePour = 0, layerRest = 0, bareRest = 0, layerRestMax = 0;
    int pourSteps = 0, awake = 0, escaped = 0;
    bool identical = false;
};

Figures Run(int n, const Settings& s, bool withBare) {
    Figures f;
    Layer layer(s);
    std::unique_ptr<Bare> bare = withBare ? std::make_unique<Bare>(s) : nullptr;
    Pour pl(n, s.radius), pb(n, s.radius);
    Clock::duration lp{}, bp{}, lr{}, br{};
    // One step of each world, each timed into its own total; returns the layer's step.
    auto timedStep = [&](Clock::duration& layerTotal, Clock::duration& bareTotal) {
        auto t0 = Clock::now();
        layer.Step();
        auto t1 = Clock::now();
        if (bare) bare->Step();
        auto t2 = Clock::now();
        layerTotal += t1 - t0;
        bareTotal += t2 - t1;
        return t1 - t0;
    };
    int step = 0;
    for (; pl.emitted < n; ++step) {
        pl.Emit(step, [&](Vec2 p) { layer.Add(p); });
        if (bare) pb.Emit(step, [&](Vec2 p) { bare->Add(p); });
        timedStep(lp, bp);
    }
    for (int i = 0; i < kImpactSteps; ++i, ++step) {
        timedStep(lp, bp);
    }
    f.pourSteps = step;
    for (int i = 0; i < kSettleSteps; ++i) {
        layer.Step();
        if (bare) bare->Step();
    }
    for (int i = 0; i < kRestSteps; ++i)
        f.layerRestMax = std::max(f.layerRestMax, Ms(timedStep(lr, br)));
    f.layerPour = Ms(lp) / step;
    f.barePour = Ms(bp) / step;
    f.layerRest = Ms(lr) / kRestSteps;
    f.bareRest = Ms(br) / kRestSteps;
    // Drops that went through a wall or the floor.
    auto pos = layer.Positions();
    for (size_t i = 0; i + 1 < pos.size(); i += 2)
        if (pos[i + 1] < 0 || std::fabs(pos[i]) > kInnerWidth / 2) ++f.escaped;
    if (bare) {
        auto a = layer.Positions(), b = bare->Positions();
        f.identical =
            a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
        f.awake = bare->Awake();
    }
    return f;
}

void Report(benchmark::State& state, const Figures& f, bool withBare) {
    state.SetIterationTime(f.layerRest / 1000);
    state.counters["pour_ms"] = f.layerPour;
    state.counters["rest_ms"] = f.layerRest;
    state.counters["rest_max_ms"] = f.layerRestMax;
    state.counters["pour_steps"] = f.pourSteps;
    state.counters["escaped"] = f.escaped;
    if (withBare) {
        state.counters["bare_pour_ms"] = f.barePour;
        state.counters["bare_rest_ms"] = f.bareRest;
        state.counters["pour_ratio"] = f.layerPour / f.barePour;
        state.counters["rest_ratio"] = f.layerRest / f.bareRest;
        state.counters["identical"] = f.identical ? 1 : 0;
        state.counters["awake"] = f.awake;
    }
}

// Our layer against bare Box2D, drops of 0.1, continuous collision off (0) and on (1).
void BM_Pour(benchmark::State& state) {
    Settings s;
    s.continuous = state.range(1) != 0;
    for (auto _ : state) Report(state, Run(int(state.range(0)), s, true), true);
}
BENCHMARK(BM_Pour)
    ->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Drop radius (in mm) and continuous collision, through our layer, for 1000 drops' worth of
// water: the count is scaled so the poured area stays that of 1000 drops of 0.1.
void BM_Tune(benchmark::State& state) {
    Settings s;
    s.radius = float(state.range(0)) / 1000;
    s.continuous = state.range(1) != 0;
    int n = int(1000 * (0.1f * 0.1f) / (s.radius * s.radius));
    for (auto _ : state) {
        Report(state, Run(n, s, false), false);
        state.counters["drops"] = n;
    }
}
// Thin walls (0.05) against 1000 drops of 0.1: how many leak with continuous collision off (0)
// and on (1).
void BM_ThinWalls(benchmark::State& state) {
    Settings s;
    s.wall = 0.05f;
    s.continuous = state.range(0) != 0;
    for (auto _ : state) Report(state, Run(1000, s, false), false);
}
BENCHMARK(BM_ThinWalls)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Tune)
    ->ArgsProduct({{80, 100, 125, 150}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
