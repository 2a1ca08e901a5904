/*
 * Takes a picture by pointing the camera on its own game object at an off-screen target for one
 * render, then putting the camera back. Capture starts a routine that waits for the end of the
 * frame and hands the result to the callback.
 */
#include "simulation/thumbnail_capturer.h"

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "menus/main_controller.h"

namespace veved {

void ThumbnailCapturer::Awake() { instance = this; }

void ThumbnailCapturer::OnDestroy() {
    // A newer capturer may have taken the slot, and must not be cleared by an older one.
    if (instance.Get() == this) instance.Reset();
}

void ThumbnailCapturer::Update() {
    if (engine::Input::GetKeyDown(SDLK_SPACE))
        Capture([](engine::Picture picture) { temp = std::move(picture); });
}

void ThumbnailCapturer::Capture(Callback callback) {
    StartRoutine(CaptureRoutine(std::move(callback)));
}

engine::Routine ThumbnailCapturer::CaptureRoutine(Callback callback) {
    co_await engine::Wait::ForEndOfFrame();
    engine::Picture picture;
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    auto target = camera ? engine::RenderTarget::Create(kSize, kSize) : nullptr;
    if (camera && target) {
        // Kept for the restore below. On a 1080 x 1920 screen a size of 8.9 becomes 8.9 * 0.5625,
        // about 5.
        const float size = camera->orthographicSize;
        auto previous = camera->target;
        camera->target = target;
        // The square picture spans the screen's full width.
        camera->orthographicSize =
            size * (float(engine::Screen::width()) / float(engine::Screen::height()));
        engine::GameObject* background = nullptr;
        if (auto* home = MainController::Instance()) background = home->backgroundCanvas.Get();
        // A background that was already hidden must stay hidden afterwards.
        const bool wasShown = background && background->activeSelf();
        if (wasShown) background->SetActive(false);
        camera->Render();
        if (wasShown) background->SetActive(true);
        picture = target->ReadPixels();
        camera->target = previous;
        camera->orthographicSize = size;
    }
    if (callback) callback(std::move(picture));
}

}  // namespace veved
