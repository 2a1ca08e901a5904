#pragma once
// Keeps a panel inside the screen's safe area (clear of notches and cut-outs), plus a padding
// the services controller sets for every panel while it reserves a banner's height. The
// rectangle's anchors follow the area; it is re-fitted only when the area changed.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace brisvel {

// x, y from the bottom left of the screen, in pixels.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class SafeArea : public engine::Component {
public:
    static inline ScreenRect globalSafeAreaPadding{};
    // The device's safe area; unset, the whole screen (a desktop window has no cut-outs).
    static inline std::function<ScreenRect()> deviceSafeArea;
    static ScreenRect DeviceSafeArea();

    // An authoring aid of the layout tool; no effect in the game.
    bool simulateInEditor = false;
    ScreenRect safeAreaSimulation{};

    const ScreenRect& lastSafeArea() const { return lastSafeArea_; }

    void Start() override;
    void Update() override;

private:
    void Fit();
    engine::ui::RectTransform* rectTransform_ = nullptr;
    ScreenRect lastSafeArea_{};
};

}  // namespace brisvel
