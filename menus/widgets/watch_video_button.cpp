#include "menus/widgets/watch_video_button.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace veved {

void WatchVideoButton::Start() { startScale = gameObject()->localScale().x; }

void WatchVideoButton::Update() {
    lerp = engine::mathf::Clamp01(lerp + speed * float(direction) * engine::Time::deltaTime());
    float s = startScale + (targetScale - startScale) * lerp;
    gameObject()->SetLocalScale({s, s});
    // Turns only at the end it was heading for, so a paused frame at an end does not flip it.
    if (lerp >= 1 && direction > 0) {
        lerp = 1;
        direction = -direction;
    } else if (lerp <= 0 && direction < 0) {
        lerp = 0;
        direction = -direction;
    }
}

}  // namespace veved
