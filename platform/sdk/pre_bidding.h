#pragma once
// The advert pre-bidding service: asks bidders for a price before the mediation load.
#include <functional>
#include <string>

namespace platform::sdk {

class PreBidding {
public:
    using Success = std::function<void(const std::string& response)>;
    using Failure = std::function<void(const std::string& error)>;

    virtual ~PreBidding() = default;
    // adNetwork: the mediation service the bids go to.
    virtual void Initialize(const std::string& appId, const std::string& adNetwork) = 0;
    // Exactly one of the two answers follows, on the main thread.
    virtual void RequestVideo(const std::string& slotId, int width, int height, Success onSuccess,
                              Failure onFailure) = 0;
};

}  // namespace platform::sdk
