// The settings screen, the terms and the consent screen on the running game: labels in every
// language, the language switch and its stored name, the privacy button only for players under
// the consent rules, the cloud load alert, the terms' links and acceptance, and the consent
// choice kept in the store, shown again and handed to the outside services.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/consent.h"
#include "menus/settings/gdpr_controller.h"
#include "menus/settings/settings_controller.h"
#include "menus/settings/tos_controller.h"
#include "menus/subsystem.h"
#include "platform/sdk/sdk.h"
#include "platform/url_opener.h"
#include "services/moxo_controller.h"
#include "simulation/game_scene.h"
#include "support/game_test.h"

namespace {

using brisvel::Localization;
using brisvel::SecurePrefs;
using veved::GDPRController;
using veved::SettingsController;
using veved::Steps;
namespace scenes = veved::scenes;

class SettingsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The game's own home screen and level, over any stand-ins an earlier test registered.
        veved::menus::RegisterScenes();
        engine::SceneManager::Register(scenes::kGame,
                                       [](engine::Scene&) { veved::BuildGameScene(); });
    }
    // The opener goes first: a test's opener may hold references to that test's locals. Being
    // here, it is removed even when an assertion ends the test early.
    void TearDown() override {
        platform::Url::SetOpener(nullptr);
        GameTest::TearDown();
    }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Steps one frame before looking, so that a screen just loaded can start its uncover;
    // otherwise the loop could see no fade and stop too early. The 120-frame limit leaves room for
    // a cover and an uncover of about 20 frames each, and keeps a stuck fade from hanging the
    // test.
    static void Settle() {
        Frames(1);
        for (int i = 0; i < 120 && veved::PanelFade::IsFading(); ++i) Frames(1);
    }
    // The game at level 1 with settings opened from it, the fade over.
    static SettingsController* Open() {
        // A failed start is only recorded here, since ASSERT cannot be used in a function that
        // returns a value. Open gives null when the screen does not arrive within the limit, so
        // callers assert on the result.
        EXPECT_TRUE(harness::StartGame("main", 1));
        veved::AppController::Instance()->OpenSettings();
        // The screen comes in the cover's callback and uncovers when it starts.
        for (int i = 0; i < 120 && !engine::FindFirst<SettingsController>(); ++i) Frames(1);
        Settle();
        return engine::FindFirst<SettingsController>();
    }
    static std::string Caption(const std::string& path) {
        auto* go = harness::FindPath(path);
        auto* t = go ? go->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Builds the caption a switch should have: the upper-cased label, a colon and the on or off
    // text. The flag means off, so a muted state is passed as it is and an enabled state has to be
    // inverted. A negative language means the current one.
    static std::string Switch(const std::string& id, bool off, int language = -1) {
        const int l = language < 0 ? Localization::CurrentLanguage() : language;
        return Localization::ToUpper(Localization::GetText(id, l, nullptr)) + ": " +
               Localization::GetText(off ? "off" : "on", l, nullptr);
    }
};

TEST_F(SettingsTest, SwitchLabelsFollowTheStoredFlagsInEveryLanguage) {
    ASSERT_TRUE(Open());
    const std::vector<std::string> languages = Localization::Languages();
    ASSERT_EQ(languages.size(), 7u);
    // A text equal to its own id counts as missing.
    for (int l = 0; l < int(languages.size()); ++l) {
        // Every language has its own text for the sound label and the new switch.
        for (const char* id : {"音量", "music", "vibration", "like_us", "gdpr_sad_text"})
            EXPECT_NE(Localization::GetText(id, l, nullptr), id) << languages[size_t(l)];
    }
    // The starting state is read, not assumed, and the checks below compare against its opposite,
    // so the test holds whichever way the defaults are set.
    const bool muted = moxo::MoxoController::IsMuted();
    EXPECT_EQ(Caption("Rows/ButtonMusic"), Switch("music", muted));
    EXPECT_EQ(Caption("Rows/ButtonSFX"), Switch("音量", moxo::MoxoController::IsSFXMuted()));
    ASSERT_TRUE(harness::TapPath("Rows/ButtonMusic"));
    EXPECT_EQ(moxo::MoxoController::IsMuted(), !muted);
    // The store must agree with the live state, or the choice would be lost at the next start.
    EXPECT_EQ(SecurePrefs::GetBool("mute"), !muted);
    EXPECT_EQ(Caption("Rows/ButtonMusic"), Switch("music", !muted));
    ASSERT_TRUE(harness::TapPath("Rows/ButtonSFX"));
    EXPECT_EQ(Caption("Rows/ButtonSFX"), Switch("音量", moxo::MoxoController::IsSFXMuted()));
    const bool vibration = moxo::MoxoController::IsVibrationEnabled();
    ASSERT_TRUE(harness::TapPath("Rows/ButtonVibration"));
    EXPECT_EQ(moxo::MoxoController::IsVibrationEnabled(), !vibration);
    // The old value fits as the off flag: if vibration was on, the tap turned it off, so true here
    // asks for the off text.
    EXPECT_EQ(Caption("Rows/ButtonVibration"), Switch("vibration", vibration));
}

// One full lap of the table. With 7 languages and a start at index 5, the taps must give 6, 0, 1
// and so on, and the seventh returns to 5.
TEST_F(SettingsTest, TheLanguageSwitchCyclesTheTableInOrderAndStoresEachName) {
    ASSERT_TRUE(Open());
    const std::vector<std::string> languages = Localization::Languages();
    const int n = int(languages.size());
    const int first = Localization::CurrentLanguage();
    for (int k = 1; k <= n; ++k) {
        ASSERT_TRUE(harness::TapPath("Rows/ButtonLanguage"));
        const int expected = (first + k) % n;
        EXPECT_EQ(Localization::CurrentLanguage(), expected);
        // The store holds the language's name and not its index.
        EXPECT_EQ(SecurePrefs::GetString("language"), languages[size_t(expected)]);
        // The screen's texts change with it, the built labels and the localized ones.
        EXPECT_EQ(Caption("Rows/ButtonLanguage"),
                  Localization::GetText("language_name", expected, nullptr));
        // The expected language is passed explicitly, so this caption is checked against the table
        // entry and not against whatever the game thinks is current.
        EXPECT_EQ(Caption("Rows/ButtonMusic"),
                  Switch("music", moxo::MoxoController::IsMuted(), expected));
        EXPECT_EQ(Caption("Rows/ButtonRate"), Localization::GetText("rate_us", expected, nullptr));
    }
    EXPECT_EQ(Localization::CurrentLanguage(), first);
}

// Unknown geography is treated like Other: the button stays hidden unless the rules are known to
// apply.
TEST_F(SettingsTest, ThePrivacyButtonShowsOnlyUnderTheConsentRulesAndLogsAFlowError) {
    using platform::sdk::ConsentGeography;
    for (ConsentGeography geo :
         {ConsentGeography::Other, ConsentGeography::Unknown, ConsentGeography::Gdpr}) {
        SCOPED_TRACE(int(geo));
        harness::FreshRun();
        // Set before Open starts the game, so the start-up and the settings screen both see this
        // geography.
        platform::sdk::LocalMediation()->configuration.consentGeography = geo;
        auto* settings = Open();
        ASSERT_TRUE(settings);
        const bool applies = geo == ConsentGeography::Gdpr;
        EXPECT_EQ(settings->buttonPrivacy->activeSelf(), applies);
        if (!applies) continue;
        // The error is planted before the tap, so the flow that the button starts fails. The
        // failure must reach the log and leave the settings screen open.
        platform::sdk::LocalMediation()->consentFlowError =
            platform::sdk::AdError{7, "FLOW_FAILED", "The consent flow could not be shown."};
        ASSERT_TRUE(harness::TapPath("Rows/ButtonPrivacy"));
        platform::sdk::Pump();
        EXPECT_TRUE(engine::Log::Contains("The consent flow could not be shown."));
        EXPECT_TRUE(Steps().isLoaded(scenes::kSettings));
    }
}

TEST_F(SettingsTest, LoadAsksFirstWithLoadThenCancelAndCancelOnlyCloses) {
    ASSERT_TRUE(Open());
    // The save and load buttons sit in a panel that cannot be found until the cloud button is
    // tapped.
    EXPECT_FALSE(harness::FindPath("Rows/PanelSaveLoad"));
    ASSERT_TRUE(harness::TapPath("Rows/ButtonCloud"));
    ASSERT_TRUE(harness::TapPath("PanelSaveLoad/ButtonLoad"));
    Frames(1);
    auto* alert = engine::FindFirst<PopupAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textTitle->text, Localization::GetText("load"));
    EXPECT_EQ(alert->textMessage->text, Localization::GetText("load_progress_confirm"));
    // Also guards the two reads of the button texts below.
    ASSERT_EQ(alert->buttonIndex, 2);
    EXPECT_EQ(alert->buttonTexts[0]->text, Localization::GetText("load"));
    EXPECT_EQ(alert->buttonTexts[1]->text, Localization::GetText("cancel"));
    Frames(20);  // the box's punch is over
    // Object names count from 1 and the text array from 0, so Button2 is the one captioned by
    // buttonTexts[1], cancel.
    ASSERT_TRUE(harness::TapPath("Buttons/Button2"));
    Frames(1);
    EXPECT_FALSE(engine::FindFirst<PopupAlert>());

    // Load goes to the cloud, which has nothing saved here.
    ASSERT_TRUE(harness::TapPath("PanelSaveLoad/ButtonLoad"));
    Frames(20);
    ASSERT_TRUE(harness::TapPath("Buttons/Button1"));
    Frames(1);
    // Looked up again because the confirmation has been answered and the answer brings an alert of
    // its own; the old pointer must not be used.
    alert = engine::FindFirst<PopupAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textMessage->text, Localization::GetText("cloud_load_no_data"));
}

TEST_F(SettingsTest, TheBackKeyAndTheCloseButtonLeaveBehindTheFade) {
    // Both ways out must behave alike, so each gets a fresh run and the same checks.
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "back key" : "close button");
        harness::FreshRun();
        ASSERT_TRUE(Open());
        if (key) {
            engine::Input::InjectBack();
        } else {
            ASSERT_TRUE(harness::TapPath("Window/ButtonBack"));
        }
        // Two frames are far fewer than the 20 or so a cover takes, so the screen must still be
        // loaded. Unloading it at once would show the change to the player.
        Frames(2);
        EXPECT_TRUE(Steps().isLoaded(scenes::kSettings));  // still behind the cover
        Settle();
        EXPECT_FALSE(Steps().isLoaded(scenes::kSettings));
        EXPECT_FALSE(veved::PanelFade::IsFading());
        EXPECT_TRUE(Steps().isLoaded(scenes::kGame));
    }
}

TEST_F(SettingsTest, TheTermsOpenTheirLinksAndClosingAcceptsThem) {
    std::vector<std::string> opened;
    // Records the addresses in place of opening a browser, and reports success.
    platform::Url::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(Open());
    ASSERT_TRUE(harness::TapPath("Rows/ButtonTerms"));
    Frames(20);
    auto* text = harness::FindPath("TOS/Window/Text")->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(text);
    const auto links = text->LinkAreas();
    ASSERT_EQ(links.size(), 2u);
    for (const auto& link : links) {
        // The tap goes to the middle of the link's area on the screen, so the test covers the
        // text's own hit testing as well as the address. Press and release are a frame apart so
        // that the input is seen as two events.
        const engine::Vec2 at = link.screen.center();
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }
    // The order is that of the link areas, terms before privacy.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://veved.example/terms",
                                                "https://veved.example/privacy"}));
    // Following the links must not count as acceptance. Asking for the key, not its value, also
    // rules out a stored false.
    EXPECT_FALSE(SecurePrefs::HasKey("tos_accepted"));
    ASSERT_TRUE(harness::TapPath("TOS/Window/ButtonAccept"));
    Frames(1);
    EXPECT_TRUE(SecurePrefs::GetBool("tos_accepted"));
    EXPECT_FALSE(Steps().isLoaded(scenes::kTOS));
}

class ConsentTest : public SettingsTest {
protected:
    // Loads the screen directly, without the settings screen or the fade, and opens its switches,
    // since it shows no panel by itself. Returns null if the controller did not come up.
    static GDPRController* OpenConsent() {
        Steps().load(scenes::kGDPR);
        Frames(2);
        auto* c = GDPRController::Instance();
        if (c) c->ShowSettings();
        Frames(20);
        return c;
    }
    // A reference to the live record, which goes on growing; a test that wants a before and after
    // must copy the size first.
    static std::vector<std::string>& AdsCalls() { return platform::sdk::LocalMediation()->calls; }
    static std::vector<std::string>& AnalyticsCalls() {
        return platform::sdk::LocalAnalytics()->calls;
    }
    static int Count(const std::vector<std::string>& calls, const std::string& call) {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

// Follows one player through a refusal, a second visit and a change of mind, so each part depends
// on the switches as the part before left them.
TEST_F(ConsentTest, ARefusalIsStoredShownAgainAndTakesEffectNowAndAtTheNextStart) {
    ASSERT_TRUE(harness::StartGame("main", 1));
    auto* c = OpenConsent();
    ASSERT_TRUE(c);
    // Nothing is shown until asked, and nothing stored reads as consent.
    EXPECT_TRUE(c->toggleAnalytics->IsOn());
    EXPECT_TRUE(c->toggleAds->IsOn());
    EXPECT_TRUE(c->panelSettings->activeSelf());
    EXPECT_FALSE(c->panelIntro->activeSelf());

    ASSERT_TRUE(harness::TapPath("Ads/Switch"));
    // The switch stores the choice and tells the ad service as it flips, before the accept button
    // is tapped.
    EXPECT_FALSE(SecurePrefs::GetBool(veved::consent::PrefsAds));
    EXPECT_EQ(platform::sdk::LocalMediation()->hasUserConsent, false);
    // Only the analytics switch on: the refusal panel, and the screen stays.
    ASSERT_TRUE(harness::TapPath("PanelSettings/ButtonAccept"));
    EXPECT_TRUE(c->panelSad->activeSelf());
    EXPECT_FALSE(c->panelSettings->activeSelf());
    Frames(20);
    ASSERT_TRUE(harness::TapPath("PanelSad/ButtonUnderstand"));
    Frames(1);
    EXPECT_FALSE(Steps().isLoaded(scenes::kGDPR));

    // Opened again, the switches show the stored choice and tell no service anything.
    ASSERT_TRUE(harness::TapPath("PanelGame/ButtonRetry"));  // the level plays on beneath
    // Counted after the retry tap, so that calls made by that tap are left out of the comparison.
    const size_t adsBefore = AdsCalls().size();
    const size_t analyticsBefore = AnalyticsCalls().size();
    c = OpenConsent();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->toggleAds->IsOn());
    EXPECT_TRUE(c->toggleAnalytics->IsOn());
    EXPECT_FALSE(c->toggleAds->knobOn->gameObject()->activeSelf());
    EXPECT_TRUE(c->toggleAds->knobOff->gameObject()->activeSelf());
    // Setting the switches from the store must not act like a player's tap, or every visit would
    // send the choice to the services again.
    EXPECT_EQ(AdsCalls().size(), adsBefore);
    EXPECT_EQ(AnalyticsCalls().size(), analyticsBefore);

    // Refusing analytics stops its collection at once.
    ASSERT_TRUE(harness::TapPath("Analytics/Switch"));
    EXPECT_FALSE(SecurePrefs::GetBool(veved::consent::PrefsAnalytics));
    // The event is sent through the ordinary interface and must leave no trace in the record.
    platform::sdk::Analytics().LogEvent("after_refusal", {});
    EXPECT_EQ(Count(AnalyticsCalls(), "LogEvent after_refusal"), 0);

    // Both switches on again: accepting closes the screen.
    ASSERT_TRUE(harness::TapPath("Analytics/Switch"));
    ASSERT_TRUE(harness::TapPath("Ads/Switch"));
    EXPECT_EQ(platform::sdk::LocalMediation()->hasUserConsent, true);
    // The same button led to the refusal panel earlier; with both switches on it closes the screen
    // instead.
    ASSERT_TRUE(harness::TapPath("PanelSettings/ButtonAccept"));
    Frames(1);
    EXPECT_FALSE(Steps().isLoaded(scenes::kGDPR));
}

TEST_F(ConsentTest, TheStoredChoiceReachesTheServicesAtStartAndAcceptAllGivesBoth) {
    // Stored before the game starts, since this test is about the start-up reading the choice with
    // no consent screen opened.
    SecurePrefs::SetBool(veved::consent::PrefsAds, false);
    SecurePrefs::SetBool(veved::consent::PrefsAnalytics, false);
    ASSERT_TRUE(harness::StartGame("main", 1));
    EXPECT_EQ(platform::sdk::LocalMediation()->hasUserConsent, false);
    EXPECT_FALSE(platform::sdk::LocalAnalytics()->collectionEnabled);
    // What the start-up sent before the choice was applied is all it collected.
    const size_t collected = platform::sdk::LocalAnalytics()->events.size();
    platform::sdk::Analytics().LogEvent("refused", {});
    EXPECT_EQ(platform::sdk::LocalAnalytics()->events.size(), collected);

    // Loaded by hand here because OpenConsent would go straight to the switches, and the
    // accept-all button is on the intro panel.
    Steps().load(scenes::kGDPR);
    Frames(2);
    auto* c = GDPRController::Instance();
    ASSERT_TRUE(c);
    c->ShowIntro();
    EXPECT_TRUE(c->panelIntro->activeSelf());
    Frames(20);
    ASSERT_TRUE(harness::TapPath("PanelIntro/ButtonAcceptAll"));
    Frames(1);
    EXPECT_FALSE(Steps().isLoaded(scenes::kGDPR));
    // Accept all has to overwrite both stored refusals and also reach the running services, so the
    // store and the live state are checked separately.
    EXPECT_TRUE(SecurePrefs::GetBool(veved::consent::PrefsAds));
    EXPECT_TRUE(SecurePrefs::GetBool(veved::consent::PrefsAnalytics));
    EXPECT_EQ(platform::sdk::LocalMediation()->hasUserConsent, true);
    EXPECT_TRUE(platform::sdk::LocalAnalytics()->collectionEnabled);
}

}  // namespace
