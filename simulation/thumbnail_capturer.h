#pragma once
// Takes the square picture of a solved level for the level select: the game camera rendered
// once into a 512 x 512 texture, widened so the picture spans the screen's full width, without
// the home screen's background.
#include <functional>

#include "engine/core/component.h"
#include "engine/render/picture.h"

namespace veved {

class ThumbnailCapturer : public engine::Component {
public:
    static constexpr int kSize = 512;
    using Callback = std::function<void(engine::Picture)>;

    // The capturer made last.
    static ThumbnailCapturer* Instance() { return instance.Get(); }
    // The picture of the last capture asked for with the space key (a desktop shortcut).
    static inline engine::Picture temp;

    // At the end of this frame; the callback gets the picture (empty when there is no camera
    // or no display).
    void Capture(Callback callback);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<ThumbnailCapturer> instance;
    engine::Routine CaptureRoutine(Callback callback);
};

}  // namespace veved
