// The fade's state machine as one table: each row starts from a hidden or a covered panel,
// makes its calls at given frames and compares what happened, in order, with the row: the
// panel right after each call (opacity, touches, running) and each callback with the frame it
// ran in and whether a fade was running inside it. Frames are 1/60 s of real time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "menus/panel_fade.h"

namespace {

using veved::PanelFade;

enum class Call { Show, Hide };

// The frame counts from the start of the row, with 0 meaning before any stepping. Steps that share
// a frame are made in list order, which the row with two Shows in a row depends on.
struct Step {
    int frame;
    Call call;
    std::string name;
    // A call made inside this step's callback, with its own callback name.
    std::vector<std::pair<Call, std::string>> inside = {};
};

struct Row {
    const char* what;
    bool startCovered;  // covered and idle, else hidden
    std::vector<Step> steps;
    // The exact lines expected, in order. A dropped callback shows up here only as a missing "ran"
    // line.
    std::vector<std::string> log;
};

// Long enough for the slowest row, whose second callback runs at frame 40, so "end" reads a
// settled panel.
constexpr int kFrames = 45;

class FadeTable {
public:
    explicit FadeTable(std::vector<std::string>& log) : log_(log) {}

    // Makes the calls of frame f before stepping to f + 1. The last pass, f = 45, steps no
    // further, so the end state is that of frame 45.
    void Run(const Row& row) {
        start_ = engine::Time::frameCount();
        for (int f = 0; f <= kFrames; ++f) {
            for (const Step& s : row.steps)
                if (s.frame == f) Make(s.call, s.name, s.inside);
            if (f < kFrames) engine::Engine::StepFrames(1);
        }
        log_.push_back("end " + State());
    }

private:
    // Hidden wins over the touch state, so "0.00 blocks" is a panel still up at zero opacity and
    // "0.00 hidden" one that is gone. Two decimals suit steps of 0.05, a twentieth of the fade per
    // frame.
    static std::string State() {
        PanelFade* p = PanelFade::Instance();
        char alpha[8];
        std::snprintf(alpha, sizeof alpha, "%.2f", p->alpha());
        std::string s = alpha;
        s += !p->isShown() ? " hidden" : p->blocksTouches() ? " blocks" : " passes";
        s += PanelFade::IsFading() ? " fading" : " idle";
        return s;
    }
    int Frame() const { return int(engine::Time::frameCount() - start_); }

    // Logs the call after it returns, so a callback run inside the call comes first: "a ran @0",
    // then "Show a -> 1.00 blocks idle".
    void Make(Call call, const std::string& name,
              const std::vector<std::pair<Call, std::string>>& inside) {
        // The name and the inner calls are copied because the callback may run many frames after
        // this function has returned.
        auto callback = [this, name, inside] {
            // The fading state is read before the inner calls start a fade of their own. No row
            // expects "while fading", so a callback run before its fade has ended fails the row.
            log_.push_back(name + " ran @" + std::to_string(Frame()) +
                           (PanelFade::IsFading() ? " while fading" : ""));
            for (auto& [c, n] : inside) Make(c, n, {});
        };
        const char* verb = call == Call::Show ? "Show " : "Hide ";
        if (call == Call::Show) PanelFade::Show(callback);
        else PanelFade::Hide(callback);
        log_.push_back(verb + name + " -> " + State());
    }

    std::vector<std::string>& log_;
    long long start_ = 0;
};

// The frame numbers follow from 0.05 a frame. A Hide from covered is already at 0.95 when it
// returns, reaches 0.00 at frame 19 and runs its callback at 20. A second Hide at frame 10
// restarts at 1.00, reaches 0.00 at 30 and runs both callbacks at 31.
TEST(PanelFadeTest, StateTable) {
    const std::vector<Row> rows = {
        {"Show on a hidden panel covers in a third of a second, never inside the call",
         false,
         {{0, Call::Show, "a"}},
         {"Show a -> 0.00 blocks fading", "a ran @20", "end 1.00 blocks idle"}},
        {"Show on a covered idle panel runs its callback inside the call",
         true,
         {{0, Call::Show, "a"}},
         {"a ran @0", "Show a -> 1.00 blocks idle", "end 1.00 blocks idle"}},
        {"Two Shows in a row: the second callback is dropped",
         false,
         {{0, Call::Show, "a"}, {0, Call::Show, "b"}},
         {"Show a -> 0.00 blocks fading", "Show b -> 0.00 blocks fading", "a ran @20",
          "end 1.00 blocks idle"}},
        {"Show during a cover keeps climbing from where it is",
         false,
         {{0, Call::Show, "a"}, {5, Call::Show, "b"}},
         {"Show a -> 0.00 blocks fading", "Show b -> 0.25 blocks fading", "a ran @20",
          "end 1.00 blocks idle"}},
        {"Hide during a cover jumps to opaque; only the Hide's callback runs",
         false,
         {{0, Call::Show, "a"}, {5, Call::Hide, "b"}},
         {"Show a -> 0.00 blocks fading", "Hide b -> 0.95 passes fading", "b ran @25",
          "end 0.00 hidden idle"}},
        {"Hide twice: back to opaque, and the second callback is queued behind the first",
         true,
         {{0, Call::Hide, "a"}, {10, Call::Hide, "b"}},
         {"Hide a -> 0.95 passes fading", "Hide b -> 1.00 passes fading", "a ran @31", "b ran @31",
          "end 0.00 hidden idle"}},
        {"Hide on a hidden panel does nothing",
         false,
         {{0, Call::Hide, "a"}},
         {"Hide a -> 0.00 hidden idle", "end 0.00 hidden idle"}},
        {"Show during an uncover drops every queued callback and covers from there",
         true,
         {{0, Call::Hide, "a"}, {5, Call::Hide, "b"}, {10, Call::Show, "c"}},
         {"Hide a -> 0.95 passes fading", "Hide b -> 1.00 passes fading",
          "Show c -> 0.75 blocks fading", "c ran @15", "end 1.00 blocks idle"}},
        {"A callback sees no fade running, and one it starts runs",
         true,
         {{0, Call::Show, "a", {{Call::Hide, "b"}}}},
         {"a ran @0", "Hide b -> 0.95 passes fading", "Show a -> 0.95 passes fading", "b ran @20",
          "end 0.00 hidden idle"}},
        {"An uncover's callback that covers again gets its cover",
         true,
         {{0, Call::Hide, "a", {{Call::Show, "b"}}}},
         {"Hide a -> 0.95 passes fading", "a ran @20", "Show b -> 0.00 blocks fading", "b ran @40",
          "end 1.00 blocks idle"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Engine::Reset();
        // A new panel starts covered; a hidden one is that panel uncovered.
        PanelFade::Instance();
        engine::Engine::StepFrames(1);  // a frame of real time behind every row
        if (!row.startCovered) {
            PanelFade::Hide();
            // The limit turns a fade that never ends into a failed assertion instead of a hang.
            for (int i = 0; i < 60 && PanelFade::IsFading(); ++i) engine::Engine::StepFrames(1);
            ASSERT_FALSE(PanelFade::Instance()->isShown());
        }
        std::vector<std::string> log;
        // The callbacks hold a pointer to this temporary, so a row's callbacks must have run or
        // been dropped by frame 45.
        FadeTable(log).Run(row);
        EXPECT_EQ(log, row.log);
    }
    engine::Engine::Reset();
}

}  // namespace
