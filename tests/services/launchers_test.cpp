// The launcher passes as the services controller runs them: what each pass reports frame by
// frame, which services start once per run, and the social service holding up the second pass.
#include "services/launchers/launchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "harness/fresh_run.h"
#include "platform/sdk/sdk.h"
#include "services/outside_services.h"

namespace {

using moxo::EzLauncher;
using Pass = std::vector<std::shared_ptr<moxo::ILauncher>>;

// Drives launcher passes by stepping engine frames by hand, then compares the progress values
// collected in `reported` and the calls that the local services recorded. SetUp clears the run
// before it subscribes and builds the launchers; tests then send them through EzLauncher as a pass
// or start one directly. A pass reports the finished share of its launchers on each frame step
// until it reaches 1.0, after which it falls silent. An outside answer moves a launcher on only
// once it is delivered, by a frame step, Pump or EndInit, so the order of these calls decides
// which values appear.
class LaunchersTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::FreshRun();
        moxo::ResetOutsideServices();
        // Subscribed after ResetOutsideServices because that reset drops the progress listeners;
        // added earlier, `reported` would stay empty.
        EzLauncher::onProgress.Add([this](float p) { reported.push_back(p); });
        bidding = std::make_shared<moxo::BiddingLauncher>(moxo::LauncherSettings::BiddingAppId());
        mediation =
            std::make_shared<moxo::MediationLauncher>(moxo::LauncherSettings::MediationSdkKey());
        mediation->SetOnSdkInitialized([this](const auto&) { ++ready; });
        attribution = std::make_shared<moxo::AttributionLauncher>(
            moxo::LauncherSettings::AttributionAppToken());
        social = std::make_shared<moxo::SocialLauncher>();
        analytics = std::make_shared<moxo::AnalyticsLauncher>();
    }
    void TearDown() override { moxo::ResetOutsideServices(); }

    // Both passes hold the same bidding and mediation objects, so the second pass launches them
    // again. That repeat is what the start-once checks rely on.
    Pass First() const { return {bidding, mediation}; }
    Pass Second() const { return {bidding, mediation, attribution, social, analytics}; }
    // The comparison is exact, so a partial value such as 0.8 is not counted, only the report of a
    // complete pass.
    static size_t Ones(const std::vector<float>& v) {
        return size_t(std::count(v.begin(), v.end(), 1.0f));
    }

    std::vector<float> reported;
    int ready = 0;
    std::shared_ptr<moxo::BiddingLauncher> bidding;
    std::shared_ptr<moxo::MediationLauncher> mediation;
    std::shared_ptr<moxo::AttributionLauncher> attribution;
    std::shared_ptr<moxo::SocialLauncher> social;
    std::shared_ptr<moxo::AnalyticsLauncher> analytics;
};

TEST_F(LaunchersTest, TwoPassesEachReportCompleteOnceAndTheSecondWaitsForTheSocialService) {
    // Leaves the social service's Init unanswered until EndInit. The first pass has no social
    // launcher and is not affected; the second one stays open.
    platform::sdk::LocalSocialService()->holdInit = true;
    EzLauncher::Launch(First());
    EXPECT_TRUE(reported.empty()) << "progress comes from the frame step, not from Launch";
    EXPECT_EQ(ready, 0) << "the mediation service reports ready later, never inside Launch";
    // One step is enough for both: the mediation service's ready answer is delivered and the pass
    // reports 1.0 within the same frame.
    engine::Engine::StepFrames(1);
    EXPECT_EQ(reported, (std::vector<float>{1.0f}));
    EXPECT_EQ(ready, 1);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(reported.size(), 1u) << "a completed pass reports nothing more";

    reported.clear();
    EzLauncher::Launch(Second());
    engine::Engine::StepFrames(4);
    // Four of the five launchers are done, so each frame reports 4 / 5 = 0.8. An unchanged value
    // is reported again, which gives four equal entries for four frames.
    EXPECT_EQ(reported, (std::vector<float>(4, 0.8f)));
    // CurrentProgress is the sum over the launchers and TotalProgress their number; only the value
    // handed to onProgress is the quotient.
    EXPECT_EQ(EzLauncher::CurrentProgress(), 4.0f);
    EXPECT_EQ(EzLauncher::TotalProgress(), 5.0f);
    platform::sdk::LocalSocialService()->EndInit();
    engine::Engine::StepFrames(3);
    // Three more frames add a single report: four times 0.8 and then 1.0 make five entries, and
    // the remaining frames add nothing.
    EXPECT_EQ(reported.size(), 5u);
    EXPECT_EQ(reported.back(), 1.0f);
    EXPECT_TRUE(EzLauncher::Instance()->isCompleted);

    // The guarded services started once, whatever the passes.
    auto* m = platform::sdk::LocalMediation();
    EXPECT_EQ(std::count(m->calls.begin(), m->calls.end(), "Initialize"), 1);
    EXPECT_EQ(platform::sdk::LocalBidding()->calls.size(), 1u);
    EXPECT_EQ(ready, 1);
    // ActivateApp comes after Init has succeeded, so both calls are there only because EndInit ran
    // above.
    EXPECT_EQ(platform::sdk::LocalSocialService()->calls,
              (std::vector<std::string>{"Init", "ActivateApp"}));
}

TEST_F(LaunchersTest, TheMediationServiceIsStartedWithItsKeyTokenAndVerboseLogging) {
    EzLauncher::Launch(First());
    auto* m = platform::sdk::LocalMediation();
    // The whole list is compared, so the order is fixed too: key, extra parameter and logging are
    // all set before Initialize.
    EXPECT_EQ(m->calls, (std::vector<std::string>{"SetSdkKey", "SetExtraParameter eifc",
                                                  "SetVerboseLogging true", "Initialize"}));
    EXPECT_EQ(m->sdkKey, moxo::LauncherSettings::MediationSdkKey());
    // The line above compares the key with the settings it came from and would not notice a
    // changed setting; the length pins the setting itself.
    EXPECT_EQ(m->sdkKey.size(), 86u);
    EXPECT_EQ(m->extraParameters["eifc"], moxo::LauncherSettings::MediationEifcToken());
    EXPECT_TRUE(moxo::MediationLauncher::IsLaunched);
    EXPECT_TRUE(moxo::BiddingLauncher::IsLaunched);
    for (const auto& line : engine::Log::Lines())
        EXPECT_EQ(line.text.find(m->sdkKey), std::string::npos) << "keys stay out of the log";
}

TEST_F(LaunchersTest, ANewPassReplacesAnOpenOneWhichNeverCompletes) {
    platform::sdk::LocalSocialService()->holdInit = true;
    EzLauncher::Launch({bidding, social});
    engine::Engine::StepFrames(2);
    // Bidding is done and social is held, so both frames report 1 / 2 = 0.5.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 0.5f}));
    // Replaces the open pass without finishing it. isCompleted is false right afterwards because
    // the new pass has not had a frame step yet.
    EzLauncher::Launch(First());
    EXPECT_FALSE(EzLauncher::Instance()->isCompleted);
    engine::Engine::StepFrames(2);
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 0.5f, 1.0f}));
    // The social launcher of the replaced pass finishes now, but no pass counts it any more, so
    // `reported` keeps its single 1.0.
    platform::sdk::LocalSocialService()->EndInit();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(Ones(reported), 1u) << "the replaced pass is never reported complete";
}

// With no launchers the current and the total progress are both 0, which a bare comparison would
// take for complete. The pass has to stay open instead, and no 0 / 0 may reach the listeners.
TEST_F(LaunchersTest, AnEmptyPassNeverCompletesAndReportsNothing) {
    EzLauncher::Launch({});
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(EzLauncher::Instance()->isCompleted);
}

// An init that fails ends the launcher's wait just as a successful one does. The difference shows
// in the recorded calls, the completion callback and the log.
TEST_F(LaunchersTest, TheSocialServiceNeverHoldsUpAPass) {
    struct Case {
        const char* name;
        bool alreadyInitialized, succeeds;
        std::vector<float> reported;  // the init's end arrives after the first frame step
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"already initialized", true, true, {1}, {"Init", "ActivateApp"}},
        {"initializes", false, true, {0, 1}, {"Init", "ActivateApp"}},
        {"fails", false, false, {0, 1}, {"Init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moxo::ResetOutsideServices();
        reported.clear();
        // The reset above dropped the listener from SetUp. Were it still attached, each value
        // would be stored twice and {0, 1} would read {0, 0, 1, 1}.
        EzLauncher::onProgress.Add([this](float p) { reported.push_back(p); });
        auto* service = platform::sdk::LocalSocialService();
        service->initSucceeds = c.succeeds;
        if (c.alreadyInitialized) {
            // Here the test itself makes the recorded Init call, and Pump delivers its answer. The
            // launcher then adds only ActivateApp; if it called Init again, the list would hold
            // two.
            service->Init({});
            platform::sdk::Pump();
        }
        int completed = 0;
        auto launcher = std::make_shared<moxo::SocialLauncher>();
        launcher->SetOnInitComplete([&] { ++completed; });
        engine::Log::Clear();
        EzLauncher::Launch({launcher});
        // The first frame reports 0 unless the service was initialized beforehand, the second
        // reports 1, and the third shows that nothing follows.
        engine::Engine::StepFrames(3);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(service->calls, c.calls);
        // The callback tells of an init that this launcher started and that succeeded, so an
        // already initialized service leaves the count at 0, as a failure does.
        EXPECT_EQ(completed, !c.alreadyInitialized && c.succeeds ? 1 : 0);
        EXPECT_EQ(engine::Log::Contains("The social service failed to initialize"), !c.succeeds);
    }
}

TEST_F(LaunchersTest, AnAnswerForASocialLauncherThatIsGoneIsDropped) {
    platform::sdk::LocalSocialService()->holdInit = true;
    auto launcher = std::make_shared<moxo::SocialLauncher>();
    launcher->Launch(nullptr);
    // The weak pointer watches the launcher without owning it, so the reset below drops the test's
    // only share while the answer is still pending.
    std::weak_ptr<moxo::SocialLauncher> weak = launcher;
    launcher.reset();
    platform::sdk::LocalSocialService()->EndInit();  // must not touch the freed launcher
    // Checked after EndInit: once the answer has been delivered, nothing may own the launcher any
    // more.
    EXPECT_TRUE(weak.expired());
}

TEST_F(LaunchersTest, AttributionStartsInProductionAndItsCallbackComesFromAnotherThread) {
    std::thread::id callbackThread;
    std::string network;
    // The callback writes plain locals from another thread, so it has to be finished by the time
    // ChangeAttributionFromThread returns and they are read.
    attribution->SetAttributionCallback([&](const platform::sdk::AttributionRecord& r) {
        callbackThread = std::this_thread::get_id();
        network = r.network;
    });
    attribution->Launch(nullptr);
    // The second Launch must do nothing, which the single recorded start below confirms.
    attribution->Launch(nullptr);
    auto* service = platform::sdk::LocalAttributionService();
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Start production info"}));
    EXPECT_EQ(service->config.appToken, moxo::LauncherSettings::AttributionAppToken());
    EXPECT_TRUE(service->config.sendInBackground);
    service->ChangeAttributionFromThread({"organic_campaign", "spring"});
    EXPECT_EQ(network, "organic_campaign");
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(service->GetAttribution()->network, "organic_campaign");

    // Also clears the start-once state of attribution; without it the sandboxed launcher would
    // find the service already started and record no call.
    moxo::ResetOutsideServices();
    moxo::AttributionLauncher sandboxed("abc");
    sandboxed.SetIsSandbox(true).Launch(nullptr);
    EXPECT_EQ(platform::sdk::LocalAttributionService()->calls.front(), "Start sandbox info");
}

TEST_F(LaunchersTest, TheAnalyticsDependencyCheckEndsInALogLineOnTheMainThread) {
    struct Case {
        platform::sdk::DependencyStatus status;
        engine::LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {platform::sdk::DependencyStatus::Available, engine::LogLevel::Info,
         "App analytics: dependencies available"},
        {platform::sdk::DependencyStatus::UnavailableMissing, engine::LogLevel::Error,
         "App analytics: dependencies not available: UnavailableMissing"},
    };
    for (const Case& c : cases) {
        moxo::ResetOutsideServices();
        engine::Log::Clear();
        platform::sdk::LocalAnalytics()->dependencyStatus = c.status;
        moxo::AnalyticsLauncher launcher;
        // Progress is 1.0 even before Launch, so the dependency check cannot keep a pass open,
        // however long it takes.
        EXPECT_EQ(launcher.GetProgress(), 1.0f) << "done before the check returns";
        launcher.Launch(nullptr);
        launcher.Launch(nullptr);
        EXPECT_TRUE(moxo::AnalyticsLauncher::IsLaunched);
        // Waits for the worker thread to end, so the next check is not a matter of timing: the
        // result exists, but its log line waits for Pump.
        platform::sdk::LocalAnalytics()->JoinCheck();
        EXPECT_FALSE(engine::Log::Contains(c.line)) << "not written from the worker thread";
        platform::sdk::Pump();
        // Two Launch calls lead to one check and therefore one line, at the level that belongs to
        // the status.
        EXPECT_EQ(engine::Log::Count(c.level, c.line), 1u);
        EXPECT_EQ(platform::sdk::LocalAnalytics()->calls,
                  (std::vector<std::string>{"CheckDependencies"}));
    }
}

}  // namespace
