#pragma once
// One launcher per outside service. All but the social launcher start their service at most
// once per run (IsLaunched), whatever passes follow. The ids and keys are settings with built-in
// defaults (platform/settings.h), never logged.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ads_mediation.h"
#include "platform/sdk/attribution.h"
#include "services/launchers/ez_launcher.h"

namespace moxo {

// Setting names and the values they hold when not set.
namespace LauncherSettings {
std::string BiddingAppId();         // "bidding_app_id", a 36-character UUID
std::string MediationSdkKey();      // "mediation_sdk_key", 86 URL-safe Base64 characters
std::string MediationEifcToken();   // "mediation_eifc_token", 10 letters and digits
std::string AttributionAppToken();  // "attribution_app_token", 12 lower-case letters, digits
}  // namespace LauncherSettings

class BiddingLauncher : public ILauncher {
public:
    static inline bool IsLaunched = false;
    explicit BiddingLauncher(std::string appId) : appId_(std::move(appId)) {}
    float GetProgress() override { return 1; }
    void Launch(engine::GameObject* host) override;

private:
    std::string appId_;
};

class MediationLauncher : public ILauncher {
public:
    using ReadyCallback = std::function<void(const platform::sdk::MediationConfiguration&)>;
    static inline bool IsLaunched = false;
    explicit MediationLauncher(std::string sdkKey) : sdkKey_(std::move(sdkKey)) {}
    MediationLauncher& SetOnSdkInitialized(ReadyCallback callback);
    float GetProgress() override { return 1; }
    void Launch(engine::GameObject* host) override;

private:
    std::string sdkKey_;
    ReadyCallback onSdkInitialized_;
};

class AttributionLauncher : public ILauncher {
public:
    // Called on the attribution service's own thread.
    using ChangedCallback = std::function<void(const platform::sdk::AttributionRecord&)>;
    static inline bool IsLaunched = false;
    explicit AttributionLauncher(std::string appToken) : appToken_(std::move(appToken)) {}
    AttributionLauncher& SetIsSandbox(bool sandbox);
    AttributionLauncher& SetAttributionCallback(ChangedCallback callback);
    float GetProgress() override { return 1; }
    void Launch(engine::GameObject* host) override;

private:
    std::string appToken_;
    bool isSandbox_ = false;
    ChangedCallback attributionCallback_;
};

// Unguarded: launched again, it initializes or activates again. Its progress is 1 once the
// social service's initialization ended, whether it worked or not. Held by a shared_ptr, an
// answer that arrives after it is gone is dropped.
class SocialLauncher : public ILauncher, public std::enable_shared_from_this<SocialLauncher> {
public:
    float progress = 0;
    SocialLauncher& SetOnInitComplete(std::function<void()> callback);
    float GetProgress() override { return progress; }
    void Launch(engine::GameObject* host) override;

private:
    void InitCallback();
    std::function<void()> onInitComplete_;
};

// Done at once; the dependency check it starts only writes a log line when it returns.
class AnalyticsLauncher : public ILauncher {
public:
    static inline bool IsLaunched = false;
    float GetProgress() override { return 1; }
    void Launch(engine::GameObject* host) override;
};

// Every static guard back to "not launched".
void ResetLauncherGuards();

}  // namespace moxo
