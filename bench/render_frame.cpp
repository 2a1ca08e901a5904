// Drawing costs: the water surface on its own, the water camera's pass, and one whole level
// frame at 1080 x 1920 with 1000 drops.
//
//   bench_render_frame                                   software renderer, headless
//   VEVED_BENCH_WINDOW=1 xvfb-run -a -s "-screen 0 1080x1920x24" bench_render_frame
//                                                        the window's renderer (OpenGL via Mesa)
//   SDL_RENDER_DRIVER=opengles2 ...                      any other driver SDL offers
//   bench_render_frame --shot=/tmp/level.png             also writes a picture of the scene
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_quad.h"
#include "engine/render/water_surface.h"

using namespace engine;

namespace {

// The cameras split the scene by this layer: the main camera's mask leaves it out, and the water
// camera's mask holds nothing else.
constexpr int kDropLayer = 4;
constexpr float kDropRadius = 0.1f;
constexpr float kOrtho = 8.9f;  // a 10 x 17.8 view on a 9:16 screen

// The art path also names the object. The renderer is returned so that callers can go on to set a
// size, slice or scale.
SpriteRenderer* Sprite(const char* art, Vec2 at, const char* layer, int order = 0,
                       float rotation = 0) {
    auto* go = GameObject::Create(art);
    go->SetLocalPosition(at);
    go->SetLocalRotation(rotation);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// The layer has to be set here, or the drop would fall under the main camera's mask and not the
// water camera's.
void Drop(GameObject* container, Vec2 at) {
    auto* d = GameObject::Create("Drop", container);
    d->layer = kDropLayer;
    d->SetLocalPosition(at);
    d->AddComponent<WaterDrop>()->radius = kDropRadius;
}

// Drops packed in rows inside the trapezoid [bottom, top] with half widths hb and ht around x.
int FillTrapezoid(GameObject* c, float x, float bottom, float top, float hb, float ht, int most,
                  std::mt19937& rng) {
    // Returns how many drops were placed, which is less than `most` when the shape fills up first.
    // The jitter breaks up the regular grid, and can carry a drop up to 0.02 past the sides.
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    int n = 0;
    // Drops in a row touch, 0.2 apart. Rows are 0.174 apart, since 0.87 is about half the root of
    // three, the row spacing of hexagonal packing.
    const float step = 2 * kDropRadius, rowStep = step * 0.87f;
    for (int row = 0; bottom + kDropRadius + row * rowStep < top && n < most; ++row) {
        float y = bottom + kDropRadius + row * rowStep;
        // f runs from 0 at the bottom to 1 at the top and blends the two half widths. Taking off a
        // radius keeps whole drops inside, before jitter. In the glass's lowest row f is about
        // 0.08, so half is about 0.399 and four drops fit.
        float f = (y - bottom) / (top - bottom), half = hb + (ht - hb) * f - kDropRadius;
        // Odd rows start one radius further right, so their drops sit over the gaps of the row
        // below.
        for (float dx = -half + (row % 2) * kDropRadius; dx <= half && n < most; dx += step, ++n)
            Drop(c, {x + dx + jitter(rng), y + jitter(rng)});
    }
    return n;
}

// A level: background, ground, shapes, a pipe, a glass with water, a rainbow line, a puddle and
// a falling stream of drops, a sparkle.
void BuildLevel(int drops) {
    SceneManager::Register("Level", [](Scene&) {});
    SceneManager::LoadScene("Level", false);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = kOrtho;
    // This is the exact complement of the water camera's mask, so drops reach the screen only as
    // the water picture on the quad.
    cam->cullingMask = ~(1u << kDropLayer);
    cam->backgroundColor = {0.96f, 0.94f, 0.9f, 1};

    auto* waterGo = GameObject::Create("Veved Camera");
    auto* water = waterGo->AddComponent<Camera>();
    water->orthographicSize = kOrtho;
    water->cullingMask = 1u << kDropLayer;
    waterGo->AddComponent<WaterSurface>()->dropRadius = kDropRadius;
    auto* quadGo = GameObject::Create("Veved", waterGo);
    // The quad is a square with the view's height as its side, 17.8 units, so it reaches past both
    // edges of the 10-unit-wide view.
    quadGo->SetLocalScale({2 * kOrtho, 2 * kOrtho});
    auto* quad = quadGo->AddComponent<TextureQuad>();
    quad->sourceCamera = water;
    quad->color = {0.22f, 0.56f, 0.98f, 1.f};
    quad->sortingLayerName = "Veved";

    Sprite("Art/Background.svg", {0, 0}, "Background");
    auto* ground = Sprite("Art/Items/BoardStatic.svg", {0, -7.2f}, "Obstacles");
    ground->size = {9.4f, 0.6f};
    ground->slice = {18, 18, 18, 18};
    auto* ramp = Sprite("Art/Items/BoardStatic.svg", {-2.2f, -3.6f}, "Obstacles", 0, -12);
    ramp->size = {4.2f, 0.4f};
    ramp->slice = {18, 18, 18, 18};
    Sprite("Art/Items/Ball1.svg", {-3.2f, 2.6f}, "Obstacles");
    Sprite("Art/Items/Triangle1.svg", {3.1f, 3.4f}, "Obstacles", 0, 20);
    Sprite("Art/Items/Hexagon1.svg", {0.6f, 5.2f}, "Obstacles");
    Sprite("Art/Items/StarStatic1.svg", {3.4f, 0.2f}, "Obstacles");
    auto* pipe = Sprite("Art/Items/Pipe/vertical.svg", {-3.4f, 6.6f}, "Obstacles", 2);
    pipe->gameObject()->SetLocalScale({1, 1});

    // The glass: its back behind the water, its front and face over it.
    const Vec2 glass{2.6f, -5.94f};
    Sprite("Art/Items/Glass/back.svg", glass, "Items", -1);
    Sprite("Art/Items/Glass/body.svg", glass, "Glass", 0);
    Sprite("Art/Items/Glass/face_happy.svg", glass, "Glass", 1);

    // A stroke with rainbow ink, gently curved.
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->sortingLayerName = "Line";
    line->widthMultiplier = 0.18f;
    line->numCapVertices = 4;
    line->colorGradient = Gradient({{{1.f, 0.25f, 0.3f}, 0},
                                    {{1.f, 0.75f, 0.2f}, 0.25f},
                                    {{0.3f, 0.85f, 0.35f}, 0.5f},
                                    {{0.25f, 0.55f, 1.f}, 0.75f},
                                    {{0.7f, 0.35f, 0.95f}, 1}},
                                   {{1, 0}});
    // 61 points run from (-4.2, 1.0) to (2.2, -1.2), and the sine makes the stroke sag by 1.4
    // halfway: at t = 0.5 the point is (-1.0, -1.5).
    for (int i = 0; i <= 60; ++i) {
        float t = i / 60.f;
        line->AddPosition({-4.2f + 6.4f * t, 1.0f - 2.2f * t - 1.4f * std::sin(t * kPi)});
    }

    auto* fx = GameObject::Create("Sparkle");
    fx->SetLocalPosition({glass.x, glass.y + 1.1f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->shape = ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.4f;
    ps->startSpeed = {0.5f, 1.5f};
    ps->startSize = {0.08f, 0.2f};
    ps->startLifetime = {0.6f, 1.2f};
    ps->startColor = {1, 0.95f, 0.5f, 1};
    ps->startColor2 = {1, 1, 1, 1};
    ps->rateOverTime = 60;
    ps->useColorOverLifetime = true;
    ps->colorOverLifetime = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    // Running the effect a second ahead means the first drawn frame already has its particles,
    // instead of the count growing while frames are timed.
    ps->Simulate(1.f);

    auto* container = GameObject::Create("Veved Container");
    // A fixed seed gives the same layout on each build of the level, so runs can be compared.
    std::mt19937 rng(7);
    int left = drops;
    // The glass is filled first, then the stream, then the puddle, each from what the one before
    // left over. Of 1000 drops the glass takes 32 and the stream 40, leaving 928. With 0 drops all
    // three stay empty.
    left -=
        FillTrapezoid(container, glass.x, glass.y - 0.74f, glass.y + 0.5f, 0.49f, 0.6f, left, rng);
    // A stream from the pipe onto the ramp.
    int stream = std::min(left, 40);
    // Drops hang one diameter apart from y = 6.2 downwards, so a full stream of 40 ends at y =
    // -1.6. The sine sways it by 0.05 to either side.
    for (int i = 0; i < stream; ++i)
        Drop(container, {-3.4f + 0.05f * std::sin(i * 1.7f), 6.2f - i * 0.2f});
    // The remainder also sets the puddle's height, which grows with its square root: 928 drops
    // give a height of about 5.5 units.
    left -= stream;
    // The rest in a puddle on the ground.
    FillTrapezoid(container, -1.2f, -6.9f, -6.9f + 0.18f * std::sqrt(float(std::max(left, 1))),
                  3.5f, 3.3f, left, rng);
}

// The display is opened once and shared by the benchmarks and the screenshot. A failed opening
// isn't remembered, so the next caller tries again. Setting VEVED_BENCH_WINDOW to any value, even
// 0, asks for a window.
bool OpenDisplay() {
    static bool opened = false;
    if (opened) return true;
    bool window = std::getenv("VEVED_BENCH_WINDOW") != nullptr;
    // SDL reads this hint when it creates the renderer, so it must come before Open. With vsync
    // on, presenting could wait for the screen's refresh and the timings would show that wait.
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!Display::Open({.headless = !window, .width = 1080, .height = 1920})) return false;
    Display::RefreshSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Display::renderer(), &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Display::renderer(), &w, &h);
    // The real driver and output size are printed because results depend on them. They go to
    // stderr, apart from the benchmark's own table on stdout.
    std::fprintf(stderr, "renderer: %s, video: %s, %d x %d\n", info.name,
                 SDL_GetCurrentVideoDriver(), w, h);
    opened = true;
    return true;
}

// Builds a pile directly in texels, without a scene. Rows of 40 are stacked towards smaller y from
// 80% of the picture's height, with the same 0.87 row spacing as FillTrapezoid, written here as
// 1.74 radii.
std::vector<WaterField::Drop> PileTexels(int n, float texelsPerUnit, int size) {
    std::vector<WaterField::Drop> d;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> j(-0.02f, 0.02f);
    float r = kDropRadius * texelsPerUnit;
    int perRow = 40;
    for (int i = 0; i < n; ++i) {
        int row = i / perRow, col = i % perRow;
        float x =
            size * 0.5f + (col - perRow / 2 + (row % 2) * 0.5f) * 2 * r + j(rng) * texelsPerUnit;
        float y = size * 0.8f - row * 1.74f * r + j(rng) * texelsPerUnit;
        d.push_back({x, y, r});
    }
    return d;
}

// The CPU work alone: drops into the square picture of a 1920-pixel-high screen, with the
// field at the surface's default resolution (0.35) and at half resolution.
void BM_WaterField(benchmark::State& state) {
    // Benchmark arguments are whole numbers, so the resolution is passed in hundredths: 35 means
    // 0.35.
    float res = float(state.range(0)) / 100.f;
    const int size = 1920;
    // 1920 texels over 17.8 units is about 107.9 texels a unit, which makes a drop's radius about
    // 10.8. Drops are given at the full picture's scale, whatever the field's resolution.
    float tpu = size / (2 * kOrtho);
    WaterField f;
    f.Resize(size, size, res);
    auto drops = PileTexels(int(state.range(1)), tpu, size);
    for (auto _ : state) {
        f.Build(drops);
        benchmark::DoNotOptimize(f.pixels());
    }
    // The field's side in cells: 672 at 0.35 and 960 at 0.5.
    state.counters["field"] = std::ceil(size * res);
}
BENCHMARK(BM_WaterField)
    ->Args({35, 1000})
    ->Args({50, 1000})
    ->Args({35, 2000})
    ->Unit(benchmark::kMillisecond);

// The water camera's pass: gathering the drops from the scene, the field, the upload.
void BM_WaterCameraPass(benchmark::State& state) {
    if (!OpenDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Reset();
    BuildLevel(int(state.range(0)));
    // The water camera is found by its WaterSurface. BuildLevel adds exactly one, and the lines
    // after the search rely on that, as they don't test for null.
    Camera* water = nullptr;
    for (Camera* c : Camera::All())
        if (c->gameObject()->GetComponent<WaterSurface>()) water = c;
    auto* surface = water->gameObject()->GetComponent<WaterSurface>();
    for (auto _ : state) {
        // Only this camera is rendered, with no main camera and no present, so the figure can be
        // set against BM_LevelFrame to see the water's share.
        water->Render();
        benchmark::DoNotOptimize(surface->dropCount());
    }
    // Read before the reset, while the level that the surface belongs to still stands.
    state.counters["drops"] = surface->dropCount();
    Engine::Reset();
}
BENCHMARK(BM_WaterCameraPass)->Arg(1000)->Unit(benchmark::kMillisecond);

// One whole frame: every camera, the overlays, presenting.
void BM_LevelFrame(benchmark::State& state) {
    if (!OpenDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Reset();
    BuildLevel(int(state.range(0)));
    RenderSystem::DrawFrame();  // first use rasterises the art
    for (auto _ : state) {
        RenderSystem::DrawFrame();
        Display::Present();
    }
    Engine::Reset();
}
// The run without drops is the baseline: the difference from the run with 1000 is what the drops
// add to a frame.
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// The --shot option is taken out of argv before the benchmark library parses the rest. Later
// arguments move down one place, so "bench --shot=a.png --benchmark_filter=X" becomes "bench
// --benchmark_filter=X" with argc 2. Only the first --shot is taken.
int main(int argc, char** argv) {
    std::string shot;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shot=", 7) == 0) {
            shot = argv[i] + 7;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The picture is made after the benchmarks, so its scene can't affect their timings. The
    // display may still be closed here if a filter skipped the benchmarks that open it.
    if (!shot.empty() && OpenDisplay()) {
        Engine::Reset();
        BuildLevel(400);
        Engine::StepFrames(1);
        // The frame is drawn again and saved with no present in between, as SDL doesn't keep the
        // back buffer's contents valid after presenting.
        RenderSystem::DrawFrame();
        bool ok = Screenshot::SavePng(shot);
        // A failed save is only reported here; the exit code stays 0.
        std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", shot.c_str());
        Engine::Reset();
    }
    benchmark::Shutdown();
    return 0;
}
