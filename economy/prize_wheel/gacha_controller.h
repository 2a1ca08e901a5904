#pragma once
// "Gacha": the prize wheel of seven equal sectors. One spin turns it eight or nine times plus a
// random angle over 5 to 7 s, eased in and out, ticking as it passes; the prize under the
// pointer is paid with the fly-to-counter effect, then an advert buys a fresh wheel or, with the
// remote "double_up", the same prize again. A player's very first spin stops on the sector the
// remote "prize_index" names.
//
// Geometry: the wheel's rotation z (counterclockwise, taken in [0, 360)) shows sector k under
// the pointer when z lies in [k * 360/7, (k + 1) * 360/7); the picture draws sector k clockwise
// from the top, k sevenths round.
#include <cstdint>
#include <random>

#include "app/advert_placements.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace veved {

class GachaController : public engine::Component {
public:
    static constexpr const char* PrefsTutorial = "free_prize_tutorial";
    static constexpr int32_t kSectors = 7;
    static constexpr float kSectorDegrees = 51.42857f;  // 360 / 7 as the payout reads it

    struct Prize {
        int32_t coins = 0, hints = 0;
    };
    // The prize of a sector in the table "prize_type" selects (1 the second, else the first);
    // a sector outside 0..6 pays 50 coins.
    static Prize PrizeOf(int32_t sector, int32_t prizeType);
    // The sector under the pointer after a random spin of r degrees from startRotation.
    static int32_t RandomSector(int32_t startRotation, float r);
    // The stop angles of a forced spin on sector p, low and high, in degrees.
    static std::pair<float, float> ForcedRange(int32_t p);
    // The sector the wheel shows at rotation z (any angle).
    static int32_t SectorAt(float z);
    // The draws of the start, the spin and its duration; tests reseed it.
    static std::mt19937& Rng();

    // What one spin will do, drawn before it starts.
    struct Plan {
        float rotation = 0;  // degrees to add (negative: clockwise)
        float duration = 0;
        int32_t sector = 0;
        bool forced = false;
    };
    // The spin of a wheel that started at -startRotation: random, or forced on "prize_index"
    // while "free_prize_tutorial" is false.
    static Plan PlanSpin(int32_t startRotation, std::mt19937& rng);

    int32_t startRotation = 0;
    bool isDoubleUp = false;
    int32_t coins = 0, hints = 0;
    bool isSpinning = true;
    engine::Ref<engine::GameObject> wheel, buttonSpin, buttonSpinAgain, buttonDoubleUp, buttonSkip;
    engine::AudioClipPtr soundSpin;

    void Spin();
    void SpinAgain();
    // The spin-again advert's request as SpinAgain sends it.
    AdvertRequest SpinAgainRequest() const;
    void Skip();

    // The spin has been paid (the offer buttons follow).
    bool paid() const { return paid_; }
    bool spinning() const { return started_ && !paid_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine SpinRoutine();
    void Tick();
    void PayOut(bool again);
    void ShowButton(const engine::Ref<engine::GameObject>& button);
    bool started_ = false, paid_ = false, inputLocked_ = false;
    float tickCounter_ = 0, lastAngle_ = 0;
    float spinFrom_ = 0, spinBy_ = 0, progress_ = 0;
    engine::tween::Tween spin_;
};

}  // namespace veved
