#pragma once
// Milestone events for the attribution service, by name. A name is sent as the token the event
// table gives it, and only once the attribution launcher has started the service; a name the
// table lacks logs "Event <name> does not registered properly" and sends nothing. Names are
// compared in lower case. Loading the shipped table comes with the rest of the extension.
#include <string>
#include <vector>

namespace moxo {

class AttributionExtension {
  public:
    static void SetEventToken(const std::string& eventName, const std::string& token);
    static void TrackEvent(const std::string& eventName);
    static void TrackViewRewardedVideo() { TrackEvent("af_view_reward"); }
    static void TrackClickRewardedVideo() { TrackEvent("af_click_reward"); }

    // Every name asked for this run, sent or not, in order.
    static const std::vector<std::string>& Requested();
    static void ResetRunState();
};

}  // namespace moxo
