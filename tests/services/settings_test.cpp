// The player's settings and the small services every screen uses, on the real level screen:
// the toggles, the input blocker's calls that do not nest, ButtonEx's sound and event, haptic
// ticks spaced and gated by "vibration", and the device measures.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/audio_manager.h"
#include "harness/ui_driver.h"
#include "menus/panel_fade.h"
#include "platform/sdk/sdk.h"
#include "services/button_ex.h"
#include "services/haptic_manager.h"
#include "services_fixture.h"

namespace services_test {
namespace {

// Starts level 1 of "main" through the harness, then flips settings, taps the retry button by its
// path and asks for haptics, reading the outcome from the stored preferences, the audio manager
// and the local haptics service. A running PanelFade is the sign that the retry button's own
// action ran. The device measures need no running game, so their test stands outside the fixture.
class SettingsTest : public ServicesTest {
protected:
    MoxoController* Playing() {
        // EXPECT, because a fatal ASSERT can only be used in a function returning void; callers
        // check the returned pointer themselves.
        EXPECT_TRUE(harness::StartGame("main", 1));
        return MoxoController::Instance();
    }
    static engine::AudioSource* Effects() {
        return brisvel::AudioManager::Instance()->sfxAudioSource.Get();
    }
};

TEST_F(SettingsTest, TogglesFlipTheStoredSettingAndTheSoundWithIt) {
    ASSERT_TRUE(Playing());
    struct Row {
        const char* key;
        void (*toggle)();
        bool (*read)();
        bool (*audible)();  // none for vibration, which only the haptics read
    };
    const Row rows[] = {
        {"mute", MoxoController::ToggleMuteMusic, MoxoController::IsMuted,
         [] { return brisvel::AudioManager::Instance()->IsMusicMuted(); }},
        {"mute_sfx", MoxoController::ToggleMuteSFX, MoxoController::IsSFXMuted,
         [] { return brisvel::AudioManager::Instance()->IsSFXMuted(); }},
        {"vibration", MoxoController::ToggleVibration, MoxoController::IsVibrationEnabled, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const bool first = r.read();
        // Toggles twice, so a row holds whatever the setting's first value is and leaves it as
        // found: from false it expects true, then false, stored as "True" and "False".
        for (bool expected : {!first, first}) {
            r.toggle();
            EXPECT_EQ(r.read(), expected);
            EXPECT_EQ(SecurePrefs::GetString(r.key), expected ? "True" : "False");
            if (r.audible) {
                EXPECT_EQ(r.audible(), expected);
            }
        }
    }
}

TEST_F(SettingsTest, OneEnableUndoesAnyNumberOfDisablesAndTheBlockerTakesTaps) {
    ASSERT_TRUE(Playing());
    // Two disables and a single enable: a nesting counter would still stand at one after
    // EnableInput and keep the input blocked.
    MoxoController::DisableInput();
    MoxoController::DisableInput();
    EXPECT_FALSE(MoxoController::IsInputEnabled());
    // The blocker lies over the level screen: the retry button never hears the tap.
    ASSERT_TRUE(harness::TapPath("PanelGame/ButtonRetry"));
    // TapPath succeeds even when the tap is blocked, so only the absence of a fade shows that the
    // button was not reached.
    EXPECT_FALSE(veved::PanelFade::IsFading());
    MoxoController::EnableInput();
    EXPECT_TRUE(MoxoController::IsInputEnabled());
    ASSERT_TRUE(harness::TapPath("PanelGame/ButtonRetry"));
    EXPECT_TRUE(veved::PanelFade::IsFading());
}

TEST_F(SettingsTest, AnInteractableButtonExClicksAndReportsAndAnOtherIsSilent) {
    auto* services = Playing();
    ASSERT_TRUE(services);
    std::vector<engine::GameObject*> clicked;
    services->onButtonExClicked.Add([&clicked](engine::GameObject* b) { clicked.push_back(b); });
    engine::GameObject* retry = harness::FindPath("PanelGame/ButtonRetry");
    ASSERT_TRUE(retry);
    auto* button = retry->GetComponent<moxo::ButtonEx>();
    ASSERT_TRUE(button) << "the kit makes every button a ButtonEx";
    // Counted from here, since starting the level may already have played effects.
    const int sounds = Effects()->oneShotCount();

    button->interactable = false;
    ASSERT_TRUE(harness::TapPath("PanelGame/ButtonRetry"));
    EXPECT_EQ(Effects()->oneShotCount(), sounds) << "no sound";
    EXPECT_TRUE(clicked.empty()) << "no event";
    EXPECT_FALSE(veved::PanelFade::IsFading()) << "no click action";

    button->interactable = true;
    ASSERT_TRUE(harness::TapPath("PanelGame/ButtonRetry"));
    EXPECT_EQ(Effects()->oneShotCount(), sounds + 1);
    EXPECT_EQ(Effects()->lastOneShot(), services->soundClick);
    // The list holds exactly one entry, so the earlier tap on the disabled button added nothing
    // and this one reported once.
    EXPECT_EQ(clicked, (std::vector<engine::GameObject*>{retry}));
    EXPECT_TRUE(veved::PanelFade::IsFading()) << "then the button's own action";
}

TEST_F(SettingsTest, HapticTicksAreSpacedByAtLeastFiftyMillisecondsAndOffWithVibrationOff) {
    auto* services = Playing();
    ASSERT_TRUE(services);
    auto* haptics = platform::sdk::LocalHapticsService();
    ASSERT_TRUE(haptics);
    struct Step {
        int framesBefore;  // of 1/60 s
        float power;
        // A running total, so a dropped request repeats the previous row's number.
        int ticks;  // performed so far
    };
    const Step steps[] = {
        {0, 2, 1},    {0, 2, 1},   // the same frame: dropped
        {1, 2, 1},                 // 17 ms later: dropped, not delayed
        {1, 3, 1},                 // 33 ms
        {2, 2, 2},                 // 67 ms
        {4, 0, 2},    {0, -1, 2},  // no power, no tick
        {0, 0.1f, 3},
    };
    // The gap is measured from the last tick performed, not from the last request. The requests at
    // 17 and 33 ms are dropped, and the one two frames later passes at 67 ms; had the dropped ones
    // restarted the wait, it would be only 33 ms old. Likewise the two requests without power do
    // not delay the 0.1 that follows in the same frame.
    for (const Step& s : steps) {
        Frames(s.framesBefore);
        services->TriggerTaptic(s.power);
        EXPECT_EQ(haptics->feedbackCount, s.ticks);
    }
    // Comes in the same frame as the last tick and still counts: the spacing does not hold back
    // Vibrate.
    services->Vibrate();
    EXPECT_EQ(haptics->vibrateCount, 1);

    MoxoController::ToggleVibration();
    // Ten frames are about 167 ms, well past the spacing, so only the setting can be what stops
    // the tick.
    Frames(10);
    services->TriggerTaptic(2);
    services->Vibrate();
    EXPECT_EQ(haptics->feedbackCount, 3);
    EXPECT_EQ(haptics->vibrateCount, 1);
}

TEST(DeviceMeasures, TabletsFromSevenInchesAndTheAndroidLevelFromTheSystemDescription) {
    // The size is the diagonal in pixels over the dots per inch: 690 / 100 = 6.9 is below the
    // limit, 700 / 100 = 7 is just on it, and 300 by 400 gives 500 / 100 = 5.
    EXPECT_FALSE(MoxoController::IsTablet(MoxoController::ScreenSizeInInches(690, 0, 100)));
    EXPECT_TRUE(MoxoController::IsTablet(MoxoController::ScreenSizeInInches(700, 0, 100)));
    EXPECT_FLOAT_EQ(MoxoController::ScreenSizeInInches(300, 400, 100), 5);
    // A round trip, so it holds whatever density the screen reports.
    EXPECT_FLOAT_EQ(MoxoController::PxToDp(MoxoController::DpToPx(48)), 48);
    const std::pair<const char*, int> rows[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002)", 29},
        {"Android OS 14 / API-34", 34},
        {"Linux", 0},
        {"API-", 0},
        {"API-2x9", 0},
        {"API-123456", 123},
    };
    // The level is the number after "API-", and 0 when there is none. "2x9" gives 0 rather than 2,
    // so a number broken by a letter is refused whole, while "123456" is cut to its first three
    // digits.
    for (const auto& [text, level] : rows) {
        EXPECT_EQ(MoxoController::AndroidAPILevel(text), level) << text;
    }
    EXPECT_EQ(MoxoController::GetAndroidAPILevel(), 0) << "a desktop";
}

}  // namespace
}  // namespace services_test
