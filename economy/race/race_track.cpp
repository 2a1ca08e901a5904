/*
 * Init puts the car at the start; Update then eases it toward Target, which is worked out anew
 * each frame from level and maxLevel, so changing either moves the car.
 */
#include "economy/race/race_track.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace veved {

void RaceTrack::Init(int32_t lv, int32_t max, bool isPlayer) {
    level = lv;
    maxLevel = max;
    if (auto* c = car.Get()) c->anchoredPosition.x = startingPosition;
    if (auto* b = badge.Get()) b->SetActive(isPlayer);
    if (auto* img = carImage.Get()) img->sprite = isPlayer ? playerCar : opponentCar;
    if (auto* t = levelText.Get()) t->text = std::to_string(level) + " LEVELS";
}

float RaceTrack::Target() const {
    // A goal of 0 or less puts every car at the end rather than dividing by it.
    const float share = maxLevel > 0 ? std::clamp(float(level) / float(maxLevel), 0.0f, 1.0f) : 1;
    // Level 5 of 20 gives 0.25, so from -100 to 100 the car heads for -50.
    return startingPosition + share * (finalPosition - startingPosition);
}

void RaceTrack::Update() {
    auto* c = car.Get();
    if (!c) return;
    // The share of the remaining gap covered this frame, 4 % at 0.02 s. The cap at 1 keeps a long
    // frame from overshooting.
    const float step = std::clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
    c->anchoredPosition.x += (Target() - c->anchoredPosition.x) * step;
}

}  // namespace veved
