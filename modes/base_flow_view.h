#pragma once
// The level screen of a game mode: shows the in-level controls and runs the mode's result
// sequence. It never decides the outcome; the flow does.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace veved::flows {

class BaseFlowView : public engine::Component {
public:
    // A rewarded advert the view asks for; the application controller adds the level id and
    // the mission parameters.
    struct RewardedOffer {
        std::string reason;
        std::string resourceName;
        int resourceQuantity = 1;
        std::string source;
        std::string mediationPlacement;
        std::string publisherPlacement;
    };

    // Filled in by the session and the application controller when they exist.
    static inline std::function<void()> gameHome;
    static inline std::function<void()> gameRetry;
    static inline std::function<void(const RewardedOffer&, std::function<void()> onReward)>
        showRewardedAd;
    static inline std::function<void()> newGacha;
    static inline std::function<void()> newGachaBall;

    virtual void Initialize() {}
    virtual void OnCompleted() {}
    virtual void Home();
    virtual void Retry();
    // A free prize-wheel spin, or a free capsule, for a rewarded advert.
    virtual void Gacha();
    virtual void GachaBall();
};

}  // namespace veved::flows
