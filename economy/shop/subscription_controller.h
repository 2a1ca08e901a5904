#pragma once
// "Subscription": the member's daily bonus. The coins and hints the application controller put
// aside for this server day are claimed with a button each and fly to their counter; a button
// with nothing waiting counts down to the next server day.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/singleton.h"

namespace veved {

class SubscriptionController : public brisvel::SceneSingleton<SubscriptionController> {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::ui::Text> rewardCoinsText, rewardHintsText, rewardBonusCoinsText;
    engine::Ref<engine::ui::Text> claimCoinsText, claimHintsText;
    engine::Ref<engine::GameObject> claimCoinsIcon, claimHintsIcon;

    // hh:mm:ss of whole seconds, the hours growing past two digits (0 for negative ones).
    static std::string CountdownText(int64_t seconds);
    // The daily amount, with "x" + the multiple appended when two days or more are waiting.
    static std::string AmountText(int32_t daily, int32_t waiting);

    void ClaimCoins();
    void ClaimHints();
    void Skip();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Refresh();
};

}  // namespace veved
