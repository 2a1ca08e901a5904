// Every shipped main level in landscape, square and tall windows against the reference portrait
// one: the level screen's controls stay as clear of the level as they were laid out.
#include <algorithm>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "simulation/items/veved_drop.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

struct Box {
    Vec2 min, max;
    // The area both cover.
    float Overlap(const Box& o) const {
        const float w = std::min(max.x, o.max.x) - std::max(min.x, o.min.x);
        const float h = std::min(max.y, o.max.y) - std::max(min.y, o.min.y);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

Box OnScreen(const engine::GameObject* o) {
    auto c = engine::ui::RectOf(o)->ScreenCorners();
    return {c[0], c[2]};
}

class WindowShapeTest : public SessionTest {
protected:
    void TearDown() override {
        SessionTest::TearDown();
        engine::Screen::SetSize(540, 960);
    }
};

// The controls may lie over a level's items at the reference size (a pipe coming down from
// behind the ink gauge): another window shape must not bring them any closer. Overlaps are
// measured in canvas units, so the shapes compare as the screen sees them.
TEST_F(WindowShapeTest, NoWindowShapeBringsTheControlsOverTheLevel) {
    const struct { int w, h; } windows[] = {{540, 960}, {900, 600}, {720, 1560}, {800, 800}};
    for (int64_t level = 1, count = 1; level <= count; ++level) {
        SetUp();
        veved::AppController::ChooseLevel(level);
        Launch();
        Frames(2);
        auto* app = veved::AppController::Instance();
        ASSERT_NE(app, nullptr);
        count = app->LevelCount();
        std::vector<float> atReference;
        // The window is resized under the running level: the canvas and the camera follow it.
        for (auto win : windows) {
            SCOPED_TRACE(testing::Message() << win.w << "x" << win.h << " level " << level);
            engine::Screen::SetSize(win.w, win.h);
            Frames(1);
            auto views = engine::FindAll<veved::flows::MainFlowView>();
            ASSERT_EQ(views.size(), 1u);
            auto* view = views[0];
            const float s = engine::ui::CanvasOf(view->gameObject())->scaleFactor();
            std::vector<std::pair<const char*, Box>> controls = {
                {"home", OnScreen(view->buttonHome.Get())},
                {"retry", OnScreen(view->buttonRetry.Get())},
                {"level number", OnScreen(view->levelText->gameObject())},
                {"ink gauge", OnScreen(view->ink->gameObject()->parent())},
                {"ink reading", OnScreen(view->inkText->gameObject())},
            };
            for (auto& star : view->inkStars)
                controls.push_back({"ink star", OnScreen(star->gameObject())});

            const int drops = engine::LayerMask::NameToLayer(veved::items::VevedDrop::kLayer);
            std::vector<float> overlaps;
            std::vector<std::string> names;
            for (auto* c : engine::FindAll<engine::Collider>()) {
                const engine::GameObject* o = c->gameObject();
                if (o->layer == drops || o->layer == engine::Layers::kIgnoreRaycast) continue;
                Vec2 lo, hi;
                if (!c->GetBounds(lo, hi)) continue;
                Vec2 a = Px(lo), b = Px(hi);
                const Box item{{std::min(a.x, b.x), std::min(a.y, b.y)},
                               {std::max(a.x, b.x), std::max(a.y, b.y)}};
                for (auto& [name, box] : controls) {
                    overlaps.push_back(item.Overlap(box) / (s * s));
                    names.push_back(o->name + " under the " + name);
                }
            }
            ASSERT_FALSE(overlaps.empty());
            if (atReference.empty()) {
                atReference = overlaps;
                continue;
            }
            ASSERT_EQ(overlaps.size(), atReference.size());
            for (size_t i = 0; i < overlaps.size(); ++i)
                EXPECT_LE(overlaps[i], atReference[i] + 1) << names[i];
        }
        TearDown();
    }
}

}  // namespace
}  // namespace session_test
