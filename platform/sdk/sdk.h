#pragma once
// Which implementation of each outside service the game talks to: chosen at start-up (on this
// desktop, always the local stand-ins of local_sdk.h), replaced by tests with Set.
//
//   platform::sdk::Mediation().LoadRewardedAd(unit);
//   platform::sdk::LocalMediation()->QueueShow(platform::sdk::ShowOutcome::EarlyClose);
//
// The stand-ins answer through a main-thread queue that the frame loop drains after Update.
#include <functional>
#include <memory>

#include "platform/sdk/local_sdk.h"

namespace platform::sdk {

AdsMediation& Mediation();
PreBidding& Bidding();
Attribution& AttributionService();
Social& SocialService();
AppAnalytics& Analytics();
Haptics& HapticsService();
RateDialog& Rating();
PublisherAnalytics& Publisher();

void Set(std::unique_ptr<AdsMediation> service);
void Set(std::unique_ptr<PreBidding> service);
void Set(std::unique_ptr<Attribution> service);
void Set(std::unique_ptr<Social> service);
void Set(std::unique_ptr<AppAnalytics> service);
void Set(std::unique_ptr<Haptics> service);
void Set(std::unique_ptr<RateDialog> service);
void Set(std::unique_ptr<PublisherAnalytics> service);

// The stand-in in use, or none when a test set another implementation.
LocalAdsMediation* LocalMediation();
LocalPreBidding* LocalBidding();
LocalAttribution* LocalAttributionService();
LocalSocial* LocalSocialService();
LocalAppAnalytics* LocalAnalytics();
LocalHaptics* LocalHapticsService();
LocalRateDialog* LocalRating();
LocalPublisherAnalytics* LocalPublisher();

// Fresh stand-ins for every service and an empty queue: what a new run starts with.
void UseLocal();

// The main-thread queue: Post from any thread, run in order on the main thread by Pump (once a
// frame, after Update, and by tests). What a posted call posts runs in the same Pump, up to a
// bound.
void Post(std::function<void()> call);
void Pump();
size_t Pending();

}  // namespace platform::sdk
