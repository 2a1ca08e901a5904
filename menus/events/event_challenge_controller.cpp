#include "menus/events/event_challenge_controller.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "events/events.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"

namespace veved {

namespace tw = engine::tween;

int64_t EventChallengeController::NextLevel() const {
    const int64_t next = int64_t(Events::GetEvent(eventId).GetProgress("level")) + 1;
    return next > levelCount ? 0 : next;
}

bool EventChallengeController::IsFinished() const { return NextLevel() == 0; }

void EventChallengeController::Start() {
    if (auto* w = window.Get())
        tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
}

void EventChallengeController::Update() {
    if (engine::Input::GetBackUp()) Close();
}

void EventChallengeController::Close() {
    if (!sceneName.empty() && Steps().isLoaded(sceneName)) Steps().unload(sceneName);
}

void EventChallengeController::Play() {
    // A finished set has no next level: the popup shows its finished state instead.
    if (const int64_t next = NextLevel(); next > 0) Play(next);
}

void EventChallengeController::Play(int64_t level) {
    if (level < 1 || level > levelCount) {
        engine::Log::Error("The " + eventId + " popup has no level " + std::to_string(level) +
                           " (levels 1 to " + std::to_string(levelCount) + ").");
        return;
    }
    if (!MainController::Instance()) {
        engine::Log::Error("The " + eventId + " popup has no home screen to play from.");
        return;
    }
    // The reload neither fades nor hides the home screen's menu: the popup covers the screen
    // first and puts the menu away under the cover, as a screen opened from the menu does.
    Steps().disableInput();
    PanelFade::Show([levelClass = gameClass, level] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (auto* home = MainController::Instance()) {
            home->SetMainUIEnabled(false);
            home->ReloadGameScene(levelClass, level);
        }
    });
    Close();
}

}  // namespace veved
