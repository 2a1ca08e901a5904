#pragma once
// The rate-the-app dialog. Choosing to rate opens the store page of the app over https.
#include <functional>
#include <string>

namespace platform::sdk {

struct RateRequest {
    std::string urlOrAppId;  // a web link, opened as it is, or an app id for the store page
    std::string title, message, rateUs, decline, remind;
    std::function<void()> onRate, onDecline, onRemind, onDismiss;
};

// "https://<store host>/store/apps/details?id=<app id>"; a web link is returned unchanged. The
// host is the setting "store_host".
std::string StorePageUrl(const std::string& urlOrAppId);

class RateDialog {
public:
    virtual ~RateDialog() = default;
    virtual void Show(const RateRequest& request) = 0;
};

}  // namespace platform::sdk
