// The one way the game asks for a rewarded advert.
#include "app/app_controller.h"
#include "engine/core/log.h"
#include "framework/secure_prefs.h"
#include "modes/base_flow_view.h"
#include "services/adverts/advert_facade.h"
#include "simulation/game_controller.h"

namespace veved {

using brisvel::SecurePrefs;

// Requests rewarded adverts for named placements and keeps the player data and the no-advert click
// count up to date on the way. Callers either name themselves or, from a flow view, describe an
// offer; both routes find a placement row, resolve it against the current levels, and end in this
// overload. It counts a request made while no advert is available, refreshes the publisher's
// player data, then hands everything to AdvertFacade. InstallRewardedOffers must run before flow
// views can use their hooks.
void AppController::ShowRewardedAd(moxo::RewardedAdCallback callback,
                                   const moxo::RewardedAdTracking& adTracking,
                                   const std::string& source, const std::string& MediationPlacement,
                                   const std::string& OAPlacement,
                                   const moxo::AdParameters& additionalParameters,
                                   std::optional<platform::sdk::RewardRecord> spentProduct) {
    if (!moxo::AdvertFacade::IsRewardedAdAvailable() && SecurePrefs::IsInitialized())
        SecurePrefs::AddLong(TkClickNoAds, 1);
    UpdateOAPlayerData();
    moxo::AdvertFacade::ShowRewardedAd(std::move(callback), adTracking, source, MediationPlacement,
                                       OAPlacement, additionalParameters, std::move(spentProduct));
}

// True means a placement was found and the request passed on, not that an advert played. On false
// the callback is dropped without being run.
bool AppController::ShowRewardedAd(std::string_view caller, moxo::RewardedAdCallback callback,
                                   const AdvertPlacementArgs& args) {
    const AdvertPlacement* row = FindAdvertPlacement(caller);
    if (!row) {
        engine::Log::Error("No rewarded advert placement for " + std::string(caller));
        return false;
    }
    AdvertRequest request = ResolveAdvertPlacement(*row, CurrentPlacementContext(), args);
    ShowRewardedAd(std::move(callback), request.tracking, request.source,
                   request.mediationPlacement, request.oaPlacement, request.parameters,
                   std::move(request.spentProduct));
    return true;
}

AdvertPlacementContext AppController::CurrentPlacementContext() const {
    AdvertPlacementContext context;
    context.mainLevel = CurrentLevel();
    context.mainLevelId = CurrentLevelID();
    // With no game running, modeLevelId and sessionLevel keep the defaults of
    // AdvertPlacementContext.
    if (auto* game = GameController::Instance()) {
        context.modeLevelId = game->CurrentLevelID();
        context.sessionLevel = game->CurrentLevel();
    }
    return context;
}

bool AppController::InstallRewardedOffers() {
    using Offer = flows::BaseFlowView::RewardedOffer;
    // The hook captures no controller and looks up the instance on each call, so it holds no stale
    // pointer if the controller is replaced.
    flows::BaseFlowView::showRewardedAd = [](const Offer& offer, std::function<void()> onReward) {
        auto* app = Instance();
        if (!app) return;
        const AdvertPlacement* row = nullptr;
        // An offer has no caller name, so reason and source must both match; when several rows
        // match, the first one wins.
        for (const auto& r : AdvertPlacements())
            if (r.reason == offer.reason && r.source == offer.source) row = row ? row : &r;
        if (!row) {
            engine::Log::Error("No rewarded advert placement for the offer " + offer.reason +
                               " from " + offer.source);
            return;
        }
        AdvertPlacementArgs args;
        args.reason = offer.reason;
        args.resourceName = offer.resourceName;
        args.quantity = offer.resourceQuantity;
        args.oaPlacement = offer.publisherPlacement;
        AdvertRequest request = ResolveAdvertPlacement(*row, app->CurrentPlacementContext(), args);
        app->ShowRewardedAd(
            [onReward = std::move(onReward)]() -> std::optional<platform::sdk::RewardRecord> {
                // The flow view's action pays the reward itself, so the callback returns no reward
                // record.
                if (onReward) onReward();
                return std::nullopt;
            },
            request.tracking, request.source, request.mediationPlacement, request.oaPlacement,
            request.parameters, std::move(request.spentProduct));
    };
    // What a level screen's prize offers open once their advert paid out.
    flows::BaseFlowView::newGacha = [] {
        if (auto* app = Instance()) app->NewGacha();
    };
    flows::BaseFlowView::newGachaBall = [] {
        if (auto* app = Instance()) app->NewGachaBall();
    };
    return true;
}

}  // namespace veved
