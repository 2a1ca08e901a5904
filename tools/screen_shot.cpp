// Starts the game headless in a window of any size and saves its last frame as PNG, optionally
// with the message box, the main level screen's result panel, a rewarded advert's placeholder,
// or the settings, terms or consent screen over it, so a layout can be looked at in every window
// shape. --show coins pays 100 coins from the middle of the screen into the coin counter and
// writes the flight as a series, FILE-NN.png
// every 8 frames from the payment on, before the last frame in FILE.png. --show wheel spins the
// prize wheel and writes a series every 40 frames until its buttons show; --show daily claims a
// gift step of the daily reward and writes the box growing, spinning open and the new look;
// --show chest opens the chest with three keys (its page, the lid lifting, the prize) and
// --show race shows the race's progress panel and then a second place's win panel; --show
// capsule opens the capsule machine, draws and writes the shake, the ball's drop and the coins'
// flight as a series; --show shop, --show member and --show subscription open the shop at its
// coins page or its member page and the daily bonus:
//   screen_shot [--size 540x960] [--frames 120] [--level N]
//               [--show game|alert|result|advert|coins|devpanel|settings|terms|consent|
//                       cosmetics|won|rating|thirdstar|bottle|levels|chapter|wheel|daily|overlay|home|
//                       chest|race|capsule|shop|member|subscription|boss|roulette|challenges|
//                       dontdrop|turnon|bonus|valentine|easter|flip|winter|precise|
//                       mooncake]
//               [--out FILE.png]
// --show dontdrop and --show turnon play a challenge level a little way (after --frames 900);
// --show valentine and --show easter play Valentine level 3 and Easter level 5 with the hint
// drawn as the stroke.
// --show flip opens the flipping-glass level and shoots its glass in the air after a swipe.
// --show bonus drags the pieces of bonus level 14 into place, the last one held half way.
// --show precise presses and holds on the first Precise stage: its glass mid-pour.
// --show winter plays Winter event level 3 with its hint drawn as the stroke.
// --show mooncake plays Mooncake day 2 in the event's look with its hint drawn as the stroke.
// --show popup_valentine (popup_easter, popup_mooncake, popup_winter) opens that event's popup
// three days in, the last an hour ago; popup_valentine_levels and the like its level select,
// popup_valentine_fresh and the like the popup before the first day, popup_valentine_done and
// the like after the last.
// --show home_events is the home screen with every event opened by the live-operations file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "app/boot.h"
#include "app/event_windows_opening.h"
#include "economy/capsule_machine/gacha_ball_controller.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/daily_reward/daily_reward_controller.h"
#include "economy/game_clock.h"
#include "economy/keys/unlock_chest_controller.h"
#include "economy/prize_wheel/gacha_controller.h"
#include "economy/race/race_controller.h"
#include "economy/shop/shop_controller.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "events/events.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/challenges/challenges_controller.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_daily_challenge_controller.h"
#include "menus/events/event_popup_scenes.h"
#include "menus/level_select/levels_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_debug.h"
#include "menus/scene_names.h"
#include "menus/settings/gdpr_controller.h"
#include "menus/widgets/tab_group.h"
#include "modes/flows/bonus_flow.h"
#include "modes/flows/dont_drop_flow.h"
#include "modes/flows/flip_flow.h"
#include "modes/flows/precise_flow.h"
#include "modes/views/boss_flow_view.h"
#include "modes/views/fill_bonus_bottle.h"
#include "modes/views/flip_flow_view.h"
#include "modes/views/main_flow_view.h"
#include "services/adverts/advert_placeholder.h"
#include "services/tracker_clock.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/level_controller.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: screen_shot [--size WIDTHxHEIGHT] [--frames N] [--level N] "
        "[--show game|alert|result|advert|coins|devpanel|settings|terms|consent|cosmetics|won|"
        "rating|thirdstar|bottle|levels|chapter|wheel|daily|overlay|home|capsule|shop|"
        "member|subscription|boss|roulette|challenges|dontdrop|turnon|bonus|valentine|easter|"
        "winter|mooncake|"
        "precise|"
        "home_events|popup_valentine|popup_easter|popup_mooncake|popup_winter (each also with "
        "_levels, _fresh or _done)] "
        "[--out FILE.png]\n");
    return 2;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != 'x') return false;
    const char* rest = end + 1;
    long b = std::strtol(rest, &end, 10);
    if (end == rest || *end) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = int(a);
    h = int(b);
    return true;
}

// The level won with three stars on a replay (no bottle), its result sequence run through.
void ShowWon() {
    auto* app = veved::AppController::Instance();
    auto* view = engine::FindFirst<veved::flows::MainFlowView>();
    if (!app || !view) return;
    const int64_t level = veved::AppController::CurrentLevel();
    app->CompleteLevel(level, 3, 1);
    if (auto* dc = veved::DrawController::Instance()) dc->inkUsed = 0;
    view->OnCompleted();
}

// The fill-bonus bottle half full, caught while this level's drops pour in.
void ShowBottle() {
    auto* view = engine::FindFirst<veved::flows::MainFlowView>();
    if (!view) return;
    brisvel::SecurePrefs::SetInt(veved::fill_bonus::kPrefsFill, 50);
    view->StartRoutine(
        veved::flows::RunFillBonusBottle(*view, veved::AppController::CurrentLevel()));
}

void ShowResult() {
    for (auto* view : engine::FindAll<veved::flows::MainFlowView>()) {
        if (auto* p = view->panelGame.Get()) p->SetActive(false);
        if (auto* p = view->panelResult.Get()) p->SetActive(true);
        for (size_t i = 0; i < view->resultStars.size(); ++i)
            if (auto* s = view->resultStars[i].Get()) s->gameObject()->SetActive(i < 2);
    }
}

// The series of a coin payment flying into the counter; false when a picture failed.
bool ShootCoins(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    auto* fx = veved::CurrencyEffectController::Instance();
    if (!app || !veved::PanelCoins::Instance()) {
        std::fprintf(stderr, "screen_shot: no coin counter on the screen to pay into\n");
        return false;
    }
    constexpr int kCoins = 100, kStep = 8, kShots = 10;
    app->AddCoins(kCoins, "screen_shot");
    const engine::Vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    fx->SpawnCoins(kCoins, middle, veved::PanelCoins::Instance());
    const std::string stem = out.size() > 4 ? out.substr(0, out.size() - 4) : out;
    bool ok = true;
    options.frames = kStep;
    for (int shot = 1; shot <= kShots && rc == 0; ++shot) {
        engine::Engine::SetPaused(false);
        rc = engine::Application::Run(options);
        char name[16];
        std::snprintf(name, sizeof name, "-%02d.png", shot);
        ok = engine::Screenshot::WriteKept(stem + name) && ok;
    }
    options.frames = 40;
    return ok;
}

// Runs frames and writes FILE-NN.png after each of the steps; false when a picture failed.
bool ShootSeries(engine::Application::Options& options, const std::string& out, int& rc,
                 std::initializer_list<int> steps, int& shot) {
    const std::string stem = out.size() > 4 ? out.substr(0, out.size() - 4) : out;
    bool ok = true;
    for (int frames : steps) {
        if (rc != 0) break;
        ++shot;
        options.frames = frames;
        engine::Engine::SetPaused(false);
        rc = engine::Application::Run(options);
        char name[16];
        std::snprintf(name, sizeof name, "-%02d.png", shot);
        ok = engine::Screenshot::WriteKept(stem + name) && ok;
    }
    options.frames = 40;
    return ok;
}

// The prize wheel spun from its opening until its buttons show.
bool ShootWheel(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    if (!app) return false;
    app->NewGacha();
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {20}, shot);
    auto* wheel = engine::FindFirst<veved::GachaController>();
    if (!wheel) {
        std::fprintf(stderr, "screen_shot: the prize wheel did not open\n");
        return false;
    }
    wheel->Spin();
    ok =
        ShootSeries(options, out, rc, {40, 40, 60, 60, 60, 60, 60, 60, 60, 40, 60, 60}, shot) && ok;
    return ok;
}

// A gift step of the daily reward claimed, its box grown, opened and its new look shown.
bool ShootDaily(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    if (!app) return false;
    app->subscriptionInfoState = veved::AppController::SubscriptionInfoState::Ready;
    app->subscriptionInfoData = {5, 5 * 3600 + 42};
    app->updateSubscriptionLastUpdated = moxo::TrackerClock::Now();
    brisvel::SecurePrefs::SetInt(veved::DailyRewardController::PrefsIndex, 1);
    brisvel::SecurePrefs::SetLong(veved::DailyRewardController::PrefsDay, 1);
    veved::Steps().load(veved::scenes::kDailyReward);
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {30}, shot);
    auto* daily = veved::DailyRewardController::Instance();
    if (!daily) {
        std::fprintf(stderr, "screen_shot: the daily reward did not open\n");
        return false;
    }
    daily->Claim();
    ok = ShootSeries(options, out, rc, {20, 40}, shot) && ok;
    daily->ClaimGift();
    ok = ShootSeries(options, out, rc, {10, 10, 15, 30}, shot) && ok;
    return ok;
}

// The chest with three keys: its page, the lid lifting, and the prize.
bool ShootChest(engine::Application::Options& options, const std::string& out, int& rc) {
    brisvel::SecurePrefs::SetInt(veved::AppController::NewMenuCollectedKeys, 3);
    veved::UnlockChestController::pickCandidate = [](size_t) { return size_t(0); };
    veved::Steps().load(veved::scenes::kUnlockChest);
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {100}, shot);
    auto* chest = veved::UnlockChestController::Instance();
    if (!chest) {
        std::fprintf(stderr, "screen_shot: the chest did not open\n");
        return false;
    }
    chest->ClaimChest();
    return ShootSeries(options, out, rc, {25, 70}, shot) && ok;
}

// The race's progress panel 20 minutes into a race, the player 6 levels in; then its result.
bool ShootRace(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* race = veved::RaceController::Instance();
    if (!race) return false;
    race->SetupRace();
    brisvel::SecurePrefs::SetLong(veved::RaceController::PrefsRaceStartTimestamp,
                                  veved::GameClock::TickSecondsNow() - 20 * 60);
    race->data->playerLevels[0] = 6;
    race->ShowPanelProgress();
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {60}, shot);
    race->ClosePanelProgress();
    brisvel::SecurePrefs::SetInt(veved::RaceController::PrefsRaceResult, 2);
    race->ShowPanelResultImmediately(false);
    return ShootSeries(options, out, rc, {120}, shot) && ok;
}

// The capsule machine dropped in, then a draw: the shake, the ball rolling out and landing,
// the coins flying to the counter and the offer.
bool ShootCapsule(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    if (!app) return false;
    app->NewGachaBall();
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {12, 48}, shot);
    auto* capsule = veved::GachaBallController::Instance();
    if (!capsule) {
        std::fprintf(stderr, "screen_shot: the capsule machine did not open\n");
        return false;
    }
    capsule->GetGacha();
    return ShootSeries(options, out, rc, {24, 48, 20, 30, 30, 12, 90, 60}, shot) && ok;
}

// The shop opened at its member page.
void ShowMemberPage() {
    veved::ShopController::currentTabIndex = veved::ShopController::kMemberTab;
    veved::AppController::Instance()->OpenShop();
}

// The daily bonus with two days of coins waiting and the hints claimed, 5 h 42 min before the
// next server day.
void ShowSubscription() {
    auto* app = veved::AppController::Instance();
    if (!app) return;
    app->subscriptionInfoState = veved::AppController::SubscriptionInfoState::Ready;
    app->subscriptionInfoData = {5, 5 * 3600 + 42 * 60};
    app->updateSubscriptionLastUpdated = moxo::TrackerClock::Now();
    brisvel::SecurePrefs::SetInt(veved::AppController::PrefsSubscriptionRewardCoins, 300);
    brisvel::SecurePrefs::SetInt(veved::AppController::PrefsSubscriptionRewardHints, 0);
    veved::Steps().load(veved::scenes::kSubscription);
}

// The overlay home screen over level 1 of a player who has opened every step of its ladder.
void ShowOverlay() {
    auto* home = veved::MainController::Instance();
    auto* overlay = home ? home->newMenu.Get() : nullptr;
    if (!overlay) return;
    for (int n = 1; n <= 7; ++n)
        brisvel::SecurePrefs::SetInt(
            veved::AppController::GetLevelPrefsKey("main", std::to_string(n)), 3);
    brisvel::SecurePrefs::SetBool(veved::AppController::PrefsRate, true);
    brisvel::RemoteVars::ForceSet("HomeScreen", int32_t(1));
    overlay->SetActive(true);
    home->LoadGame();  // behind the overlay, which the level screen now makes room for
}

// The consent screen at its settings panel, the one with both switches.
// A returning player's start: level 1 already won, so the bar ends on the home screen.
void ShowHome() {
    brisvel::SecurePrefs::SetInt(veved::AppController::GetLevelPrefsKey("main", "1"), 3);
}

// --show popup_valentine, popup_easter, popup_mooncake or popup_winter: that event's popup
// after three days, the last an hour ago (Mooncake with some stamps); a "_levels" ending opens
// its level select, a "_fresh" one shows it before the first day, a "_done" one after the last.
const char* EventPopupScene(const std::string& show) {
    std::string name = show.substr(0, show.rfind("_levels"));
    name = name.substr(0, name.rfind("_fresh"));
    name = name.substr(0, name.rfind("_done"));
    for (const auto& p : veved::event_popup::Popups()) {
        std::string id = std::string("popup_") + (p.sceneName + 5);  // after "Event"
        for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (name == id) return p.sceneName;
    }
    return nullptr;
}

void ShowEventPopup(const std::string& show) {
    const char* scene = EventPopupScene(show);
    const veved::event_popup::PopupSettings* settings = nullptr;
    for (const auto& p : veved::event_popup::Popups())
        if (p.sceneName == scene) settings = &p;
    if (!settings) return;
    const auto& event = veved::Events::GetEvent(settings->eventId);
    const bool fresh = show.find("_fresh") != std::string::npos;
    const bool done = show.find("_done") != std::string::npos;
    event.SetProgress("level", fresh ? 0 : done ? float(settings->levelCount) : 3, true);
    // Winter waits for nothing, and a fresh event has no day done to wait after.
    const bool waits = settings->dailyWait && !fresh && !done;
    event.SetProgressLong("timestamp", waits ? veved::GameClock::TickSecondsNow() - 3600 : 0,
                          false);
    const int64_t stars[] = {3, 2, 3};
    for (int day = 1; day <= 3 && settings->starsPerDay > 0 && !fresh; ++day)
        event.SetProgressLong("level_" + std::to_string(day), stars[day - 1], false);
    if (settings->starsPerDay > 0 && !fresh) event.SetProgress("stamp", 8, false);
    veved::Steps().load(scene);
    if (show.size() > 7 && show.compare(show.size() - 7, 7, "_levels") == 0)
        if (auto* popup = veved::EventChallengeController::Instance())
            if (auto* daily =
                    popup->gameObject()->GetComponent<veved::EventDailyChallengeController>())
                daily->ShowLevelSelect();
}

// The shot's short runs may end before the remote values are taken in, so the opening is
// applied here from the file already read, and the banners asked again.
void ShowHomeEvents() {
    ShowHome();
    veved::event_windows::ApplyLiveOpsOpening();
    if (auto* home = veved::MainController::Instance()) home->UpdatePromoVisibility();
}

void ShowConsent() {
    veved::Steps().load(veved::scenes::kGDPR);
    if (auto* consent = veved::GDPRController::Instance()) consent->ShowSettings();
}

// The level select opened at its first chapter, four of its levels solved.
void ShowChapter(engine::Application::Options& options, int& rc) {
    auto* app = veved::AppController::Instance();
    auto* home = veved::MainController::Instance();
    if (!app || !home) return;
    const int32_t stars[] = {3, 2, 3, 1};
    for (int i = 0; i < 4; ++i) app->CompleteLevel(i + 1, stars[i], 30);
    home->ChooseLevels();
    options.frames = 90;
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    for (auto* levels : engine::FindAll<veved::LevelsController>()) levels->Item_onClick(1);
}

// A boss level from the main result's offer: a main level won (5 offers boss 1), its result,
// the offer after the next button, then the boss level playing with its hearts.
bool ShootBoss(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    auto* view = engine::FindFirst<veved::flows::MainFlowView>();
    if (!app || !view) return false;
    brisvel::RemoteVars::ForceSet("fillBonus", std::string("0"));  // straight to the result
    if (auto* dc = veved::DrawController::Instance()) dc->inkUsed = 0;
    view->OnCompleted();
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {420}, shot);
    view = engine::FindFirst<veved::flows::MainFlowView>();
    if (!view || !view->showBossLevel) {
        std::fprintf(stderr, "screen_shot: main level %lld offers no boss\n",
                     static_cast<long long>(veved::AppController::CurrentLevel()));
        return false;
    }
    view->NextLevel();  // the next button opens the offer
    ok = ShootSeries(options, out, rc, {100}, shot) && ok;
    view->PlayBossLevel();
    return ShootSeries(options, out, rc, {150}, shot) && ok;
}

// A won boss level's result with its roulette running.
void ShowRoulette(engine::Application::Options& options, int& rc) {
    auto* home = veved::MainController::Instance();
    if (!home) return;
    veved::flows::BossFlowView::ResetLives();
    home->ReloadGameScene("boss", 1);
    options.frames = 120;
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    if (auto* view = engine::FindFirst<veved::flows::BossFlowView>()) view->OnCompleted();
}

// The challenges menu with cards in each state, then each of its tabs.
bool ShootChallenges(engine::Application::Options& options, const std::string& out, int& rc) {
    auto* app = veved::AppController::Instance();
    auto* home = veved::MainController::Instance();
    if (!app || !home) return false;
    for (int64_t n = 1; n <= 30; ++n) app->CompleteLevel(n, 3, 20);
    app->CompleteLevel("challenge", 1, 1, 0);
    veved::AppController::MarkChallengeLevelFailed(2);
    veved::AppController::MarkChallengeLevelPlayable(3);
    app->AddCoins(450 - app->Coins(), "screen_shot");
    home->ChooseChallenges();
    int shot = 0;
    bool ok = ShootSeries(options, out, rc, {90}, shot);
    auto* menu = veved::ChallengesController::Instance();
    if (!menu || !menu->tabGroup.Get()) {
        std::fprintf(stderr, "screen_shot: the challenges menu did not open\n");
        return false;
    }
    for (int tab = 1; tab <= 3; ++tab) {
        menu->tabGroup->OpenTab(tab);
        ok = ShootSeries(options, out, rc, {10}, shot) && ok;
    }
    menu->tabGroup->OpenTab(0);
    return ok;
}

// A challenge level mid-play (after the home screen's start, --frames 900): the tap-away level 4
// with its tap-order labels and the first labelled shelf tapped, or the light-up level 1 with its
// hint drawn as the stroke.
void ShowChallenge(const std::string& show, engine::Application::Options& options, int& rc) {
    const bool tap = show == "dontdrop";
    const bool winter = show == "winter";
    // The spring events play as the light-up level does: mid-play, the hint drawn.
    const bool spring = show == "valentine" || show == "easter";
    if (spring)
        veved::MainController::Instance()->ReloadGameScene(
            show == "valentine" ? "valentine2019" : "easter2019", show == "valentine" ? 3 : 5);
    else
        veved::MainController::Instance()->ReloadGameScene(tap      ? "dont_drop"
                                                           : winter ? "winter2019"
                                                                    : "turn_on",
                                                           tap      ? 4
                                                           : winter ? 3
                                                                    : 1);
    options.frames = 120;  // the fade out and in again
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    auto* level = veved::LevelController::Instance();
    if (rc != 0 || !level) return;
    auto* cam = engine::Camera::main();
    if (tap) {
        auto* flow = dynamic_cast<veved::flows::DontDropFlow*>(level->Flow());
        if (!flow || flow->objects.empty() || !cam) return;
        flow->Hint();
        auto* first = flow->objects.front().Get();
        if (!first) return;
        const engine::Vec2 at = cam->WorldToScreenPoint(first->gameObject()->position());
        engine::Input::InjectPointerDown(at);
        engine::Input::InjectPointerUp(at);
        return;
    }
    auto* meta = level->Metadata();
    if (!meta || meta->data.hints.empty() || !cam) return;
    const auto& h = meta->data.hints.front();
    std::vector<engine::Vec2> pts;
    for (engine::Vec2 p : h.points)
        pts.push_back(engine::Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    // One segment a frame, as a finger draws.
    engine::Input::InjectPointerDown(cam->WorldToScreenPoint(pts.front()));
    engine::Engine::StepFrames(1);
    for (int k = 1; k <= 20; ++k) {
        engine::Input::InjectPointerMove(
            cam->WorldToScreenPoint(engine::Vec2::Lerp(pts.front(), pts.back(), float(k) / 20)));
        engine::Engine::StepFrames(1);
    }
    engine::Input::InjectPointerUp(cam->WorldToScreenPoint(pts.back()));
}

// --show mooncake: Mooncake day 2 in the event's look, its hint drawn, the cake rolling ahead
// of the water.
void ShowMooncake(engine::Application::Options& options, int& rc) {
    veved::MainController::Instance()->ReloadGameScene("mooncake2019", 2);
    options.frames = 120;  // the fade out and in again
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    auto* level = veved::LevelController::Instance();
    auto* cam = engine::Camera::main();
    auto* meta = level ? level->Metadata() : nullptr;
    if (rc != 0 || !meta || meta->data.hints.empty() || !cam) return;
    const auto& h = meta->data.hints.front();
    std::vector<engine::Vec2> pts;
    for (engine::Vec2 p : h.points)
        pts.push_back(engine::Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    engine::Input::InjectPointerDown(cam->WorldToScreenPoint(pts.front()));
    engine::Engine::StepFrames(1);
    for (int k = 1; k <= 20; ++k) {
        engine::Input::InjectPointerMove(
            cam->WorldToScreenPoint(engine::Vec2::Lerp(pts.front(), pts.back(), float(k) / 20)));
        engine::Engine::StepFrames(1);
    }
    engine::Input::InjectPointerUp(cam->WorldToScreenPoint(pts.back()));
}

// The flipping-glass level: its glass settled on its platform and thrown up by a swipe.
void ShowFlip(engine::Application::Options& options, int& rc) {
    veved::MainController::Instance()->ReloadGameScene("flip", 1);
    options.frames = 300;  // the fade, and the glass settled
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    auto flip = [] {
        auto* level = veved::LevelController::Instance();
        return level ? dynamic_cast<veved::flows::FlipFlow*>(level->Flow()) : nullptr;
    };
    auto* cam = engine::Camera::main();
    if (rc != 0 || !flip() || !flip()->glass.Get() || !cam) return;
    engine::Engine::SetPaused(false);
    // Straight to the rules, as a swipe that ended now: the shot catches the glass in the air.
    auto* flow = flip();
    if (auto* gc = veved::GameController::Instance())
        if (auto* view = dynamic_cast<veved::flows::FlipFlowView*>(gc->View()))
            view->HideTutorial();
    const engine::Vec2 g = flow->glass->gameObject()->position() - engine::Vec2{0, 1};
    flow->Swipe(g, g + engine::Vec2{0.1f, 3});
}

// The first Precise stage with the press held in the middle of the view: the water pouring in.
void ShowPrecise(engine::Application::Options& options, int& rc) {
    veved::flows::PreciseFlow::ResetProgress();
    veved::MainController::Instance()->ReloadGameScene("precise", 1);
    options.frames = 120;  // the fade out and in again
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    auto* cam = engine::Camera::main();
    if (rc != 0 || !cam) return;
    engine::Input::InjectPointerDown(cam->WorldToScreenPoint({0, 0}));
}

// A bonus level mid-placing: the three-step level 14 with two of its pieces dragged onto their
// racks and the third held half way there, over what it passes.
void ShowBonus(engine::Application::Options& options, int& rc) {
    veved::MainController::Instance()->ReloadGameScene("bonus", 14);
    options.frames = 120;  // the fade out and in again
    engine::Engine::SetPaused(false);
    rc = engine::Application::Run(options);
    auto* level = veved::LevelController::Instance();
    auto* flow = level ? dynamic_cast<veved::flows::BonusFlow*>(level->Flow()) : nullptr;
    auto* meta = level ? level->Metadata() : nullptr;
    auto* cam = engine::Camera::main();
    if (rc != 0 || !flow || !meta || !cam) return;
    const size_t n = std::min(flow->DynamicObjects.size(), meta->data.hints.size());
    for (size_t i = 0; i < n; ++i) {
        auto* go = flow->DynamicObjects[i].Get();
        const auto& h = meta->data.hints[i];
        if (!go || h.points.size() < 2) return;
        const engine::Vec2 from = go->position();
        const engine::Vec2 by = (h.points.back() - h.points.front()).Rotated(h.rotation);
        const bool last = i + 1 == n;
        engine::Input::InjectPointerDown(cam->WorldToScreenPoint(from));
        engine::Engine::StepFrames(1);
        for (int k = 1; k <= (last ? 10 : 20); ++k) {
            engine::Input::InjectPointerMove(cam->WorldToScreenPoint(from + by * (float(k) / 20)));
            engine::Engine::StepFrames(1);
        }
        if (last) return;  // held there
        engine::Input::InjectPointerUp(cam->WorldToScreenPoint(from + by));
        engine::Engine::StepFrames(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Application::Options options;
    options.display.headless = true;
    options.frames = 120;
    std::string show = "game";
    long long level = 0;  // 0: the one the game starts at
    veved::BootOptions boot;
    boot.screenshot = "/tmp/screen.png";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--size" && more) {
            if (!ParseSize(argv[++i], options.display.width, options.display.height)) {
                std::fprintf(stderr,
                             "screen_shot: --size wants WIDTHxHEIGHT, each 64 to 8192, "
                             "for example 900x600; got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else if (a == "--frames" && more) {
            char* end = nullptr;
            options.frames = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || options.frames < 1) return Usage();
        } else if (a == "--level" && more) {
            char* end = nullptr;
            level = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || level < 1) return Usage();
        } else if (a == "--show" && more) {
            show = argv[++i];
            if (show != "game" && show != "alert" && show != "result" && show != "advert" &&
                show != "coins" && show != "devpanel" && show != "cosmetics" &&
                show != "settings" && show != "terms" && show != "consent" && show != "won" &&
                show != "rating" && show != "thirdstar" && show != "bottle" && show != "levels" &&
                show != "chapter" && show != "wheel" && show != "daily" && show != "home" &&
                show != "overlay" && show != "chest" && show != "race" && show != "capsule" &&
                show != "shop" && show != "member" && show != "subscription" && show != "boss" &&
                show != "roulette" && show != "challenges" && show != "dontdrop" &&
                show != "turnon" && show != "bonus" && show != "valentine" && show != "easter" &&
                show != "flip" && show != "mooncake" && show != "precise" && show != "winter" &&
                show != "home_events" && !EventPopupScene(show))
                return Usage();
        } else if (a == "--out" && more) {
            boot.screenshot = argv[++i];
        } else {
            return Usage();
        }
    }
    char dir[] = "/tmp/screen_shot.XXXXXX";
    if (!mkdtemp(dir)) {
        std::fprintf(stderr, "screen_shot: could not make a data folder in /tmp\n");
        return 1;
    }
    boot.dataDir = dir;
    if (!engine::Display::Open(options.display)) return 1;
    // The shots are of screens over a level: the game opens on the level at once, except for
    // the home screen's own shot, which runs the start sequence.
    veved::MainController::playAtStart = show != "home" && show != "home_events";
    // The home screen with every event opened now through the live-operations file.
    if (show == "home_events") {
        std::FILE* f = std::fopen((std::string(dir) + "/live_ops.json").c_str(), "w");
        if (f) std::fputs("{\"events_open\": \"all\"}\n", f), std::fclose(f);
    }
    veved::Boot(boot);
    if (level > 0) veved::AppController::ChooseLevel(level);
    int rc = engine::Application::Run(options);
    bool seriesOk = true;
    if (rc == 0 && show != "game") {
        if (show == "alert")
            PopupAlert::Create("QUIT GAME?", "Your progress is saved. Come back soon!")
                ->AddAction("YES", [] {})
                ->AddAction("NO", [] {})
                ->Show();
        else if (show == "advert") moxo::AdvertPlaceholder::Open();
        else if (show == "coins") seriesOk = ShootCoins(options, boot.screenshot, rc);
        else if (show == "devpanel") engine::Input::InjectKey(veved::PanelDebug::kOpenKey);
        else if (show == "cosmetics") veved::AppController::Instance()->OpenCosmetic();
        else if (show == "settings") veved::AppController::Instance()->OpenSettings();
        else if (show == "terms") veved::Steps().load(veved::scenes::kTOS);
        else if (show == "consent") ShowConsent();
        else if (show == "won") ShowWon();
        else if (show == "bottle") ShowBottle();
        else if (show == "rating") veved::Steps().load(veved::scenes::kReview);
        else if (show == "thirdstar") veved::Steps().load(veved::scenes::kCompleteStars);
        else if (show == "levels") veved::MainController::Instance()->ChooseLevels();
        else if (show == "chapter") ShowChapter(options, rc);
        else if (show == "valentine" || show == "easter" || show == "dontdrop" ||
                 show == "turnon" || show == "winter")
            ShowChallenge(show, options, rc);
        else if (show == "flip") ShowFlip(options, rc);
        else if (show == "bonus") ShowBonus(options, rc);
        else if (show == "mooncake") ShowMooncake(options, rc);
        else if (show == "precise") ShowPrecise(options, rc);
        else if (show == "wheel") seriesOk = ShootWheel(options, boot.screenshot, rc);
        else if (show == "daily") seriesOk = ShootDaily(options, boot.screenshot, rc);
        else if (show == "overlay") ShowOverlay();
        else if (show == "home") ShowHome();
        else if (show == "home_events") ShowHomeEvents();
        else if (show == "chest") seriesOk = ShootChest(options, boot.screenshot, rc);
        else if (show == "race") seriesOk = ShootRace(options, boot.screenshot, rc);
        else if (show == "capsule") seriesOk = ShootCapsule(options, boot.screenshot, rc);
        else if (show == "shop") veved::AppController::Instance()->OpenShop();
        else if (show == "member") ShowMemberPage();
        else if (show == "subscription") ShowSubscription();
        else if (show == "boss") seriesOk = ShootBoss(options, boot.screenshot, rc);
        else if (show == "roulette") ShowRoulette(options, rc);
        else if (show == "challenges") seriesOk = ShootChallenges(options, boot.screenshot, rc);
        else if (EventPopupScene(show)) ShowEventPopup(show);
        else ShowResult();
        options.frames = 40;                           // past the box's appear animation
        if (show == "cosmetics") options.frames = 90;  // the fade out and in again
        if (show == "shop" || show == "member") options.frames = 90;  // the fade out and in
        if (show == "won") options.frames = 480;                      // the whole result sequence
        if (show == "roulette") options.frames = 200;  // the panel up, the roulette stepping
        if (show == "bottle") options.frames = 45;     // the pour half done
        if (show == "overlay") options.frames = 90;    // the level reloaded, the columns in
        if (show == "home" || show == "home_events")
            options.frames = 780;                     // the bar, the remote variables, the pour
        if (show == "dontdrop") options.frames = 75;  // the glass on its way down
        if (show == "turnon") options.frames = 150;   // the wheel turning
        if (show == "valentine" || show == "easter") options.frames = 150;
        if (show == "flip") options.frames = 22;       // the glass high, turned on its side
        if (show == "bonus") options.frames = 20;      // the third piece held half way
        if (show == "mooncake") options.frames = 100;  // the cake on its way down
        if (show == "precise") options.frames = 100;   // the glass half full, still pouring
        if (show == "winter") options.frames = 150;    // the water down the stroke
        if (show == "levels" || show == "chapter")
            options.frames = 90;           // the fade out and in again
        engine::Engine::SetPaused(false);  // the first run ended as a pause
        if (rc == 0) rc = engine::Application::Run(options);
        if (rc == 0 && !seriesOk) rc = 1;
    }
    veved::Shutdown(boot);
    std::printf("%dx%d %s: %s\n", options.display.width, options.display.height, show.c_str(),
                boot.screenshot.c_str());
    return rc;
}
