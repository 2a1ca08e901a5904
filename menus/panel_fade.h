#pragma once
// The full-screen cover around every scene change, made on first use and kept for the run.
// Its panel is hidden (inactive), covering, covered (opaque, swallowing touches) or uncovering
// (touches pass). The opacity moves by 3 a second of real time, so a cover from nothing takes a
// third of a second; the callbacks run once the screen is covered or uncovered, with the
// routine that ran already marked finished. A launch starts covered, so the first screen
// uncovers it.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/singleton.h"

namespace veved {

class PanelFade : public brisvel::Singleton<PanelFade> {
public:
    static constexpr const char* kTypeName = "Veved.PanelFade";
    static constexpr float kSpeed = 3;          // opacity per second
    static constexpr int kSortingOrder = 1100;  // over the screens and the alert box

    using Callback = std::function<void()>;

    // Cuts a running uncover short (its callbacks never run) and covers from the opacity it
    // had. On a covered, idle panel the callback runs before Show returns. A Show while a cover
    // runs drops its callback: a second tap must not open a screen twice.
    static void Show(Callback callback = nullptr);
    // Jumps to opaque, lets touches through and uncovers. Nothing on a hidden panel (the
    // callback never runs). A Hide while an uncover runs restarts it from opaque and queues its
    // callback behind the running one's: callers go on with their sequence in it.
    static void Hide(Callback callback = nullptr);
    // A cover or an uncover is running.
    static bool IsFading();

    float alpha() const { return alpha_; }
    bool isShown() const;  // the panel is active
    bool blocksTouches() const;

    void Awake() override;

private:
    engine::Routine Cover(Callback callback);
    engine::Routine Uncover();
    void StopCover();
    void StopUncover();
    void SetAlpha(float a);
    void SetBlocking(bool block);

    float alpha_ = 1;
    bool covering_ = false;
    bool uncovering_ = false;
    unsigned coverRun_ = 0;  // counts covers started, to tell a finished one from its successor
    unsigned uncoverRun_ = 0;
    engine::RoutineId cover_ = 0;
    engine::RoutineId uncover_ = 0;
    std::vector<Callback> uncovered_;  // the running uncover's callbacks, in call order
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace veved
