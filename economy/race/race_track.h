#pragma once
// One row of the race's progress panel: a car that glides from the start to the racer's share
// of the goal, the player's badge and the "N LEVELS" label.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace veved {

class RaceTrack : public engine::Component {
public:
    int32_t level = 0;
    int32_t maxLevel = 1;
    engine::Ref<engine::ui::RectTransform> car;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::ui::Text> levelText;
    // The car's picture: the player's own colour in the player's row.
    engine::Ref<engine::ui::Image> carImage;
    std::string playerCar = "Art/UI/Race_car_1.svg", opponentCar = "Art/UI/Race_car_2.svg";
    float startingPosition = 0, finalPosition = 0;

    void Init(int32_t level, int32_t maxLevel, bool isPlayer);
    // Where the car is headed.
    float Target() const;
    void Update() override;
};

}  // namespace veved
