#pragma once
// The social-network service: initialized once, then told at every start that the app is active,
// and told of the game's milestones as app events (its standard ones or named ones).
#include <functional>
#include <map>
#include <string>

namespace platform::sdk {

class Social {
public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    // onInitEnded runs once on the main thread when the attempt ended, whether or not it worked.
    virtual void Init(std::function<void()> onInitEnded) = 0;
    virtual void ActivateApp() = 0;

    enum class StandardEvent {
        AchievedLevel,
        Search,
        AddedToWishlist,
        AddedToCart,
        CompletedRegistration
    };
    using Params = std::map<std::string, std::string>;
    // The standard level parameter of StandardEvent::AchievedLevel.
    static constexpr const char* kLevelParameter = "level";
    // Without a value.
    virtual void LogStandardEvent(StandardEvent event, const Params& params) = 0;
    virtual void LogAppEvent(const std::string& name, const Params& params) = 0;
};

const char* StandardEventName(Social::StandardEvent event);

}  // namespace platform::sdk
