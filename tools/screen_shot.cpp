// Starts the game headless in a window of any size and saves its last frame as PNG, optionally
// with the message box, the main level screen's result panel, a rewarded advert's placeholder,
// or the settings, terms or consent screen over it, so a layout can be looked at in every window
// shape. --show coins pays 100 coins from the middle of the screen into the coin counter and
// writes the flight as a series, FILE-NN.png
// every 8 frames from the payment on, before the last frame in FILE.png:
//   screen_shot [--size 540x960] [--frames 120] [--level N]
//               [--show game|alert|result|advert|coins|devpanel|settings|terms|consent|
//                       cosmetics|won|rating|thirdstar|bottle|levels|chapter]
//               [--out FILE.png]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_controller.h"
#include "app/boot.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/screenshot.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "menus/level_select/levels_controller.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_debug.h"
#include "menus/scene_names.h"
#include "menus/settings/gdpr_controller.h"
#include "modes/views/fill_bonus_bottle.h"
#include "modes/views/main_flow_view.h"
#include "services/adverts/advert_placeholder.h"
#include "simulation/drawing/draw_controller.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: screen_shot [--size WIDTHxHEIGHT] [--frames N] [--level N] "
        "[--show game|alert|result|advert|coins|devpanel|settings|terms|consent|cosmetics|won|"
        "rating|thirdstar|bottle|levels|chapter] "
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

// The consent screen at its settings panel, the one with both switches.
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
                show != "chapter")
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
        else ShowResult();
        options.frames = 40;                           // past the box's appear animation
        if (show == "cosmetics") options.frames = 90;  // the fade out and in again
        if (show == "won") options.frames = 480;       // the whole result sequence
        if (show == "bottle") options.frames = 45;     // the pour half done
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
