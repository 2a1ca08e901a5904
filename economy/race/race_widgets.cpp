// The layouts of the race's floating button and its strip of markers.
#include "economy/race/race_controller.h"
#include "economy/race/race_floating_button.h"
#include "economy/race/race_timer_controller.h"
#include "economy/race/race_track_in_game.h"
#include "framework/screen_kit.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;

namespace {
constexpr engine::Vec2 kButtonSize{84, 84};
constexpr engine::Vec2 kStripSize{300, 44};
constexpr engine::Vec2 kMarkerSize{30, 30};
// Offsets from the strip's centre. Half a marker beyond 130 is 145, which leaves 5 units to each
// end of the 300 wide strip.
constexpr float kStripStart = -130, kStripEnd = 130;
}  // namespace

RaceFloatingButton* BuildRaceFloatingButton(kit::Parent parent, engine::Vec2 anchor,
                                            engine::Vec2 pos) {
    auto* rt = kit::Place("RaceFloatingButton", parent, anchor, pos, kButtonSize);
    auto* face = kit::Button(rt, style::Icon("Art/UI/Race_button.svg"));
    auto* button = rt->gameObject()->AddComponent<RaceFloatingButton>();
    kit::OnClick(face, button, &RaceFloatingButton::OnClick);
    auto* particle = kit::Picture(kit::Fill("Particle", rt, -12), "Art/UI/Chest_light.svg");
    // The light and the flag lie over the face; without this they would take the taps meant for
    // it.
    particle->raycastTarget = false;
    button->particle = particle->gameObject();
    auto* finished = kit::Picture(kit::Fill("Finished", rt), "Art/UI/Race_flag.svg");
    finished->raycastTarget = false;
    button->buttonFinished = finished->gameObject();
    button->rankText =
        kit::Label(kit::Place("Rank", rt, kit::anchor::kCenter, {0, 6}, {60, 40}), style::kReading);
    auto* timerText = kit::Label(kit::Place("Timer", rt, kit::anchor::kBottom, {0, -8}, {90, 26}),
                                 style::kCaption);
    // The countdown sits on its label's own object, so hiding the label ends the routine and
    // showing it starts a new one through OnEnable.
    auto* timer = timerText->gameObject()->AddComponent<RaceTimerController>();
    timer->timerText = timerText;
    button->timer = timer;
    return button;
}

// Builds the strip with its markers and badge, but leaves floatingButton to the caller; while that
// is unset, a strip that covers the level just hides itself.
RaceTrackInGame* BuildRaceTrackInGame(kit::Parent parent, engine::Vec2 anchor, engine::Vec2 pos,
                                      bool isInGame) {
    auto* rt = kit::Place("RaceTrackInGame", parent, anchor, pos, kStripSize);
    auto* tap = kit::Button(rt, style::ButtonLook{kStripSize, "Art/UI/Race_lane.svg"});
    auto* strip = rt->gameObject()->AddComponent<RaceTrackInGame>();
    kit::OnClick(tap, strip, &RaceTrackInGame::OnClick);
    strip->isInGame = isInGame;
    strip->startingPosition = kStripStart;
    strip->finalPosition = kStripEnd;
    // Places count from 1 in the picture names and from 0 in the list. The list must be full
    // before the markers below read it.
    for (int place = 1; place <= RaceController::MaxPlayer; ++place)
        strip->sprites.push_back("Art/UI/Race_marker_" + std::to_string(place) + ".svg");
    // The opponents first, so the player's marker is drawn over them.
    std::vector<engine::Ref<engine::ui::Image>> markers(RaceController::MaxPlayer);
    // Built from the last down but stored by index, so markers[0] is still the player's, as Update
    // and UpdateUI expect. Each wears the picture of its index until the first ranking.
    for (int i = RaceController::MaxPlayer - 1; i >= 0; --i) {
        auto* m = kit::Place("Player" + std::to_string(i), rt, kit::anchor::kCenter,
                             {kStripStart, 0}, kMarkerSize);
        markers[size_t(i)] = kit::Picture(m, strip->sprites[size_t(i)]);
    }
    strip->players = markers;
    // The badge shares the markers' anchor, so RaceTrackInGame::Update can copy the player's
    // anchoredPosition and add only kBadgeOffset.
    auto* badge = kit::Place("Badge", rt, kit::anchor::kCenter, {kStripStart, 0}, {26, 26});
    kit::Picture(badge, "Art/UI/Race_you.svg");
    strip->badge = badge;
    return strip;
}

}  // namespace veved
