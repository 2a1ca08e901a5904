// Costs of the interface: a menu-sized canvas drawn, labels laid out and rendered, the touch
// router's layout and hit test, and a thousand tweens stepped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Starts from a reset engine and builds one canvas with a grid of labelled buttons. Three 300-wide
// cells with 20 gaps take 940 of the grid's 1000 width, and a fourth would need 1260. Zero buttons
// leaves the grid empty, which the label and tween benchmarks use as a bare stage.
Canvas* MenuCanvas(int buttons) {
    // The display is opened once and kept by later benchmarks, since Engine::Reset below runs for
    // each of them.
    if (!Display::IsOpen()) Display::Open({.headless = true, .width = 720, .height = 1280});
    Engine::Reset();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench", false);
    auto* c = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* grid = CreateRect("grid", c->gameObject(), {1000, 1800});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {300, 160};
    g->spacing = {20, 20};
    for (int i = 0; i < buttons; ++i) {
        auto* b = CreateRect("b", grid->gameObject(), {300, 160});
        b->gameObject()->AddComponent<Image>()->sprite = "Art/UI/Panel.svg";
        b->gameObject()->AddComponent<Button>();
        auto* t = CreateRect("t", b->gameObject(), {300, 160})->gameObject()->AddComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
    }
    // The new objects get their first frame here, outside the timed loops.
    Engine::StepFrames(1);
    return c;
}

void BM_DrawMenu(benchmark::State& state) {
    Canvas* c = MenuCanvas(int(state.range(0)));
    SDL_Renderer* r = Display::renderer();
    c->DrawOverlay(r);  // first draw renders the labels
    for (auto _ : state) {
        c->DrawOverlay(r);
        // SDL queues draw commands, so without the flush part of an iteration's work could fall
        // outside it.
        SDL_RenderFlush(r);
    }
    Engine::Reset();
}
BENCHMARK(BM_DrawMenu)->Arg(12)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_RouterFrame(benchmark::State& state) {
    MenuCanvas(int(state.range(0)));
    for (auto _ : state) {
        // The middle of the 720 x 1280 display, injected anew before each frame so the router has
        // a pointer event to handle.
        Input::InjectPointerMove({360, 640});
        Engine::RunFrame(1.0 / 60);  // no display drawing: no camera
        benchmark::DoNotOptimize(EventSystem::IsPointerOverUI());
    }
    Engine::Reset();
}
BENCHMARK(BM_RouterFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_LabelRender(benchmark::State& state) {
    Canvas* c = MenuCanvas(0);
    auto* t = CreateRect("t", c->gameObject(), {900, 300})->gameObject()->AddComponent<Text>();
    // The argument picks the text, 0 for Latin and 1 for Japanese, each with a bold run.
    const char* texts[] = {"Level complete! <b>3</b> stars", "レベルクリア！ 星 <b>3</b> つ"};
    const char* text = texts[state.range(0)];
    int n = 0;
    for (auto _ : state) {
        // The suffix runs from 0 to 99 and round again, so consecutive draws differ while the
        // label grows by two digits at most.
        t->text = std::string(text) + std::to_string(n++ % 100);  // a new text every time
        c->DrawOverlay(Display::renderer());
    }
    Engine::Reset();
}
BENCHMARK(BM_LabelRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Tweens(benchmark::State& state) {
    MenuCanvas(0);
    std::vector<GameObject*> objs;
    for (int i = 0; i < 1000; ++i) {
        objs.push_back(GameObject::Create("o"));
        // Endless back-and-forth loops keep all thousand tweens running however many iterations
        // the benchmark takes.
        tween::Scale(objs.back(), 2.f, 1.f)
            .SetEase(tween::Ease::OutBack)
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    // Times a whole engine frame, so the cost includes more than the tweens.
    for (auto _ : state) Engine::RunFrame(1.0 / 60);
    Engine::Reset();
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
