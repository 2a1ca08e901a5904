// Opening the level select when every one of the 200 main levels has a saved 512 x 512
// thumbnail: the chapter panel built and drawn (a picture read per chapter), and one chapter's
// ten level tiles made again.
#include "bench/level_bench.h"

#include "app/app_controller.h"
#include "engine/core/scene.h"
#include "harness/fresh_run.h"
#include "menus/level_select/levels_controller.h"
#include "menus/scene_names.h"
#include "simulation/thumbnail_capturer.h"

namespace {

using veved::AppController;

void SaveThumbnails(int64_t levels) {
    constexpr int kSize = veved::ThumbnailCapturer::kSize;
    engine::Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            picture.set(x, y, {uint8_t(x / 2), uint8_t(y / 2), uint8_t((x ^ y) & 0xff), 255});
    for (int64_t l = 1; l <= levels; ++l) AppController::SaveLevelPreview(l, picture, "thumbs_");
}

bool Setup() {
    harness::FreshRun();
    if (!harness::StartGame("main", 1)) return false;
    SaveThumbnails(AppController::Instance()->LevelCount());
    return true;
}

void BM_OpenLevelSelect(benchmark::State& state) {
    if (!Setup()) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        engine::SceneManager::LoadScene(veved::scenes::kLevels, true);
        engine::Engine::StepFrames(2);  // built on the first frame, snapped and drawn on the next
        state.PauseTiming();
        engine::SceneManager::UnloadScene(veved::scenes::kLevels);
        engine::Engine::StepFrames(1);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_OpenLevelSelect)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FillChapter(benchmark::State& state) {
    if (!Setup()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::SceneManager::LoadScene(veved::scenes::kLevels, true);
    engine::Engine::StepFrames(2);
    auto all = engine::FindAll<veved::LevelsController>();
    if (all.empty()) {
        state.SkipWithError("no level select");
        return;
    }
    auto* c = all.front();
    if (auto* p = c->panelLevels.Get()) p->SetActive(true);
    for (auto _ : state) {
        c->ClearLevels();
        for (int64_t l = 1; l <= 10; ++l) c->AddLevel(l);
        engine::Engine::StepFrames(1);  // drawn, and the old tiles destroyed
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FillChapter)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
