/*
 * Compares the physics world with the drawn picture. It walks the Box2D fixtures of a loaded
 * level, picks sample points in body space, moves them to world space and looks up the matching
 * pixel of a single captured frame. The background colour has to be set before that frame is
 * drawn, since a pixel close to it is taken as a collider with nothing drawn there.
 */
#include <box2d/box2d.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "level_fixture.h"

namespace {

using namespace level_test;

// Every collider of a level holding every kind is covered by its drawing: points just inside
// each convex piece, near its corners and rim, are not background.
TEST_F(LevelTest, EveryShapeIsDrawnWhereItCollides) {
    level->Deserialize(Asset("Levels/Test/AllKinds"), "Test/AllKinds");
    // Items wake and size themselves during this frame, so it must come before the drawing.
    engine::Engine::StepFrames(1);
    engine::Camera* cam = engine::Camera::main();
    cam->backgroundColor = {1, 0, 1, 1};  // a colour no art uses, so pale art counts as drawn
    engine::RenderSystem::DrawFrame();
    auto frame = engine::Screenshot::Capture();
    ASSERT_TRUE(frame);
    const engine::Color bg = cam->backgroundColor;
    auto bare = [&](b2Vec2 w) {
        engine::Vec2 s = cam->WorldToScreenPoint({w.x, w.y});
        // Screen points count y from the bottom and picture rows from the top: in a picture 640
        // high, y 0 is row 639.
        engine::Rgba8 c = frame->at(int(s.x), frame->height() - 1 - int(s.y));
        auto d = [](uint8_t got, float want) { return std::abs(int(got) - int(want * 255)); };
        // The largest channel difference decides, so one channel off by 12 or more is enough to
        // count as drawn.
        return std::max({d(c.r, bg.r), d(c.g, bg.g), d(c.b, bg.b)}) < 12;
    };
    size_t probes = 0;
    for (auto* c : engine::FindAll<engine::Collider>()) {
        const std::string& name = c->gameObject()->name;
        for (b2Fixture* f : c->fixtures()) {
            const b2Transform& t = f->GetBody()->GetTransform();
            std::vector<b2Vec2> points;
            if (f->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < p->m_count; ++i) {
                    // The modulo joins the last corner to the first, so the closing edge gets its
                    // midpoint too.
                    b2Vec2 corner = p->m_vertices[i], next = p->m_vertices[(i + 1) % p->m_count];
                    b2Vec2 mid = 0.5f * (corner + next);
                    // At 0.8 of the way from the centroid, a probe stays clear of the blended or
                    // rounded pixels of the edge.
                    points.push_back(p->m_centroid + 0.8f * (corner - p->m_centroid));
                    points.push_back(p->m_centroid + 0.8f * (mid - p->m_centroid));
                }
            } else if (f->GetType() == b2Shape::e_circle) {
                auto* s = static_cast<b2CircleShape*>(f->GetShape());
                for (int i = 0; i < 8; ++i) {
                    float a = float(i) * b2_pi / 4;
                    points.push_back(s->m_p +
                                     0.8f * s->m_radius * b2Vec2(std::cos(a), std::sin(a)));
                }
            }
            for (b2Vec2 p : points) {
                ++probes;
                EXPECT_FALSE(bare(b2Mul(t, p)))
                    << name << " at (" << b2Mul(t, p).x << ", " << b2Mul(t, p).y << ")";
            }
        }
    }
    // Without a minimum, a level that yielded no fixtures would pass unprobed.
    EXPECT_GT(probes, 500u);
}

}  // namespace
