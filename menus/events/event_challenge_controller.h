#pragma once
// An event's popup, loaded on top of the home screen by the event's banner: Play starts the
// event's next level (or a chosen one) by reloading "Game" with the event's level class, and
// closes the popup. What the popup shows comes from its scene's settings; all event state is
// read from the event table each time.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class EventChallengeController : public brisvel::SceneSingleton<EventChallengeController> {
public:
    engine::Ref<engine::GameObject> window;
    std::string eventId;
    std::string gameClass;
    std::string sceneName;  // the popup's own scene, unloaded on close
    // The event's last level: Play never asks for a level past it.
    int64_t levelCount = 0;

    // The level after the event's "level", or 0 once the set is finished.
    int64_t NextLevel() const;
    // The event's "level" has reached its last level.
    bool IsFinished() const;

    void Close();
    void Play();
    // Reloads "Game" with the level and closes the popup; a level outside 1..levelCount is
    // refused with an error line and the popup stays.
    void Play(int64_t level);

    void Start() override;
    void Update() override;
};

}  // namespace veved
