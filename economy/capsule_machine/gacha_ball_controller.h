#pragma once
// "GachaBall": the capsule machine. The machine drops in, Get shakes it, stirs its balls and
// drops one prize ball whose coins or hints fly to their counter; then a rewarded advert either
// draws again in a fresh machine or, with "ads"/"double_up" 1, pays the same prize once more.
// Every payment is saved at once.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/singleton.h"

namespace veved {

class GachaBallController : public brisvel::SceneSingleton<GachaBallController> {
public:
    struct Reward {
        int32_t coins = 0;
        int32_t hints = 0;
        bool operator==(const Reward&) const = default;
    };
    static constexpr int kPrizeCount = 7;
    using PrizeTable = std::array<Reward, kPrizeCount>;
    // The first table, or the second for a "free_prize"/"prize_type" of 1.
    static PrizeTable BuildPrizeTable(int32_t prizeType);

    // The draw's dice (the prize index and the ball's picture); tests seed it.
    static inline std::mt19937 rng{std::random_device{}()};
    // A prize index from 0 to 6, each as likely.
    static int32_t DrawIndex();

    engine::tween::Sequence sequence;
    Reward reward;
    int32_t rewardIndex = -1;  // the index drawn, -1 before Get
    bool isDoubleUp = false;
    bool isSpinning = false;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> buttonGet, buttonRollAgain, buttonDoubleUp, buttonSkip;
    engine::Ref<engine::GameObject> gachaBox, gachaBallStartPos, gachaBallEndPos;
    engine::Ref<engine::GameObject> rewardedGachaBall, ballParent;
    engine::Ref<engine::ui::Image> rewardedGachaBallImage;
    std::vector<engine::Ref<engine::GameObject>> gachaBalls;
    std::vector<std::string> gachaBallSprites;
    engine::AudioClipPtr soundRattle;  // the shake and the stir
    engine::AudioClipPtr soundDrop;    // the prize ball rolling out and bouncing

    void GetGacha();
    void RollAgain();
    void Skip();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Opening();
    engine::Routine Draw();
    // Coins then hints of reward, each flying from where the prize ball lay, then a save.
    void Pay();
    void ShowOffer(engine::GameObject* button);

    engine::RoutineId draw_ = 0;
    engine::Vec2 payFrom_{};
    bool locked_ = false;  // input is off for the draw or the closing fade
    bool closing_ = false;
};

}  // namespace veved
