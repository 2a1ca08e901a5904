#pragma once
// The challenge-mode buttons the home screens place: each shows whether its mode is open and how
// far the player has come, refreshed when made, on every language change, whenever the remote
// variables arrive, and when its owner asks. The owner binds the click.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/screen_kit.h"

namespace veved {

class ButtonChallenge : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    // Found as the children "Panel Unlocked" and "Panel Locked" when not set.
    engine::Ref<engine::GameObject> panelUnlocked, panelLocked;

    bool IsLocked() const { return isLocked; }
    void SetLocked(bool locked);
    // Only while open: tappable exactly when not completed.
    void SetCompleted(bool completed);
    virtual void UpdateUI() {}

    void Awake() override;
    void OnDestroy() override;

protected:
    void SetInteractable(bool on);
    bool isLocked = false;

private:
    std::optional<engine::Event<>::Id> languageListener, remoteListener;
};

class ButtonChallengeDontSpill : public ButtonChallenge {
public:
    engine::Ref<engine::ui::Text> lockedText, progressText;
    engine::Ref<engine::GameObject> browseIcon, panelLocked2, panelLocked3;
    void UpdateUI() override;
};

class ButtonChallengeFlippyGlass : public ButtonChallenge {
public:
    engine::Ref<engine::ui::Text> lockedText, progressText;
    void UpdateUI() override;
};

class ButtonChallengePrecise : public ButtonChallenge {
public:
    engine::Ref<engine::ui::Text> lockedText, progressText;
    void UpdateUI() override;
};

// A ready-made button of each kind, 150 x 150, with its picture, its open and locked panels and
// its texts; the caller binds its click.
enum class ChallengeButtonKind { DontSpill, FlippyGlass, Precise };
ButtonChallenge* BuildChallengeButton(ChallengeButtonKind kind, brisvel::kit::Parent parent,
                                      engine::Vec2 anchor, engine::Vec2 pos);

}  // namespace veved
