#pragma once
// The social-network service: initialized once, then told at every start that the app is active.
#include <functional>

namespace platform::sdk {

class Social {
public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    // onInitEnded runs once on the main thread when the attempt ended, whether or not it worked.
    virtual void Init(std::function<void()> onInitEnded) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform::sdk
