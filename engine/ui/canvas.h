#pragma once
// A screen-space canvas: draws the user-interface elements below it on top of every camera, in
// hierarchy order (later siblings on top), scaled from a reference resolution to the screen.
// Put it on a root object; its rectangle is the whole screen in canvas units, and the world
// position of an element below it is in screen pixels (origin at the bottom left, y up).
// A canvas below another canvas is a plain part of the outer one.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/overlay.h"

namespace engine::ui {

class Canvas : public Component, public OverlayDrawer {
public:
    // How the reference resolution is scaled to the screen.
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // by matchWidthOrHeight
        Expand,              // the smaller ratio: the whole reference area stays on the screen
        Shrink,              // the larger ratio: the reference area covers the screen
    };

    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 scales by the width ratio, 1 by the height ratio, between blends them (log scale).
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;

    // Lays out every element (fitted sizes, layout groups, positions). Drawing and touch routing
    // do this themselves.
    void Layout();

    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(SDL_Renderer* renderer) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The enabled root canvases, lowest order first (equal orders: the older one first).
    static std::vector<Canvas*> Sorted();
};

// The root canvas an object draws in, or none.
Canvas* CanvasOf(const GameObject* obj);

}  // namespace engine::ui
