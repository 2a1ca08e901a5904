/*
 * Turns a pixel rectangle, the device's safe area plus the global padding, into anchor fractions
 * of the screen. Start finds the panel's rectangle, and Update repeats the fit, which returns
 * early while the sum is unchanged.
 */
#include "framework/safe_area.h"

#include "engine/core/screen.h"

namespace brisvel {

ScreenRect SafeArea::DeviceSafeArea() {
    if (deviceSafeArea) return deviceSafeArea();
    return {0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
}

void SafeArea::Start() {
    rectTransform_ = engine::ui::RectOf(gameObject());
    Fit();
}

void SafeArea::Update() { Fit(); }

void SafeArea::Fit() {
    ScreenRect device = DeviceSafeArea();
    const ScreenRect& pad = globalSafeAreaPadding;
    ScreenRect r{device.x + pad.x, device.y + pad.y, device.width + pad.width,
                 device.height + pad.height};
    if (r == lastSafeArea_ || !rectTransform_) return;
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    // On a 1000 x 2000 screen, {0, 100, 1000, 1900} gives {0, 0.05} and {1, 1}.
    rectTransform_->anchorMin = {r.x / w, r.y / h};
    rectTransform_->anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
    // Recorded only after a fit, so a zero-sized screen is tried again.
    lastSafeArea_ = r;
}

}  // namespace brisvel
