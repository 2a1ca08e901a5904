#pragma once
// The ads mediation service: starts with a key, loads and shows rewarded adverts by ad unit, and
// reports each step through the events below, always on the main thread (the local stand-in
// raises them from the frame loop, never inside the call that caused them).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace platform::sdk {

// Where the consent rules of the player's region put them.
enum class ConsentGeography { Unknown, Gdpr, Other };

struct MediationConfiguration {
    ConsentGeography consentGeography = ConsentGeography::Unknown;
};

// What the service tells about one advert.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string format;  // "REWARDED"
    double revenue = 0;  // in USD
};

struct AdError {
    int32_t code = 0;
    std::string codeName;  // "NO_FILL", "NETWORK_ERROR", "DISPLAY_FAILED", ...
    std::string message;
};

struct AdReward {
    std::string label;
    int32_t amount = 0;
};

class AdsMediation {
public:
    virtual ~AdsMediation() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    // Starts the service; onSdkInitialized follows later.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    // Extra data handed to the networks with the next load of that unit.
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                                  const std::string& key,
                                                  const std::string& value) = 0;
    virtual void ShowMediationDebugger() = 0;
    // The player's consent to personalised adverts, handed to every network.
    virtual void SetHasUserConsent(bool granted) = 0;
    // The service's consent flow for a player who already plays; done gets its error, if any.
    virtual void ShowConsentFlow(std::function<void(const std::optional<AdError>&)> done) = 0;
    // Height in density-independent points of an adaptive banner as wide as widthDp.
    virtual float AdaptiveBannerHeight(float widthDp) const = 0;

    engine::Event<const MediationConfiguration&> onSdkInitialized;
    engine::Event<const std::string&, const AdInfo&> onRewardedAdLoaded;
    engine::Event<const std::string&, const AdError&> onRewardedAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> onRewardedAdDisplayed;
    // A ready advert that could not be put on screen; no hidden event follows.
    engine::Event<const std::string&, const AdError&, const AdInfo&> onRewardedAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onRewardedAdClicked;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> onRewardedAdReceivedReward;
    engine::Event<const std::string&, const AdInfo&> onRewardedAdHidden;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

// Keys of the pre-bidding integration's local extra parameters on a rewarded unit.
inline constexpr const char* kPreBidResponseKey = "prebid_response";
inline constexpr const char* kPreBidErrorKey = "prebid_error";
// The name analytics reports for this mediation platform.
inline constexpr const char* kMediationPlatformName = "veved_mediation";

}  // namespace platform::sdk
