#pragma once
// The race as a strip of five markers on a level screen or a menu, marker 0 the player's, each
// showing its place picture. Inside a level it gives way to the floating button when it would
// cover a part of the level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/screen_kit.h"

namespace veved {

class RaceFloatingButton;

class RaceTrackInGame : public engine::Component {
public:
    static constexpr engine::Vec2 kBadgeOffset{34.5f, 55};

    int32_t totalLevelCount = 0;
    bool isInitialized = false;
    float lastUpdated = 0;
    std::vector<engine::Ref<engine::ui::Image>> players;
    engine::Ref<engine::ui::RectTransform> badge;
    bool isInGame = false;
    float startingPosition = 0, finalPosition = 0;
    engine::Ref<RaceFloatingButton> floatingButton;
    std::vector<std::string> sprites;  // one per place, entry 0 the leader's

    void UpdateUI(bool lerp, bool force);
    // The strip's rectangle on the screen mapped to the world (origin and size).
    struct WorldRect {
        engine::Vec2 origin, size;
    };
    WorldRect GetWorldRect() const;
    void OnClick();

    void Start() override;
    void Update() override;

private:
    engine::Routine StartSequence();
};

// The strip centred at pos from the anchor point of parent; isInGame inside a level screen.
RaceTrackInGame* BuildRaceTrackInGame(brisvel::kit::Parent parent, engine::Vec2 anchor,
                                      engine::Vec2 pos, bool isInGame);

}  // namespace veved
