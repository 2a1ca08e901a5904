// The outside-service registry and the stand-ins' own promises: replacing a service, answers
// that arrive later, the rate dialog's store page, and a queue that cannot hang a frame.
#include "platform/sdk/sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/url_opener.h"

namespace {

using namespace platform::sdk;

// Drives the service registry from the caller's side: a call or Post queues an answer, Pending
// counts what waits, and Pump delivers it, after which a test reads the counters or lists its
// callbacks filled. The registry, the log and the URL opener are shared by the whole process, so
// each test starts from the local services, a cleared log and an opener that records addresses.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseLocal();
        engine::Log::Clear();
        platform::Url::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken out before the fixture is destroyed.
        platform::Url::SetOpener({});
        UseLocal();
    }
    std::vector<std::string> opened;
};

TEST_F(SdkTest, ASetServiceReplacesTheStandInAndAnswersStillPendingForTheOldOneAreSafe) {
    auto* old = LocalMediation();
    ASSERT_NE(old, nullptr);
    int ready = 0;
    old->onSdkInitialized.Add([&](const MediationConfiguration&) { ++ready; });
    old->Initialize();
    // Initialize has only queued its answer; the callback has not run yet.
    EXPECT_EQ(Pending(), 1u);

    class Other : public LocalAdsMediation {};
    Set(std::make_unique<Other>());
    // The old pointer is still compared and its answer still delivered after Set, so replacing a
    // service must not destroy it at once.
    EXPECT_NE(LocalMediation(), old);
    Pump();  // the old service's answer arrives at a service that is still alive
    EXPECT_EQ(ready, 1);

    UseLocal();
    EXPECT_EQ(Pending(), 0u);
    EXPECT_FALSE(Mediation().IsInitialized());
}

TEST_F(SdkTest, AShowWithNothingLoadedFailsToDisplay) {
    auto* m = LocalMediation();
    std::vector<std::string> seen;
    m->onRewardedAdDisplayFailed.Add(
        [&](const std::string&, const AdError& e, const AdInfo&) { seen.push_back(e.codeName); });
    m->onRewardedAdHidden.Add([&](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
    m->ShowRewardedAd("unit", "place");
    EXPECT_TRUE(seen.empty()) << "answers never come inside the call";
    Pump();
    // Comparing the whole list also proves that the failure came once and that no "hidden"
    // followed it.
    EXPECT_EQ(seen, (std::vector<std::string>{"AD_NOT_READY"}));
}

TEST_F(SdkTest, TheRateDialogOpensTheStorePageOverHttpsOnlyWhenTheChoiceIsRate) {
    struct Case {
        LocalRateDialog::Choice choice;
        std::string id;
        std::string opened;  // empty: nothing opened
        std::string ran;
    };
    // The id goes into the query escaped, so "a b&c" becomes "a%20b%26c" and its & cannot start
    // another parameter; an id that is already an https address is opened unchanged.
    const Case cases[] = {
        {LocalRateDialog::Choice::Rate, "com.veved.game",
         "https://store.veved.example/store/apps/details?id=com.veved.game", "rate"},
        {LocalRateDialog::Choice::Rate, "a b&c",
         "https://store.veved.example/store/apps/details?id=a%20b%26c", "rate"},
        {LocalRateDialog::Choice::Rate, "https://example.org/app", "https://example.org/app",
         "rate"},
        {LocalRateDialog::Choice::Decline, "com.veved.game", "", "decline"},
        {LocalRateDialog::Choice::Remind, "com.veved.game", "", "remind"},
        {LocalRateDialog::Choice::Dismiss, "com.veved.game", "", "dismiss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        opened.clear();
        std::string ran;
        LocalRating()->choice = c.choice;
        Rating().Show({c.id, "Rate us", "Enjoying it?", "Rate", "No", "Later",
                       [&] { ran = "rate"; }, [&] { ran = "decline"; }, [&] { ran = "remind"; },
                       [&] { ran = "dismiss"; }});
        Pump();
        EXPECT_EQ(ran, c.ran);
        // An empty expectation means no call to the opener at all, not a call with an empty
        // address.
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.opened});
    }
}

TEST_F(SdkTest, AnswersThatKeepPostingCannotHoldUpAFrame) {
    std::function<void()> again;
    int runs = 0;
    // Declared before it is assigned so that the lambda can post itself; every run queues one
    // more.
    again = [&] {
        ++runs;
        Post(again);
    };
    Post(again);
    Pump();
    // One Pump stops after 10000 answers and logs a warning instead of looping forever.
    EXPECT_EQ(runs, 10000);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "more than 10000 answers"));
    // The last run posted once more, and that answer refers to the locals. The reset comes while
    // they still exist; TearDown would be too late.
    UseLocal();
}

TEST_F(SdkTest, AnAnswerThatThrowsBecomesAnErrorLineAndTheRestStillRun) {
    int after = 0;
    // The throwing answer is queued first, so the second one runs only if Pump carries on past the
    // exception.
    Post([] { throw std::runtime_error("the service broke"); });
    Post([&] { ++after; });
    Pump();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "the service broke"));
}

TEST_F(SdkTest, HapticsDoNothingOnADesktopButAreCounted) {
    auto* h = LocalHapticsService();
    EXPECT_FALSE(HapticsService().PerformHapticFeedback(HapticsService().HapticFeedbackKey()));
    HapticsService().Vibrate();
    // The request returned false, yet it is counted: the count records calls, not felt feedback.
    EXPECT_EQ(h->feedbackCount, 1);
    EXPECT_EQ(h->vibrateCount, 1);
}

}  // namespace
