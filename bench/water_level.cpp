// One level frame with the water: a pipe pouring over a ramp into a glass and a basin, with the
// physics step, the glass tests, the pipes, the water camera and the draw, at 500 live drops;
// and a whole pour run headless (no drawing) against real time.
//
//   bench_water_level                      headless, the game's 540 x 960 window size
//   bench_water_level --size=1080x1920     another size
//   bench_water_level --shots=DIR          also writes DIR/water_1_before.png, _2_pouring,
//                                          _3_smiling of the pour into the glass
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/veved_camera.h"
#include "simulation/veved_destroyer.h"
#include "simulation/water_templates.h"

using namespace engine;
using veved::items::Glass;
using veved::items::Pipe;
using veved::items::VevedDrop;

namespace {

int gWidth = 540, gHeight = 960;

// A static board drawn with the board art at its size.
void Board(Vec2 at, Vec2 size, float rotation) {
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
}

Pipe* MakePipe(Vec2 at, int direction, float velocity, float interval, int count) {
    auto* go = Templates::Instantiate(Pipe::kTemplate);
    go->SetPosition(at);
    auto* pipe = go->GetComponent<Pipe>();
    pipe->Deserialize("{\"direction\":" + std::to_string(direction) +
                      ",\"velocity\":" + std::to_string(velocity) +
                      ",\"spawnRadius\":0.12,\"vevedInterval\":" + std::to_string(interval) +
                      ",\"vevedCount\":" + std::to_string(count) + "}");
    return pipe;
}

struct Level {
    Glass* glass = nullptr;
    Pipe* pipes[3] = {};
};

// The level scene as the game builds it: spawner with the drop pool, game camera, water camera,
// drain; then a pipe over a ramp into a glass, and two more pipes filling a basin.
Level Build(bool withBasin, bool withLevel = true) {
    Engine::Reset();
    Physics::ResetSettings();
    veved::RegisterWaterTemplates();
    brisvel::RegisterAudioTemplates();
    SceneManager::Register("Main", [](Scene&) {});
    SceneManager::Register("Game", [](Scene&) {
        auto* s = GameObject::Create("Spawner")->AddComponent<brisvel::Spawner>();
        s->spawnInfo = {{VevedDrop::kPoolId, VevedDrop::kTemplate, VevedDrop::kPoolCapacity}};
    });
    SceneManager::LoadScene("Main", false);
    SceneManager::LoadScene("Game");
    SceneManager::SetActiveScene(SceneManager::GetScene("Game"));

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->cullingMask = ~(1u << Physics::NameToLayer("Veved"));
    cam->backgroundColor = {0.96f, 0.94f, 0.9f, 1};
    auto* bg = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
    bg->sprite = "Art/Background.svg";
    bg->sortingLayerName = "Background";
    Templates::Instantiate(veved::VevedCamera::kTemplate);
    Templates::Instantiate(veved::VevedDestroyer::kTemplate);

    Level l;
    if (!withLevel) return l;
    l.pipes[0] = MakePipe({-3.2f, 6.2f}, 2, 2, 0.04f, 140);
    Board({-1.5f, 2.6f}, {4.4f, 0.3f}, -20);  // the ramp: the water runs down it to the right
    Board({2.6f, -1.2f}, {0.3f, 4.4f}, 0);    // a wall that turns the stream down
    Board({1.2f, -3.6f}, {3.0f, 0.3f}, 0);    // the glass's shelf
    auto* g = Templates::Instantiate(Glass::kTemplate);
    g->SetPosition({1.7f, -2.55f});
    l.glass = g->GetComponent<Glass>();
    if (withBasin) {
        Board({0, -7.6f}, {8.6f, 0.3f}, 0);
        Board({-4.2f, -5.6f}, {0.3f, 4.0f}, 0);
        Board({4.2f, -5.6f}, {0.3f, 4.0f}, 0);
        l.pipes[1] = MakePipe({-3.0f, -2.6f}, 1, 3, 0.02f, 300);
        l.pipes[2] = MakePipe({3.0f, -2.6f}, 3, 3, 0.02f, 300);
    }
    Engine::StepFrames(1);
    for (Pipe* p : l.pipes)
        if (p) p->Open();
    return l;
}

bool OpenDisplay() {
    if (Display::IsOpen()) return true;
    if (!Display::Open({.headless = true, .width = gWidth, .height = gHeight})) return false;
    Display::RefreshSize();
    return true;
}

// A whole pour headless, no display: until the glass smiles and the water has settled.
void BM_WholePourHeadless(benchmark::State& state) {
    double simulated = 0, real = 0;
    int frames = 0;
    for (auto _ : state) {
        Level l = Build(false);
        auto t0 = std::chrono::steady_clock::now();
        int f = 0;
        while (f < 20 * 60 && !(l.glass->IsSmiling() && l.pipes[0]->vevedCount == 0)) {
            Engine::StepFrames(1);
            ++f;
        }
        Engine::StepFrames(60);
        f += 60;
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += f / 60.0;
        frames = f;
        if (!l.glass->IsSmiling()) state.SkipWithError("the glass did not fill");
    }
    state.counters["frames"] = frames;
    state.counters["x_realtime"] = simulated / real;
    Engine::Reset();
}
BENCHMARK(BM_WholePourHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// The level with the basin poured full: 500 drops in play, the pipes closed, the last drops
// landed and the pile settling.
Level Fill500() {
    Level l = Build(true);
    int f = 0;
    while (VevedDrop::Count() < 580 && f++ < 60 * 60) Engine::StepFrames(1);
    for (Pipe* p : l.pipes) p->Close();
    Engine::StepFrames(60);
    return l;
}

// One whole frame at 500 live drops: physics, glass checks, pipes, the water picture, the draw.
// Arg: continuous collision on (1) or off (0).
void BM_LevelFrame500(benchmark::State& state) {
    if (!OpenDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Fill500();
    Physics::SetContinuousCollision(state.range(0) != 0);
    for (auto _ : state) {
        Engine::StepFrames(1);
        Display::Present();
    }
    state.counters["drops"] = VevedDrop::Count();
    Engine::Reset();
}
BENCHMARK(BM_LevelFrame500)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

// Its parts: the physics step alone, and the drawing alone (water picture and the draw).
void BM_PhysicsStep500(benchmark::State& state) {
    Fill500();
    Physics::SetContinuousCollision(state.range(0) != 0);
    for (auto _ : state) Physics::Simulate(1.f / 60);
    state.counters["drops"] = VevedDrop::Count();
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStep500)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Draw500(benchmark::State& state) {
    if (!OpenDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Fill500();
    for (auto _ : state) {
        RenderSystem::DrawFrame();
        Display::Present();
    }
    state.counters["drops"] = VevedDrop::Count();
    Engine::Reset();
}
BENCHMARK(BM_Draw500)->Unit(benchmark::kMillisecond)->MinTime(2);

// What continuous collision buys: 300 drops poured from the top of the view (about 18 m/s on
// landing) onto a static board of the given thickness (mm); counts the drops that went through.
void BM_FallThrough(benchmark::State& state) {
    const float thick = float(state.range(0)) / 1000;
    const bool ccd = state.range(1) != 0;
    int through = 0;
    for (auto _ : state) {
        Build(false, false);
        Physics::SetContinuousCollision(ccd);
        auto* floor = GameObject::Create("Floor");
        floor->SetPosition({0, -7.5f});
        floor->AddComponent<BoxCollider>()->SetSize({60, thick});
        Pipe* pipe = MakePipe({-1, 8.5f}, 2, 3, 0.01f, 300);
        Engine::StepFrames(1);
        pipe->Open();
        std::set<GameObject*> below;  // under the board while over it, before the drain takes them
        for (int f = 0; f < 60 * 8; ++f) {
            Engine::StepFrames(1);
            for (GameObject* d : Pipe::VevedContainer()->children())
                if (Vec2 p = d->position(); p.y < -7.5f - thick / 2 && std::abs(p.x) < 30)
                    below.insert(d);
        }
        through = int(below.size());
    }
    state.counters["through"] = through;
    Engine::Reset();
}
BENCHMARK(BM_FallThrough)
    ->ArgsProduct({{120, 200, 300, 400}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void Shots(const std::string& dir) {
    if (!OpenDisplay()) return;
    Level l = Build(false);
    for (Pipe* p : l.pipes)
        if (p) p->Close();
    Engine::StepFrames(1);
    Screenshot::SavePng(dir + "/water_1_before.png");
    l.pipes[0]->Open();
    Engine::StepFrames(150);
    Screenshot::SavePng(dir + "/water_2_pouring.png");
    int f = 0;
    while (!l.glass->IsSmiling() && f++ < 20 * 60) Engine::StepFrames(1);
    Engine::StepFrames(45);
    Screenshot::SavePng(dir + "/water_3_smiling.png");
    std::fprintf(stderr, "shots in %s: smiling %d, drops %d\n", dir.c_str(),
                 int(l.glass->IsSmiling()), VevedDrop::Count());
    Engine::Reset();
}

}  // namespace

int main(int argc, char** argv) {
    std::string shots;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shots=", 8) == 0) shots = argv[i] + 8;
        else if (std::strncmp(argv[i], "--size=", 7) == 0)
            std::sscanf(argv[i] + 7, "%dx%d", &gWidth, &gHeight);
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!shots.empty()) Shots(shots);
    benchmark::Shutdown();
    return 0;
}
