#include "services/adverts/advert_placeholder.h"

#include <cmath>

#include "engine/core/display.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/screen_kit.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"

namespace moxo {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

namespace {

// Over the input blocker too: callers lock input while their advert runs.
constexpr int kPlaceholderOrder = MoxoController::kBlockerSortingOrder + 1;
constexpr style::TextStyle kCaptionOnDark{style::size::kTitle, true, style::palette::kPlain};
constexpr style::TextStyle kCountdownOnDark{style::size::kHeadline, true, style::palette::kPlain};

engine::Ref<AdvertPlaceholder> current;
// The panel stands for an advert of the local mediation service, which it drives; opened on
// its own (the screenshot tool) it drives nothing.
bool drivesMediation = false;

engine::Ref<engine::ui::Text> countdownLabel;

void ShowCountdown(float remaining) {
    if (auto* label = countdownLabel.Get())
        label->text = remaining > 0 ? std::to_string(int(std::ceil(remaining))) : std::string();
}

}  // namespace

AdvertPlaceholder* AdvertPlaceholder::Open() {
    if (auto* open = current.Get()) return open;
    drivesMediation = false;  // the presenter says so once the panel is up
    auto* root = engine::GameObject::Create("AdvertPlaceholder", nullptr,
                                            engine::SceneManager::PersistentScene());
    kit::ScreenCanvas(*root, kPlaceholderOrder);
    auto* panel = root->AddComponent<AdvertPlaceholder>();
    // The dark panel takes every touch meant for the game behind it.
    kit::Panel(kit::Fill("Panel", root), "", style::palette::kInk);
    kit::Label(kit::Place("Caption", root, kit::anchor::kCenter, {0, 120}, {400, 60}),
               kCaptionOnDark, "Advert");
    countdownLabel = kit::Label(
        kit::Place("Countdown", root, kit::anchor::kCenter, {0, 0}, {200, 80}), kCountdownOnDark);
    ShowCountdown(panel->remaining);
    kit::Button("ButtonClose", root, kit::anchor::kTopRight, {-55, -55},
                style::Icon("Art/UI/Button_close.svg"), panel, &AdvertPlaceholder::Close);
    current = panel;
    return panel;
}

bool AdvertPlaceholder::IsOpen() { return current.Get() != nullptr; }

void AdvertPlaceholder::Update() {
    if (earned_) return;
    // Real time: the game behind may be paused.
    remaining = std::max(0.0f, remaining - engine::Time::unscaledDeltaTime());
    ShowCountdown(remaining);
    if (remaining > 0) return;
    earned_ = true;
    if (drivesMediation)
        if (auto* m = platform::sdk::LocalMediation()) m->GrantReward();
}

void AdvertPlaceholder::Close() {
    engine::GameObject::Destroy(gameObject());
    current.Reset();
    if (drivesMediation) {
        drivesMediation = false;
        // Closed before the countdown ended, it is an early close: no reward.
        if (auto* m = platform::sdk::LocalMediation()) m->Close();
    }
}

void AdvertPlaceholder::Install(bool headlessToo) {
    if (!headlessToo && (!engine::Display::IsOpen() || engine::Display::headless())) return;
    auto* m = platform::sdk::LocalMediation();
    if (!m) return;
    m->SetPresenter([](const std::string&, const platform::sdk::AdInfo&) {
        AdvertPlaceholder::Open();
        drivesMediation = true;
        platform::sdk::Post([] {
            if (auto* lm = platform::sdk::LocalMediation()) lm->Display();
        });
    });
}

}  // namespace moxo
