/*
 * Keeps one instance of each outside service and a mutex-guarded queue of their answers. The first
 * access to a service fills the registry with local implementations; tests swap single ones
 * through Set. Calls posted from any thread wait in the queue until Pump runs them, normally from
 * the engine's update. Queued calls may point at a service, so a replaced one stays alive until
 * UseLocal has emptied the queue.
 */
#include "platform/sdk/sdk.h"

#include <deque>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace platform::sdk {

namespace {

struct Registry {
    std::unique_ptr<AdsMediation> mediation;
    std::unique_ptr<PreBidding> bidding;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<Social> social;
    std::unique_ptr<AppAnalytics> analytics;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<RateDialog> rating;
    std::unique_ptr<PublisherAnalytics> publisher;
};

// A replaced service may still have answers in the queue that point at it: it is kept until
// the next fresh start, which empties the queue first.
struct Retired {
    // The shared_ptr<void> is built from a typed shared_ptr, whose control block remembers how to
    // delete T, so services of unrelated types share one list and are still destroyed correctly.
    std::vector<std::shared_ptr<void>> services;
    template <typename T>
    void Keep(std::unique_ptr<T> service) {
        if (service) services.push_back(std::shared_ptr<T>(std::move(service)));
    }
};

std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

// Worker threads of the services post too (a log line when their check ends).
std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

void ClearQueue() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

Retired& Graveyard() {
    static Retired retired;
    return retired;
}

// Drains the queue after every frame's Update; a reset of the engine drops what was pending.
class Pumper : public engine::System {
public:
    void OnUpdate() override { Pump(); }
    void OnReset() override { ClearQueue(); }
};

void EnsurePumping() {
    static Pumper pumper;
    // The comma expression makes AddSystem part of a static's initialization, so the pumper is
    // registered exactly once, even when several threads make their first Post together.
    static const bool added = (engine::Engine::AddSystem(&pumper), true);
    (void)added;
}

Registry& Current() {
    static Registry registry;
    static bool filled = false;
    if (!filled) {
        // Set before the call because UseLocal itself calls Current; with the flag still false the
        // two would recurse without end.
        filled = true;
        UseLocal();
    }
    return registry;
}

template <typename T, typename Local>
Local* AsLocal(const std::unique_ptr<T>& service) {
    return dynamic_cast<Local*>(service.get());
}

}  // namespace

// The reference stays valid after a Set, which only retires the service, but not after UseLocal,
// which destroys it.
AdsMediation& Mediation() { return *Current().mediation; }
PreBidding& Bidding() { return *Current().bidding; }
Attribution& AttributionService() { return *Current().attribution; }
Social& SocialService() { return *Current().social; }
AppAnalytics& Analytics() { return *Current().analytics; }
Haptics& HapticsService() { return *Current().haptics; }
RateDialog& Rating() { return *Current().rating; }
PublisherAnalytics& Publisher() { return *Current().publisher; }

#define VEVED_SDK_SET(Type, field)            \
    void Set(std::unique_ptr<Type> service) { \
        auto& slot = Current().field;         \
        Graveyard().Keep(std::move(slot));    \
        slot = std::move(service);            \
    }
VEVED_SDK_SET(AdsMediation, mediation)
VEVED_SDK_SET(PreBidding, bidding)
VEVED_SDK_SET(Attribution, attribution)
VEVED_SDK_SET(Social, social)
VEVED_SDK_SET(AppAnalytics, analytics)
VEVED_SDK_SET(Haptics, haptics)
VEVED_SDK_SET(RateDialog, rating)
VEVED_SDK_SET(PublisherAnalytics, publisher)
#undef VEVED_SDK_SET

LocalAdsMediation* LocalMediation() {
    return AsLocal<AdsMediation, LocalAdsMediation>(Current().mediation);
}
LocalPreBidding* LocalBidding() { return AsLocal<PreBidding, LocalPreBidding>(Current().bidding); }
LocalAttribution* LocalAttributionService() {
    return AsLocal<Attribution, LocalAttribution>(Current().attribution);
}
LocalSocial* LocalSocialService() { return AsLocal<Social, LocalSocial>(Current().social); }
LocalAppAnalytics* LocalAnalytics() {
    return AsLocal<AppAnalytics, LocalAppAnalytics>(Current().analytics);
}
LocalHaptics* LocalHapticsService() { return AsLocal<Haptics, LocalHaptics>(Current().haptics); }
LocalRateDialog* LocalRating() { return AsLocal<RateDialog, LocalRateDialog>(Current().rating); }
LocalPublisherAnalytics* LocalPublisher() {
    return AsLocal<PublisherAnalytics, LocalPublisherAnalytics>(Current().publisher);
}

void UseLocal() {
    EnsurePumping();
    // Must come before the assignments below, which destroy the old services at once while queued
    // calls could still point at them.
    ClearQueue();
    auto& r = Current();
    r.mediation = std::make_unique<LocalAdsMediation>();
    r.bidding = std::make_unique<LocalPreBidding>();
    r.attribution = std::make_unique<LocalAttribution>();
    r.social = std::make_unique<LocalSocial>();
    r.analytics = std::make_unique<LocalAppAnalytics>();
    r.haptics = std::make_unique<LocalHaptics>();
    r.rating = std::make_unique<LocalRateDialog>();
    r.publisher = std::make_unique<LocalPublisherAnalytics>();
    Graveyard().services.clear();
}

void Post(std::function<void()> call) {
    EnsurePumping();
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(call));
}

void Pump() {
    // Answers that keep posting answers must not hold up the frame for ever.
    constexpr int kMaxPerPump = 10000;
    for (int n = 0;; ++n) {
        std::function<void()> call;
        {
            // The lock covers only taking the call out. It is released before the call runs, since
            // a call that posts would otherwise deadlock on this non-recursive mutex.
            std::lock_guard lock(QueueMutex());
            if (Queue().empty()) return;
            // Tested after the empty check: exactly 10000 calls end quietly, while with 10001 the
            // last stays queued for the next Pump and the warning is logged.
            if (n == kMaxPerPump) break;
            call = std::move(Queue().front());
            Queue().pop_front();
        }
        engine::Log::Guarded("An outside service's answer", call);
    }
    engine::Log::Warning("Outside services posted more than " + std::to_string(kMaxPerPump) +
                         " answers in one frame");
}

size_t Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

}  // namespace platform::sdk
