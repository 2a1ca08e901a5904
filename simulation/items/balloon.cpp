/*
 * Fills a water balloon with pooled drops when it starts and plays out its bursting. Start goes
 * through Fill to DropSpots, which works out the starting points from the balloon's scale,
 * position and rotation at that moment. Each drop is parented to Pipe::VevedContainer() rather
 * than to the balloon, so switching the balloon off leaves the water in play. Pop raises a flag,
 * disables the colliders and plays the sound; Update sees the flag and carries the burst on frame
 * by frame.
 */
#include "simulation/items/balloon.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "simulation/items/json_record.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

using engine::GameObject;
using engine::Vec2;

void Balloon::Deserialize(const std::string& text) {
    data = {record::Int(level_text::ParseData(text), "count", 0, VevedDrop::kMaxInPlay)};
}

std::string Balloon::Serialize() {
    return level_text::DumpData(record::Json{{"count", data.count}});
}

void Balloon::Start() { Fill(); }

std::vector<Vec2> Balloon::DropSpots(int32_t count) const {
    std::vector<Vec2> out;
    if (count <= 0) return out;
    const GameObject* go = gameObject();
    const Vec2 scale = go->lossyScale();
    // Drop centres keep a drop's radius (and a gap) from the inside of the outline: an ellipse
    // when the level stretches the balloon.
    const float clear = VevedDrop::kRadius + kGap;
    const float a = innerRadius * std::abs(scale.x) - clear;
    const float b = innerRadius * std::abs(scale.y) - clear;
    // A balloon squeezed to a drop's size has no room for a centre. The negated tests also turn
    // away NaN.
    if (!(a > 0) || !(b > 0)) return out;
    // A hexagonal grid, rows from the bottom up, in the balloon's turned frame.
    const float step = 2 * VevedDrop::kRadius + kGap;
    // With odd rows moved by half a step, this spacing puts neighbours in adjacent rows exactly
    // one step apart: a quarter plus three quarters of step squared.
    const float rowStep = step * std::sqrt(3.0f) / 2;
    const int rows = int(b / rowStep);
    // The extra column fills the left end of the odd rows, which their shift to the right would
    // leave bare; the ellipse test drops whatever lies outside.
    const int cols = int(a / step) + 1;
    std::vector<Vec2> grid;
    for (int j = -rows; j <= rows; ++j) {
        const float y = float(j) * rowStep;
        const float shift = (j & 1) ? step / 2 : 0;
        for (int i = -cols; i <= cols; ++i) {
            const float x = float(i) * step + shift;
            if ((x / a) * (x / a) + (y / b) * (y / b) <= 1) grid.push_back({x, y});
        }
    }
    // With 10 grid points and 4 drops, k * 10 / 4 picks points 0, 2, 5 and 7. As n is at most the
    // grid's size, no point is picked twice.
    const size_t n = std::min(size_t(count), grid.size());
    const Vec2 centre = go->position();
    const float turn = go->rotation();
    out.reserve(n);
    // Every grid point when full, else an even pick across the whole inside.
    for (size_t k = 0; k < n; ++k) out.push_back(centre + grid[k * grid.size() / n].Rotated(turn));
    return out;
}

void Balloon::Fill() {
    if (data.count <= 0) return;
    auto* spawner = brisvel::Spawner::Instance();
    if (!spawner) {
        // A scene without pools (a level drawn by a tool): the balloon stays empty.
        engine::Log::Warning("Balloon: no drops to fill it with (there is no spawner).");
        return;
    }
    const auto spots = DropSpots(data.count);
    if (spots.size() < size_t(data.count))
        engine::Log::Error("Balloon: " + std::to_string(data.count) +
                           " drops do not fit inside it at this size; it holds " +
                           std::to_string(spots.size()) + ".");
    for (Vec2 spot : spots) {
        GameObject* drop = spawner->Spawn(VevedDrop::kPoolId);
        if (!drop) {
            engine::Log::Error("Balloon: no drop to fill it with (the pool \"drop\" is missing).");
            return;
        }
        drop->SetParent(Pipe::VevedContainer());
        drop->SetPosition(spot);
    }
}

void Balloon::Pop() {
    if (isPopping_) return;
    isPopping_ = true;
    for (auto* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
    if (sfxPop) brisvel::AudioManager::Instance()->Play(sfxPop);
}

void Balloon::Update() {
    if (!isPopping_) return;
    const float dt = engine::Time::deltaTime();
    // Without a skin this stays 0, so the balloon is switched off in the first frame after the
    // pop.
    float alpha = 0;
    if (auto* skin = spriteRenderer.Get()) {
        skin->color.a -= kFadeSpeed * dt;
        alpha = skin->color.a;
    }
    GameObject* go = gameObject();
    go->SetLocalScale(go->localScale() + Vec2{kGrowSpeed * dt, kGrowSpeed * dt});
    if (alpha <= 0) go->SetActive(false);
}

}  // namespace veved::items
