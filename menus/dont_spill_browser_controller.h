#pragma once
// The replay screen of the first two Roz'u Dovaz parts (scene "DontSpillBrowser"). Nothing in
// the game opens it; a button of another screen may load it by name.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace veved {

class DontSpillBrowserController : public engine::Component {
public:
    engine::Ref<engine::ui::Button> part2Button;
    engine::Ref<engine::GameObject> part2Lock;

    void Start() override;
    void ReplayPart1() { Replay(1); }
    void ReplayPart2() { Replay(11); }
    void LoadGame();
    void Home();

private:
    void Replay(int64_t level);
};

}  // namespace veved
