#pragma once
// The full-screen cover around every scene change. Show raises its opacity by 3 a second of real
// time and, once the screen is covered, runs its callback in a later frame; Hide uncovers the
// screen at the same pace and then runs its own. The panel blocks touches while it covers.
// A launch starts covered, so the first screen uncovers it.
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class PanelFade : public brisvel::Singleton<PanelFade> {
public:
    static constexpr const char* kTypeName = "Veved.PanelFade";
    static constexpr float kSpeed = 3;  // opacity per second
    static constexpr int kSortingOrder = 1100;  // over the screens and the alert box

    using Callback = std::function<void()>;

    // A running uncover is cut short; a call while a cover runs drops its callback.
    static void Show(Callback callback);
    // Only while the panel is up and not already uncovering; otherwise the callback never runs.
    static void Hide(Callback callback);
    static bool IsFading() { return Instance()->isFading; }

    bool isFading = false;
    float alpha() const { return alpha_; }
    bool isShown() const;

    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, Covering, Uncovering };
    void SetAlpha(float a);
    void SetBlocking(bool block);

    Phase phase_ = Phase::Idle;
    float alpha_ = 1;
    long long shownFrame_ = -1;
    Callback pending_;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace veved
