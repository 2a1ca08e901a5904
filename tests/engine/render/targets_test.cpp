// Render targets, read-back, PNG, camera conversions, the camera fit, the water pipeline and
// particles.
#include <filesystem>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_quad.h"
#include "engine/render/water_surface.h"
#include "render_fixture.h"
// CameraEx is built into this test so the render tests need only the render layer, not the
// whole game library.
#include "services/camera_ex.cpp"  // NOLINT(bugprone-suspicious-include)

using namespace engine;
using rt::Near;

namespace {

class Targets : public rt::RenderTest {};

TEST_F(Targets, CameraTargetReadsBackAndSurvivesPng) {
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/quadrants.svg";
    s->gameObject()->SetLocalPosition({1.5f, 0});
    // 64 x 32: the view is twice as wide as high, so x = 1.5 is still inside.
    camera->target = RenderTarget::Create(64, 32);
    ASSERT_TRUE(camera->target);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
    camera->Render();
    Picture pic = camera->target->ReadPixels();
    ASSERT_EQ(pic.width(), 64);
    ASSERT_EQ(pic.height(), 32);
    // 16 pixels per unit: the art spans x 48..64, y 8..24.
    EXPECT_TRUE(Near(pic.at(52, 12), rt::kRed));
    EXPECT_TRUE(Near(pic.at(60, 20), rt::kWhite));
    EXPECT_TRUE(Near(pic.at(10, 16), rt::kGrey, 0));

    auto bytes = pic.EncodePng();
    ASSERT_FALSE(bytes.empty());
    auto back = Picture::DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == pic);
    std::string path = (std::filesystem::temp_directory_path() / "veved_render_test.png").string();
    ASSERT_TRUE(pic.SavePng(path));
    auto loaded = Picture::LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == pic);
    EXPECT_FALSE(Picture::DecodePng({1, 2, 3, 4}));
    EXPECT_FALSE(Picture::LoadPng(path));

    Picture piece = pic.Crop(48, 8, 16, 16);
    EXPECT_TRUE(Near(piece.at(4, 4), rt::kRed));
    EXPECT_EQ(pic.Crop(60, 0, 8, 4).at(6, 0), (Rgba8{}));  // outside: transparent
}

TEST_F(Targets, ScreenAndWorldPointsConvertBothWays) {
    camera->gameObject()->SetLocalPosition({1, 2});
    camera->orthographicSize = 2;  // 50 pixels per unit on 200 x 200
    const std::pair<Vec2, Vec2> cases[] = {
        {{100, 100}, {1, 2}}, {{0, 0}, {-1, 0}}, {{200, 200}, {3, 4}}, {{150, 25}, {2, 0.5f}}};
    for (auto [screen, world] : cases) {
        Vec2 w = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(w.x, world.x, 1e-4f);
        EXPECT_NEAR(w.y, world.y, 1e-4f);
        Vec2 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(s.x, screen.x, 1e-3f);
        EXPECT_NEAR(s.y, screen.y, 1e-3f);
    }
    EXPECT_EQ(Camera::main(), camera);
}

TEST(CameraExFit, WholeViewStaysVisible) {
    struct Case {
        Vec2 view;
        float aspect, size;
    };
    const Case cases[] = {
        {{9, 16}, 9.f / 16.f, 8}, {{9, 16}, 0.75f, 8},  {{9, 16}, 0.45f, 10},
        {{10, 10}, 2.f, 5},       {{10, 10}, 0.5f, 10}, {{16, 9}, 1.f, 8},
    };
    for (auto& c : cases)
        EXPECT_NEAR(moxo::CameraEx::FitOrthographicSize(c.view, c.aspect), c.size, 1e-4f)
            << c.view.x << "x" << c.view.y << " at " << c.aspect;
}

TEST_F(Targets, CameraExFitsItsCameraAndRefitsOnResize) {
    auto* ex = moxo::CameraEx::Instance();
    ex->viewSize = {9, 16};
    ex->targetCamera = camera;
    ex->Fit();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);  // 200 x 200 is wider than 9:16
    Screen::SetSize(100, 300);
    Engine::StepFrames(1);
    EXPECT_NEAR(camera->orthographicSize, 9.f / (1.f / 3.f) / 2.f, 1e-4f);
    Screen::SetSize(200, 200);
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    camera->orthographicSize = 1;
    EXPECT_NEAR(ex->ScreenToWorld({200, 100}).x, 1, 1e-4f);
    EXPECT_NEAR(ex->WorldToScreen({0, -1}).y, 0, 1e-3f);
}

// The game camera sees everything but the drops; the water camera sees only the drops and a
// quad in the game camera shows its picture tinted.
struct WaterScene {
    Camera* water;
    TextureQuad* quad;
    static constexpr int kDropLayer = 4;
    explicit WaterScene(Camera* main) {
        main->cullingMask = ~(1u << kDropLayer);
        main->backgroundColor = {1, 1, 1, 1};
        auto* go = GameObject::Create("Water Camera");
        water = go->AddComponent<Camera>();
        water->cullingMask = 1u << kDropLayer;
        water->orthographicSize = main->orthographicSize;
        water->backgroundColor = Color::Clear();
        auto* surface = go->AddComponent<WaterSurface>();
        surface->dropRadius = 0.1f;
        surface->resolution = 0.5f;
        auto* q = GameObject::Create("Water", go);
        q->SetLocalScale({2 * water->orthographicSize, 2 * water->orthographicSize});
        quad = q->AddComponent<TextureQuad>();
        quad->sourceCamera = water;
        quad->color = {0.1f, 0.4f, 1.f, 1.f};
        quad->sortingLayerName = "Veved";
    }
    static GameObject* Drop(Vec2 at) {
        auto* d = GameObject::Create("Drop");
        d->layer = kDropLayer;
        d->SetLocalPosition(at);
        d->AddComponent<WaterDrop>();
        return d;
    }
};

TEST_F(Targets, DropsMeltIntoOneTintedSurface) {
    WaterScene scene(camera);
    WaterScene::Drop({-0.1f, 0});
    WaterScene::Drop({0.1f, 0});
    auto* lone = WaterScene::Drop({0.6f, 0.6f});
    Picture p = Frame();
    ASSERT_TRUE(scene.water->target);
    EXPECT_EQ(scene.water->target->width(), 200);  // the screen's height, square
    auto isWater = [](Rgba8 c) { return c.b > 200 && c.r < 60 && c.g < 130; };
    auto isDry = [](Rgba8 c) { return c.r > 250 && c.g > 250 && c.b > 250; };
    EXPECT_TRUE(isWater(At(p, {-0.1f, 0})));
    EXPECT_TRUE(isWater(At(p, {0, 0}))) << "where the two touch";
    EXPECT_TRUE(isWater(At(p, {0, 0.06f}))) << "the neck between them is filled";
    EXPECT_TRUE(isDry(At(p, {0, 0.3f})));
    EXPECT_TRUE(isWater(At(p, {0.6f, 0.6f})));
    EXPECT_TRUE(isDry(At(p, {0.6f, 0.76f}))) << "a lone drop keeps about its size";
    EXPECT_TRUE(isDry(At(p, {-0.6f, -0.6f})));

    // A drop that leaves takes its water with it.
    lone->SetLocalPosition({-0.6f, -0.6f});
    p = Frame();
    EXPECT_TRUE(isDry(At(p, {0.6f, 0.6f})));
    EXPECT_TRUE(isWater(At(p, {-0.6f, -0.6f})));

    // Without the quad nothing shows: the game camera does not draw the drops itself.
    scene.quad->SetEnabled(false);
    EXPECT_TRUE(isDry(At(Frame(), {-0.1f, 0})));
}

TEST(WaterFieldTest, CoarseFieldStillGivesACrispRoundEdge) {
    // A drop of radius 20 pixels on a field of a quarter of the resolution.
    WaterField f;
    f.Resize(100, 100, 0.25f);
    f.Build({{50, 50, 20}});
    auto alpha = [&](int x, int y) { return int(f.pixel(x, y) >> 24); };
    EXPECT_EQ(alpha(50, 50), 255);
    EXPECT_EQ(alpha(50 + 19, 50), 255);
    EXPECT_EQ(alpha(50, 50 - 19), 255);
    EXPECT_EQ(alpha(50 + 25, 50), 0);
    EXPECT_EQ(alpha(50 + 17, 50 + 17), 0) << "round, not square";
    int rim = 0;  // pixels that are neither empty nor full along one row: the edge stays sharp
    for (int x = 50; x < 100; ++x) rim += alpha(x, 50) > 0 && alpha(x, 50) < 255;
    EXPECT_LE(rim, 3);
}

TEST(WaterFieldTest, ClearsWhatNoDropCoversAnyMore) {
    WaterField f;
    f.Resize(64, 64);
    auto alpha = [&](int x, int y) { return int(f.pixel(x, y) >> 24); };
    f.Build({{10, 10, 3}, {16, 10, 3}});
    EXPECT_EQ(alpha(13, 10), 255) << "merged between the drops";
    EXPECT_EQ(alpha(10, 10), 255);
    EXPECT_EQ(alpha(10, 15), 0);
    ASSERT_FALSE(f.occupied().empty());
    f.Build({{50, 50, 3}});
    EXPECT_TRUE(f.solid().empty()) << "no tile is wholly wet";
    EXPECT_EQ(alpha(10, 10), 0);
    EXPECT_EQ(alpha(50, 50), 255);
    auto covered = [&](int x, int y) {
        for (const SDL_Rect& r : f.changed())
            if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
        return false;
    };
    EXPECT_TRUE(covered(10, 10) && covered(50, 50))
        << "the upload covers the old and the new water";
    EXPECT_FALSE(covered(50, 10));
    f.Build({});
    EXPECT_EQ(alpha(50, 50), 0);
    EXPECT_TRUE(f.occupied().empty());
    EXPECT_TRUE(f.changed().size() > 0) << "the old water is cleared";
    // Inside a pile the water is deeper (darker) than at its rim.
    std::vector<WaterField::Drop> pile;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) pile.push_back({20.f + 6 * x, 20.f + 6 * y, 3});
    f.Build(pile);
    EXPECT_LT(f.pixel(32, 32) & 0xFF, f.pixel(18, 32) & 0xFF);
    // A big pile covers whole tiles, which can be copied without blending.
    pile.clear();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) pile.push_back({4.f + 2.5f * x, 4.f + 2.5f * y, 1.5f});
    f.Build(pile);
    ASSERT_FALSE(f.solid().empty());
    for (const SDL_Rect& r : f.solid())
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(alpha(x, y), 255) << x << "," << y;
}

TEST(WaterFieldTest, DeepWaterKeptFromBuildToBuildIsTheSamePicture) {
    // A deep pool, then the same pool with its surface stirred and a drop falling beside it, on
    // a field of the game's coarseness: the picture after each build is the one a fresh field
    // makes of the same drops, pixel for pixel, though the deep tiles left alone are not redone.
    auto pool = [](float stir) {
        std::vector<WaterField::Drop> d;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x) {
                const float wave = y == 0 ? stir * float(x % 3) : 0;
                d.push_back({10.f + 5 * x, 100.f + 5 * y - wave, 6});
            }
        d.push_back({430, 40 + 10 * stir, 6});
        return d;
    };
    struct Step {
        float stir, tint;
    } steps[] = {{0, 1}, {1, 1}, {2, 1}, {2, 0.5f}, {3, 0.5f}};
    WaterField kept;
    kept.Resize(440, 400, 0.35f);
    float tint = -1;
    for (const Step& st : steps) {
        kept.tint[1] = st.tint;  // a new colour redoes every tile
        kept.Build(pool(st.stir));
        WaterField fresh;
        fresh.Resize(440, 400, 0.35f);
        fresh.tint[1] = st.tint;
        fresh.Build(pool(st.stir));
        int differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 440; ++x) differ += kept.pixel(x, y) != fresh.pixel(x, y);
        EXPECT_EQ(differ, 0) << "stir " << st.stir << " tint " << st.tint;
        EXPECT_EQ(kept.solid().size(), fresh.solid().size());
        long changed = 0, all = 0;
        for (const SDL_Rect& r : kept.changed()) changed += long(r.w) * r.h;
        for (const SDL_Rect& r : fresh.changed()) all += long(r.w) * r.h;
        if (st.tint == tint) EXPECT_LT(changed, all * 2 / 3) << "the deep water was left as it was";
        else EXPECT_GE(changed, all) << "the first build, or a new colour, redoes it all";
        tint = st.tint;
    }
}

TEST_F(Targets, ParticleEmissionCountsAndTime) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0, 12, 1, 0}};
    Engine::StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    Engine::StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    Engine::StepFrames(60);
    EXPECT_EQ(ps->particleCount(), 0) << "a burst that does not loop fires once";
    EXPECT_FALSE(ps->isPlaying());

    // Rate times its multiplier, one second at 60 frames.
    ps->startLifetime = 10;
    ps->bursts.clear();
    ps->rateOverTime = 30;
    ps->rateOverTimeMultiplier = 2;
    ps->looping = true;
    ps->Clear();
    ps->Play();
    Engine::StepFrames(60);
    EXPECT_NEAR(ps->particleCount(), 60, 1);

    // On a paused game only an effect on unscaled time moves on.
    Time::SetTimeScale(0);
    int before = ps->particleCount();
    Engine::StepFrames(30);
    EXPECT_EQ(ps->particleCount(), before);
    ps->useUnscaledTime = true;
    Engine::StepFrames(30);
    EXPECT_NEAR(ps->particleCount(), before + 30, 1);
    Time::SetTimeScale(1);

    // Turning the object off and on restarts the effect.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Targets, ParticlesFallAndDraw) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 0.4f;
    ps->startLifetime = 5;
    ps->startColor = ps->startColor2 = {1, 0, 0, 1};
    ps->gravityModifier = 1;
    ps->Emit(1);
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), rt::kRed, 8));
    ps->Simulate(1, true, false);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.y, -4.9f, 0.2f);
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), rt::kGrey, 0));
}

TEST(RenderNoDisplay, FramesRunWithoutADisplay) {
    Display::Close();
    Engine::Reset();
    Log::Clear();
    SceneManager::Register("Bare", [](Scene&) {});
    SceneManager::LoadScene("Bare", false);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    s->sprite = "Test/quadrants.svg";
    GameObject::Create("Water", cam->gameObject())->AddComponent<WaterSurface>();
    EXPECT_FALSE(RenderTarget::Create(8, 8));
    Engine::StepFrames(3);
    EXPECT_TRUE(RenderSystem::installed());
    EXPECT_FALSE(Screenshot::Capture());
    EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0u);
    Engine::Reset();
}

}  // namespace
