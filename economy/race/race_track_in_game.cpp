/*
 * Shows the race on a strip: Start places the markers at once, then Update asks for a refresh
 * every frame and UpdateUI lets one through a second. The levels come from RaceController, which
 * may be absent or have no list; the markers then stay as they are. Inside a level a routine also
 * checks, one frame later, whether the strip overlaps a collider, and if so gives way to the
 * floating button.
 */
#include "economy/race/race_track_in_game.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "economy/race/race_controller.h"
#include "economy/race/race_floating_button.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace veved {

namespace tw = engine::tween;

void RaceTrackInGame::Start() { StartRoutine(StartSequence()); }

engine::Routine RaceTrackInGame::StartSequence() {
    auto* race = RaceController::Instance();
    if (isInGame && !RaceController::HasJoined()) {
        // A player who has not joined gets no strip in a level, so the realtime updates are
        // switched off along with it.
        if (race) race->SetRealtimeUpdateEnabled(false);
        gameObject()->SetActive(false);
        co_return;
    }
    UpdateUI(false, true);
    if (!isInGame) co_return;
    co_await engine::Wait::NextFrame();
    const WorldRect area = GetWorldRect();
    std::array<engine::Collider*, 1> hit{};
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::GetMask({"Default"});
    const engine::Vec2 centre = area.origin + area.size * 0.5f;
    // GetWorldRect may give a negative width or height; the centre needs the sign, the box needs
    // the plain size.
    const engine::Vec2 size{std::abs(area.size.x), std::abs(area.size.y)};
    if (engine::Physics::OverlapBox(centre, size, 0, hit, filter) > 0) {
        gameObject()->SetActive(false);
        if (auto* b = floatingButton.Get()) b->gameObject()->SetActive(true);
    }
}

RaceTrackInGame::WorldRect RaceTrackInGame::GetWorldRect() const {
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    auto* cam = engine::Camera::main();
    if (!rt || !cam) return {};
    // Lower-left, upper-left, upper-right, lower-right.
    const auto c = rt->ScreenCorners();
    const engine::Vec2 ll = cam->ScreenToWorldPoint(c[0]);
    const engine::Vec2 ul = cam->ScreenToWorldPoint(c[1]);
    const engine::Vec2 ur = cam->ScreenToWorldPoint(c[2]);
    const engine::Vec2 lr = cam->ScreenToWorldPoint(c[3]);
    return {ll, {ur.x - ul.x, ur.y - lr.y}};
}

void RaceTrackInGame::Update() {
    UpdateUI(true, false);
    if (auto* b = badge.Get(); b && !players.empty())
        if (auto* p = players[0].Get())
            if (auto* prt = p->gameObject()->GetComponent<engine::ui::RectTransform>())
                b->anchoredPosition = prt->anchoredPosition + kBadgeOffset;
}

void RaceTrackInGame::UpdateUI(bool lerp, bool force) {
    auto* race = RaceController::Instance();
    const std::vector<int32_t>* levels = race ? race->PlayerLevels() : nullptr;
    if (!levels) return;
    if (!isInitialized) {
        isInitialized = true;
        totalLevelCount = RaceController::LevelCount();
        race->SetRealtimeUpdateEnabled(true);
        // The first refresh places the markers outright, as there is no earlier place to glide
        // from.
        lerp = false;
        levels = race->PlayerLevels();  // the refresh may have ended the race
        if (!levels) return;
    }
    // Unscaled time keeps the one-second limit running while game time is paused; force skips the
    // limit.
    const float now = float(engine::Time::unscaledTime());
    if (!force && now - lastUpdated < 1) return;
    const size_t n = std::min(players.size(), levels->size());
    std::vector<float> before(n, 0);
    for (size_t i = 0; i < n; ++i) {
        auto* img = players[i].Get();
        auto* rt = img ? img->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rt) continue;
        // Ranks use where a marker stands now, not where its glide will end, so a picture changes
        // at the first refresh after one marker has passed another.
        before[i] = rt->anchoredPosition.x;
        const float share =
            totalLevelCount > 0
                ? std::clamp(float((*levels)[i]) / float(totalLevelCount), 0.0f, 1.0f)
                : 1.0f;
        const float x = startingPosition + (finalPosition - startingPosition) * share;
        if (lerp) {
            // The old glide must stop first, or two tweens would pull the marker at once.
            tw::Kill(rt);
            tw::AnchorPos(rt, {x, rt->anchoredPosition.y}, 1);
        } else {
            rt->anchoredPosition.x = x;
            before[i] = x;
        }
    }
    // Places by the markers' positions, the player a hair behind an equal opponent.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // With both at 40, the opponent's key is 40 and the player's 39.99, so the opponent ranks
    // first. Equal opponents keep their index order through the stable sort.
    auto key = [&](size_t i) { return before[i] - (i == 0 ? 0.01f : 0.0f); };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return key(a) > key(b); });
    for (size_t k = 0; k < order.size() && k < sprites.size(); ++k)
        if (auto* img = players[order[k]].Get()) img->sprite = sprites[k];
    lastUpdated = now;
}

void RaceTrackInGame::OnClick() { OpenRaceFromButton(gameObject()); }

}  // namespace veved
