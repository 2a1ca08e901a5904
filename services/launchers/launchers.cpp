/*
 * Starts the outside services, each through a launcher that EzLauncher calls once per pass and
 * then polls for progress. The bidding, mediation, attribution and analytics launchers report 1
 * from the beginning, so among these the social one alone can hold a pass open: paired with
 * bidding it gives 1 + 0 over 2, or 0.5, until its answer comes. Their static IsLaunched flags
 * belong to the class, so a second instance with another key or callback starts nothing. Callbacks
 * must be set before Launch, where they are handed on or captured.
 */
#include "services/launchers/launchers.h"

#include <memory>

#include "engine/core/log.h"
#include "platform/sdk/sdk.h"
#include "platform/settings.h"

namespace moxo {

namespace LauncherSettings {
// Our own values of the forms the services take; a settings file or the environment replaces
// them for a real build.
std::string BiddingAppId() {
    return platform::Settings::Get("bidding_app_id", "7d3e9a41-52c8-4b06-9f1e-a0c4d2b83e57");
}
std::string MediationSdkKey() {
    return platform::Settings::Get(
        "mediation_sdk_key",
        "1eVYDKe7j3pHB7CpMrmd_xRCuiyzAs78hEh397xszGbbp79m4L8X8Ss7lZCSDR7cxgMuroEzqT4RpUZeDPHPkk");
}
std::string MediationEifcToken() {
    return platform::Settings::Get("mediation_eifc_token", "vq7Rk2mXp9");
}
std::string AttributionAppToken() {
    return platform::Settings::Get("attribution_app_token", "v3d7k1q9m2xz");
}
}  // namespace LauncherSettings

void BiddingLauncher::Launch(engine::GameObject*) {
    if (IsLaunched) return;
    IsLaunched = true;
    platform::sdk::Bidding().Initialize(appId_, platform::sdk::kMediationPlatformName);
    engine::Log::Info("BiddingLauncher launched");
}

MediationLauncher& MediationLauncher::SetOnSdkInitialized(ReadyCallback callback) {
    onSdkInitialized_ = std::move(callback);
    return *this;
}

void MediationLauncher::Launch(engine::GameObject*) {
    if (IsLaunched) return;
    auto& mediation = platform::sdk::Mediation();
    // Added before Initialize, so a ready event raised during that call still reaches the
    // callback. The guard above keeps a later pass from adding it twice.
    if (onSdkInitialized_) mediation.onSdkInitialized.Add(onSdkInitialized_);
    mediation.SetSdkKey(sdkKey_);
    mediation.SetExtraParameter("eifc", LauncherSettings::MediationEifcToken());
    mediation.SetVerboseLogging(true);
    mediation.Initialize();
    IsLaunched = true;
}

AttributionLauncher& AttributionLauncher::SetIsSandbox(bool sandbox) {
    isSandbox_ = sandbox;
    return *this;
}

AttributionLauncher& AttributionLauncher::SetAttributionCallback(ChangedCallback callback) {
    attributionCallback_ = std::move(callback);
    return *this;
}

void AttributionLauncher::Launch(engine::GameObject*) {
    if (IsLaunched) return;
    platform::sdk::AttributionConfig config;
    config.appToken = appToken_;
    config.sandbox = isSandbox_;
    config.allowSuppressLogLevel = true;
    config.logLevel = "info";
    if (attributionCallback_) config.attributionChanged = attributionCallback_;
    config.sendInBackground = true;
    // The config is complete by now; settings changed on the launcher afterwards are not read
    // again.
    platform::sdk::AttributionService().Start(config);
    IsLaunched = true;
}

SocialLauncher& SocialLauncher::SetOnInitComplete(std::function<void()> callback) {
    onInitComplete_ = std::move(callback);
    return *this;
}

void SocialLauncher::Launch(engine::GameObject*) {
    auto& social = platform::sdk::SocialService();
    // Already initialized, as on a later pass: the app is activated and progress is full at once,
    // but onInitComplete_ is not called.
    if (social.IsInitialized()) {
        social.ActivateApp();
        progress = 1;
        return;
    }
    std::weak_ptr<SocialLauncher> self = weak_from_this();
    // Tells a launcher that was never held by a shared_ptr from one already destroyed, since both
    // have an expired weak pointer. Without it the former's answer would be dropped and its
    // progress stay 0. Such a launcher must outlive the answer, because the callback uses this
    // directly.
    const bool owned = !self.expired();
    social.Init([this, self, owned] {
        if (owned && self.expired()) return;
        InitCallback();
    });
}

void SocialLauncher::InitCallback() {
    auto& social = platform::sdk::SocialService();
    if (social.IsInitialized()) {
        // Runs before ActivateApp and only on success, so whatever must precede activation belongs
        // in this callback.
        if (onInitComplete_) onInitComplete_();
        social.ActivateApp();
    } else {
        engine::Log::Info("The social service failed to initialize");
    }
    progress = 1;  // a failed social service never holds up the pass
}

void AnalyticsLauncher::Launch(engine::GameObject*) {
    if (IsLaunched) return;
    IsLaunched = true;
    // The answer comes on a worker thread; the log is written on the main thread.
    platform::sdk::Analytics().CheckDependencies([](platform::sdk::DependencyStatus status) {
        // The status is captured by value because the posted function can run after the worker's
        // callback has returned.
        platform::sdk::Post([status] {
            if (status == platform::sdk::DependencyStatus::Available)
                engine::Log::Info("App analytics: dependencies available");
            else
                engine::Log::Error(std::string("App analytics: dependencies not available: ") +
                                   platform::sdk::ToString(status));
        });
    });
    IsLaunched = true;
    engine::Log::Info("AnalyticsLauncher launched");
}

// Clears the flags without touching the services, so the next Launch of each initializes its
// service again. The social launcher has no flag to clear.
void ResetLauncherGuards() {
    BiddingLauncher::IsLaunched = false;
    MediationLauncher::IsLaunched = false;
    AttributionLauncher::IsLaunched = false;
    AnalyticsLauncher::IsLaunched = false;
}

}  // namespace moxo
