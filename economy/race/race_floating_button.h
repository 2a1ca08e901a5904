#pragma once
// The floating race button: the player's place and the countdown; once the time is over it
// shows its finished face. A tap opens the progress panel, or the result once one waits.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/screen_kit.h"

namespace veved {

class RaceTimerController;

class RaceFloatingButton : public engine::Component {
public:
    float lastUpdated = 0;
    engine::Ref<RaceTimerController> timer;
    engine::Ref<engine::ui::Text> rankText;
    engine::Ref<engine::GameObject> particle, buttonFinished;

    void UpdateUI(bool force);
    void OnClick();

    void Start() override;
    void Update() override;
};

// The tap shared by the floating button and the in-level strip: the progress panel, or the
// waiting result behind a cover, after which `self` hides.
void OpenRaceFromButton(engine::GameObject* self);

// The button centred at pos from the anchor point of parent.
RaceFloatingButton* BuildRaceFloatingButton(brisvel::kit::Parent parent, engine::Vec2 anchor,
                                            engine::Vec2 pos);

}  // namespace veved
