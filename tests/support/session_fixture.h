#pragma once
// The game as it starts: "Main" with the application controller, which loads "Game" with the
// current main level on a headless 540 x 960 screen. Strokes are injected in screen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "modes/flows/main_flow.h"
#include "modes/views/main_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"
#include "simulation/level_controller.h"
#include "support/game_test.h"

namespace session_test {

using engine::Vec2;

class SessionTest : public game_test::GameTest {
protected:
    // Loads "Main"; the game scene follows on the first frame.
    static void Launch() {
        engine::SceneManager::LoadScene(veved::kMainSceneName, false);
        engine::Engine::StepFrames(1);
    }
    // Launches at main level n, the fade over.
    static void Play(int64_t level) { ASSERT_TRUE(harness::StartGame("main", level)); }
    static void Frames(int n) { engine::Engine::StepFrames(n); }
    static void Seconds(float s) { Frames(int(std::lround(s * 60))); }
    // Until the fade is over (at most 2 s).
    static void SettleFade() {
        for (int i = 0; i < 120 && veved::PanelFade::IsFading(); ++i) Frames(1);
    }
    static veved::GameController* Game() { return veved::GameController::Instance(); }
    static veved::LevelController* Level() { return veved::LevelController::Instance(); }

    static Vec2 Px(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    // Down at the first point, one frame per further point, up at the last.
    static void Stroke(const std::vector<Vec2>& pts) {
        engine::Input::InjectPointerDown(Px(pts.front()));
        Frames(1);
        for (size_t i = 1; i < pts.size(); ++i) {
            engine::Input::InjectPointerMove(Px(pts[i]));
            Frames(1);
        }
        engine::Input::InjectPointerUp(Px(pts.back()));
        Frames(1);
    }
    // The level's first hint line in world points, densified.
    static std::vector<Vec2> FirstHint() {
        std::vector<Vec2> out;
        auto* meta = Level()->Metadata();
        if (!meta || meta->data.hints.empty()) return out;
        const auto& h = meta->data.hints.front();
        std::vector<Vec2> pts;
        for (Vec2 p : h.points)
            pts.push_back(Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
        out.push_back(pts.front());
        for (size_t i = 1; i < pts.size(); ++i) {
            int n = std::max(1, int(std::ceil(Vec2::Distance(pts[i - 1], pts[i]) / 0.2f)));
            for (int k = 1; k <= n; ++k)
                out.push_back(Vec2::Lerp(pts[i - 1], pts[i], float(k) / float(n)));
        }
        return out;
    }
};

}  // namespace session_test
