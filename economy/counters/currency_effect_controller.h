#pragma once
// The fly-to-counter effect, run-wide: after a payment, a handful of coin or hint icons burst
// from where the reward was and fly into the counter, which holds the amount back and climbs as
// each icon lands; a "+amount" label pops up where they started. Purely visual: the wallet was
// paid before the call. Icons and labels are children of this controller, so a flight started
// just before a scene change finishes over the next screen.
//
//   app->AddCoins(100, "daily_reward");
//   CurrencyEffectController::Instance()->SpawnCoins(100, touch, PanelCoins::Instance());
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/singleton.h"

namespace veved {

class PanelCurrency;

class CurrencyEffectController : public brisvel::Singleton<CurrencyEffectController> {
public:
    static constexpr const char* kTypeName = "CurrencyEffectController";
    // Scatter radius of the burst, in pixels of a screen this wide.
    static constexpr float kReferenceWidth = 1242;
    static constexpr float kScatterRadius = 180;
    // Icon i bursts out in kBurstSeconds + kBurstStep * i, then flies in kFlySeconds +
    // kFlyStep * i, both on real time.
    static constexpr float kBurstSeconds = 0.3f, kBurstStep = 0.05f;
    static constexpr float kFlySeconds = 0.3f, kFlyStep = 0.03f;
    // The label grows in (game time), waits, then fades out (real time).
    static constexpr float kLabelGrowSeconds = 0.2f, kLabelHoldSeconds = 1.0f,
                           kLabelFadeSeconds = 0.5f;

    float scaleFactor = 1;  // screen width / kReferenceWidth
    // Templates of the flying icons and of the amount labels (a fading group with one label).
    std::string coin, hint;
    std::string panelCoins, panelHints;
    engine::AudioClipPtr soundReward;    // once, when a flight starts
    engine::AudioClipPtr soundFinished;  // each time an icon lands

    // The number of icons that carry an amount.
    static int32_t IconCount(int32_t amount);

    // Flight and label; target is usually PanelCoins::Instance(). Nothing for a count below 1;
    // without a target only the label.
    void SpawnCoins(int32_t count, engine::Vec2 position, PanelCurrency* target);
    void SpawnCoins(int32_t count, engine::Vec2 position, PanelCurrency* target,
                    engine::Color color);
    void SpawnHints(int32_t count, engine::Vec2 position, PanelCurrency* target);
    void SpawnHints(int32_t count, engine::Vec2 position, PanelCurrency* target,
                    engine::Color color);
    // The flight alone.
    void Spawn(const std::string& icon, int32_t count, engine::Vec2 position,
               PanelCurrency* target);

    // Flights whose icons have not all landed.
    int32_t RunningFlights() const { return running_; }

    void Start() override;
    void Update() override;

private:
    struct Flight;
    void Land(const std::shared_ptr<Flight>& flight);
    void ShowLabel(const std::string& label, int32_t count, engine::Vec2 position,
                   engine::Color color);
    engine::Vec2 RandomInUnitCircle();

    std::mt19937 rng_{std::random_device{}()};
    int32_t running_ = 0;
};

}  // namespace veved
