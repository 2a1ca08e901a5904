/*
 * Plays the bonus bottle after a level: earlier drops are laid in a physical bottle, new ones
 * poured in, the level's coins paid, the percentage counted up and a reward offered.
 * RunFillBonusBottle finds or builds the component and awaits Run, which goes through these stages
 * and then waits for the panel to be hidden. The claim buttons work outside that routine; they
 * grant the reward and close through HidePanelFillBonus, whose hiding of the panel is what lets
 * Run end. The outcome taken early in Run and the rewardTaken flag are shared between the routine
 * and the claims.
 */
#include "modes/views/fill_bonus_bottle.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/counters/counters.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_util.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_quad.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "framework/spawner.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/views/main_flow_view.h"
#include "modes/views/popups/fill_bonus_popups.h"
#include "services/attribution_extension.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"
#include "simulation/veved_camera.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using engine::GameObject;
using engine::Vec2;

namespace {

// The bottle's inside, in world units from the middle of its floor: a body nine drops wide
// for the 15 laid rows, shoulders, then a neck wide enough that the pour never jams in it.
constexpr float kInnerHalf = 1.0f, kBodyTop = 2.4f, kNeckHalf = 0.6f, kShoulderTop = 2.8f,
                kNeckTop = 4.8f, kWall = 0.25f;

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

float Random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Rng()); }

// Falls back to 25 coins when the remote value is absent; the advert claim pays ten times this,
// 250 by default.
int64_t LevelReward() {
    return RemoteVars::Has("levelReward") ? RemoteVars::Get<int32_t>("levelReward") : 25;
}

int64_t CurrentLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

moxo::AdParameters MissionParameters() {
    return {{"mission_type", "Level"},
            {"mission_name", ""},
            {"level_num", std::to_string(CurrentLevel())}};
}

void SetShown(const engine::Ref<GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}

bool Shown(const engine::Ref<GameObject>& o) {
    auto* go = o.Get();
    return go && go->activeSelf();
}

// The object counts as shown from the first moment, while still at scale zero, so callers that
// test Shown don't start the growth twice.
void Grow(const engine::Ref<GameObject>& o) {
    auto* go = o.Get();
    if (!go) return;
    go->SetActive(true);
    go->SetLocalScale({0, 0});
    tw::Scale(go, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
}

bool SfxMuted() { return moxo::MoxoController::IsSFXMuted(); }

void PlaySound(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

engine::Camera* GameCamera() { return engine::Camera::main(); }

// Where a flight of coins starts: the middle of an element, in screen pixels.
Vec2 ScreenPointOf(const GameObject* go) {
    if (auto* rt = engine::ui::RectOf(go)) {
        auto c = rt->ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    return go->position();
}

// A wall of the bottle between two points of its inside, as a static box standing outside the
// line (the outline runs round with the outside on its right). Thick, so a packed bottle's push
// cannot squeeze a drop through it.
constexpr float kSolidWall = 0.8f;
// The points must differ, since the length divides. For the left wall from (-1, 2.4) to (-1, 0), d
// is (0, -2.4) and out is (-1, 0), pointing away from the water. Walking the outline the other way
// would turn the boxes inward.
void Wall(GameObject* body, Vec2 a, Vec2 b) {
    auto* go = GameObject::Create("Wall", body);
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 out{d.y / len, -d.x / len};
    // Shifting by half the thickness puts the box's inner face on the outline and its whole
    // thickness outside.
    go->SetLocalPosition((a + b) * 0.5f + out * (kSolidWall / 2));
    go->SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    // The extra length runs 0.4 past each end, so neighbouring boxes overlap and leave no gap at
    // the corners.
    go->AddComponent<engine::BoxCollider>()->SetSize({len + kSolidWall, kSolidWall});
}

// The outline of the inside, bottom left round to bottom right.
const std::vector<Vec2>& Outline() {
    // The last point isn't joined to the first, which leaves the mouth open for the pour: eight
    // points give seven walls.
    static const std::vector<Vec2> pts{{-kNeckHalf, kNeckTop},    {-kNeckHalf, kShoulderTop},
                                       {-kInnerHalf, kBodyTop},   {-kInnerHalf, 0},
                                       {kInnerHalf, 0},           {kInnerHalf, kBodyTop},
                                       {kNeckHalf, kShoulderTop}, {kNeckHalf, kNeckTop}};
    return pts;
}

// Draws the line as a quad: n is half the width, square to the line. From (0, 0) to (2, 0) at
// width 0.25 the corners lie at y -0.125 and 0.125. A zero length is skipped, as it has no
// direction.
void Segment(const engine::DrawContext& ctx, Vec2 a, Vec2 b, float width, SDL_Color c) {
    Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    const Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    engine::draw::Quad(ctx, nullptr, corners, {0, 0, 1, 1}, c);
}

}  // namespace

// ---- making it ----

FillBonusBottle* FillBonusBottle::For(MainFlowView& v) {
    // The reward popup must be there for the claim, whoever registered the scenes first.
    if (!engine::SceneManager::IsRegistered(scenes::kFillBonusReward))
        popups::RegisterFillBonusScenes();
    // Reuses the component already on the view's object, so a later level doesn't build a second
    // canvas and bottle. Whatever a run changes must therefore be reset at the start of Run.
    if (auto* existing = v.gameObject()->GetComponent<FillBonusBottle>()) return existing;
    auto* b = v.gameObject()->AddComponent<FillBonusBottle>();
    b->view = &v;
    b->Build();
    return b;
}

void FillBonusBottle::Build() {
    engine::Scene* scene = gameObject()->scene();
    auto* root = GameObject::Create("PanelFillBonus", nullptr, scene);
    kit::ScreenCanvas(*root, kCanvasOrder);
    panelFillBonus = root;
    kit::Panel(kit::Fill("Dim", root), "", style::palette::kDim);

    auto* percent = kit::Place("PanelText", root, kit::anchor::kTop, {0, -150}, {220, 80});
    kit::Panel(percent, style::art::kPanel);
    panelFillBonusText = kit::Label(kit::Fill("Text", percent, 8), style::kTitle, "0%");
    panelFillBonusPanelText = percent->gameObject();
    panelFillBonusCoinMarker =
        kit::Place("CoinMarker", root, kit::anchor::kCenter, {175, -120}, {10, 10})->gameObject();

    auto caption = [](engine::ui::Button* b, const std::string& text) {
        if (auto* t = kit::CaptionOf(b)) t->text = text;
        return b->gameObject();
    };
    // The factor must agree with ClaimLevelReward, which pays LevelReward() * 10; with 25 the
    // caption offers 250.
    const std::string coins10 =
        Localization::GetText("plus_coins", {{"0", std::to_string(LevelReward() * 10)}});
    panelFillBonusButtonClaimCoins =
        caption(kit::Button("ButtonClaimCoins", root, kit::anchor::kBottom, {0, 190},
                            style::kConfirmButton, this, &FillBonusBottle::ClaimLevelReward),
                coins10);
    panelFillBonusButtonClaimCoinsDecline =
        caption(kit::Button("ButtonClaimCoinsDecline", root, kit::anchor::kBottom, {0, 110},
                            style::kCancelButton, this, &FillBonusBottle::DontGetReward),
                Localization::GetText("no_thanks"));
    panelFillBonusButtonClaimFirstTime =
        caption(kit::Button("ButtonClaimFirstTime", root, kit::anchor::kBottom, {0, 190},
                            style::kConfirmButton, this, &FillBonusBottle::ClaimFillBonusReward),
                Localization::GetText("claim"));
    panelFillBonusButtonClaim =
        caption(kit::Button("ButtonClaim", root, kit::anchor::kBottom, {0, 190},
                            style::kConfirmButton, this, &FillBonusBottle::ClaimFillBonusReward),
                Localization::GetText("watch_ad"));
    panelFillBonusDontGetReward =
        caption(kit::Button("ButtonDontGetReward", root, kit::anchor::kBottom, {0, 110},
                            style::kCancelButton, this, &FillBonusBottle::DontGetReward),
                Localization::GetText("no_thanks"));

    // A burst of stars over the bottle and round the percentage when the bottle fills.
    auto confetti = [&](const char* name, Vec2 at, float spread) {
        auto* c = kit::Place(name, root, kit::anchor::kCenter, at, {10, 10});
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 3.14159265f / 3;
            auto* s = kit::Place("Star", c, kit::anchor::kCenter,
                                 {std::cos(a) * spread, std::sin(a) * spread}, {34, 34});
            kit::Picture(s, "Art/UI/Star_filled.svg");
        }
        return c->gameObject();
    };
    panelFillBonusBottleConfetti = confetti("BottleConfetti", {0, 40}, 150);
    panelFillBonusPanelConfetti = confetti("PanelConfetti", {0, 330}, 120);

    // The world part: the bottle's walls and the water's source, placed when the run starts.
    auto* world = GameObject::Create("PanelFillBonusView", nullptr, scene);
    panelFillBonusView = world;
    world->AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Static);
    const auto& o = Outline();
    for (size_t i = 0; i + 1 < o.size(); ++i) Wall(world, o[i], o[i + 1]);
    // The source isn't a child of the bottle, because PlaceWorld takes its height from the top of
    // the camera's view and the bottle's from the centre.
    panelFillBonusVevedSource = GameObject::Create("VevedSource", nullptr, scene);
    auto* pre = GameObject::Create("PreSpawnPoint", world);
    // Run reads the world position of this point as the start of the laid rows. It lies one drop
    // radius above the floor, so a drop centred there touches the floor without sinking in.
    pre->SetLocalPosition({0, items::VevedDrop::kRadius});
    panelFillBonusVevedPreSpawnPoints.push_back(pre);
    auto* sound = panelFillBonusVevedSource->AddComponent<engine::AudioSource>();
    sound->clip = engine::Audio::LoadClip("pour");
    panelFillBonusAudioSource = sound;
    soundFillBonus = engine::Audio::LoadClip("fill_tick");
    soundComplete = engine::Audio::LoadClip("complete");

    for (auto* r : {&panelFillBonus, &panelFillBonusView}) SetShown(*r, false);
    // Signs up for the DrawOverlay calls; registered_ makes OnDestroy undo this only if Build got
    // this far.
    engine::Overlays::Add(this);
    registered_ = true;
}

// The overlay entry goes first, so nothing is drawn from a component being torn down. Panel,
// bottle and source were created without a parent, which is why they are destroyed here by hand.
void FillBonusBottle::OnDestroy() {
    if (registered_) engine::Overlays::Remove(this);
    registered_ = false;
    for (auto* r : {&panelFillBonus, &panelFillBonusView, &panelFillBonusVevedSource})
        if (auto* go = r->Get()) GameObject::Destroy(go);
}

void FillBonusBottle::PlaceWorld() {
    auto* cam = GameCamera();
    const Vec2 centre = cam && cam->gameObject() ? cam->gameObject()->position() : Vec2{};
    const float half = cam ? cam->orthographicSize : 5.0f;
    if (auto* w = panelFillBonusView.Get())
        w->SetPosition({centre.x, centre.y - kFloorBelowCentre});
    // The top edge of the view, straight over the neck.
    if (auto* s = panelFillBonusVevedSource.Get()) s->SetPosition({0, half});
}

// ---- the level behind it ----

void FillBonusBottle::RestoreLevel() {
    // The list holds only objects Run itself switched off, so a level that was already inactive
    // stays so. Clearing it keeps a second close from switching old objects on again.
    for (auto& r : hiddenLevel_)
        if (auto* go = r.Get()) go->SetActive(true);
    hiddenLevel_.clear();
}

// ---- drops ----

void FillBonusBottle::SpawnDrop(Vec2 at) {
    auto* spawner = brisvel::Spawner::Instance();
    GameObject* drop = spawner ? spawner->Spawn(items::VevedDrop::kPoolId) : nullptr;
    // With no spawner or no drop to give, this quietly does nothing; Pour counts the drop anyway,
    // so its loop still ends.
    if (!drop) return;
    // FixedUpdate finds drops through this container, so one parented elsewhere would escape the
    // speed limit.
    drop->SetParent(items::Pipe::VevedContainer());
    drop->SetPosition(at);
    if (auto* rb = drop->GetComponent<engine::Rigidbody>()) rb->SetVelocity({0, -1});
}

// Caps the speed of the drops while the bottle is up and leaves them alone otherwise. Scaling the
// whole vector keeps the direction: at twice the limit the factor is 0.5. A slower drop moves less
// in a physics step and is less likely to pass through a wall.
void FillBonusBottle::FixedUpdate() {
    if (!Shown(panelFillBonusView)) return;
    auto* c = items::Pipe::VevedContainer();
    for (size_t i = 0; i < c->childCount(); ++i)
        if (auto* rb = c->child(i)->GetComponent<engine::Rigidbody>()) {
            const Vec2 v = rb->velocity();
            const float speed = std::sqrt(v.x * v.x + v.y * v.y);
            if (speed > kTerminalSpeed) rb->SetVelocity(v * (kTerminalSpeed / speed));
        }
}

// ---- the run ----

bool FillBonusBottle::IsShown() const { return Shown(panelFillBonus); }

engine::Routine RunFillBonusBottle(MainFlowView& view, int64_t level) {
    FillBonusBottle* bottle = FillBonusBottle::For(view);
    co_await bottle->Run(level);
}

engine::Routine FillBonusBottle::Run(int64_t level) {
    rewardTaken = false;
    isFillBonusClaimed = false;
    fillBonusVevedReward.clear();
    // The level's items, strokes and water must not stand in the bottle's way.
    Steps().clearSpawnedObjects();
    if (auto* dc = DrawController::Instance()) dc->ClearLines();
    if (auto* lc = LevelController::Instance())
        if (lc->gameObject()->activeSelf()) {
            lc->gameObject()->SetActive(false);
            hiddenLevel_.push_back(lc->gameObject());
        }

    for (auto* r : {&panelFillBonusPanelText, &panelFillBonusButtonClaimCoins,
                    &panelFillBonusButtonClaimCoinsDecline, &panelFillBonusButtonClaimFirstTime,
                    &panelFillBonusButtonClaim, &panelFillBonusDontGetReward,
                    &panelFillBonusBottleConfetti, &panelFillBonusPanelConfetti})
        SetShown(*r, false);
    // Apply is called once per run and its result kept: current is where the count starts, final
    // where it ends, and increment sets the amount poured and the counting speed. The claims read
    // it later as well.
    outcome = fill_bonus::Apply(level);
    const float multiplier = float(outcome.increment) / fill_bonus::kBaseIncrement;
    fillBonusVevedReward = outcome.wonVeved;

    shownFill = outcome.current;
    if (auto* t = panelFillBonusText.Get()) t->text = std::to_string(shownFill) + "%";
    SetShown(panelFillBonus, true);
    SetShown(panelFillBonusView, true);
    // Must come before the pre-spawn point is read below: that point is a child of the bottle and
    // moves with it.
    PlaceWorld();
    pourDirection = {0, -1};

    // The drops already collected, laid in rows from the floor up.
    dropsLaid = fill_bonus::LaidDrops(outcome.current);
    const GameObject* pre = panelFillBonusVevedPreSpawnPoints.empty()
                                ? nullptr
                                : panelFillBonusVevedPreSpawnPoints[0].Get();
    const Vec2 floor = pre ? pre->position() : Vec2{};
    for (Vec2 p : fill_bonus::DropLayout(dropsLaid, floor.y)) SpawnDrop({floor.x + p.x, p.y});

    co_await engine::Wait::For(0.2f);
    PanelFade::Hide();
    SetShown(panelFillBonusPanelText, true);
    // Pour returns when the last drop has been released, not when it has landed; the wait further
    // down allows for the fall.
    co_await Pour();

    // The level's coins: the only place a main level pays them.
    const int64_t coins = LevelReward();
    // The balance is credited whether or not the flying coins can be shown, and before any button
    // appears, so declining the bonus doesn't lose these coins.
    if (auto* app = AppController::Instance()) app->AddCoins(coins, "level_reward");
    if (auto* fx = CurrencyEffectController::Instance())
        if (auto* marker = panelFillBonusCoinMarker.Get())
            fx->SpawnCoins(int32_t(coins), ScreenPointOf(marker), PanelCoins::Instance());
    if (auto* s = panelFillBonusAudioSource.Get()) s->Stop();
    const float sourceY = panelFillBonusVevedSource ? panelFillBonusVevedSource->position().y : 0;
    const float f = std::clamp(float(outcome.final) / 100.0f, 0.0f, 1.0f);
    // A higher source lengthens the wait; a fuller bottle or a longer pour shortens it. With
    // sourceY 4.14, f 0.5 and pourTime 0.2 it is 0.3 + 0.3 * 0.7 = 0.51 seconds. With pourTime 1.5
    // the sum is -0.4, which the max below turns into no wait.
    const float settle = (sourceY / 4.14f) * (sourceY / 4.14f) * 0.3f + ((1 - f) - pourTime) * 0.7f;
    co_await engine::Wait::For(std::max(0.0f, settle));

    if (auto* p = panelFillBonusPanelText.Get()) tw::PunchScale(p, {0.2f, 0.2f}, 0.3f, 10, 1);
    double lastTick = engine::Time::time();
    while (shownFill < outcome.final) {
        ++shownFill;
        if (auto* t = panelFillBonusText.Get()) t->text = std::to_string(shownFill) + "%";
        if (shownFill == 100) {
            PlaySound(soundComplete);
            SetShown(panelFillBonusBottleConfetti, true);
        }
        // Limits the tick to one per 0.05 seconds however fast the points go by. The label still
        // counts each of them.
        if (engine::Time::time() - lastTick >= 0.05f) {
            if (!SfxMuted()) PlaySound(soundFillBonus);
            lastTick = engine::Time::time();
        }
        co_await engine::Wait::For(fill_bonus::SecondsPerPoint(outcome.increment));
    }
    if (auto* t = panelFillBonusText.Get()) t->text = std::to_string(outcome.final) + "%";
    co_await engine::Wait::For(0.2f);
    if (outcome.full()) {
        PlaySound(soundComplete);
        SetShown(panelFillBonusPanelConfetti, true);
    }
    co_await engine::Wait::For(0.5f);

    // Three endings, each waiting until the panel is hidden: a bottle not yet full offers ten
    // times the level's coins for an advert, a full one is free while IsFreeClaim holds, and
    // otherwise it costs an advert.
    if (!outcome.full()) {
        Grow(panelFillBonusButtonClaimCoins);
        co_await engine::Wait::For(1.5f);
        // A claim paid out during the 1.5 seconds hides the first button, and then the decline
        // button must not appear.
        if (Shown(panelFillBonusButtonClaimCoins)) Grow(panelFillBonusButtonClaimCoinsDecline);
        co_await engine::Wait::Until([this] { return !IsShown(); });
    } else if (fill_bonus::IsFreeClaim()) {
        Grow(panelFillBonusButtonClaimFirstTime);
        co_await engine::Wait::Until([this] { return !IsShown(); });
    } else {
        Grow(panelFillBonusButtonClaim);
        float realTime = 0;
        while (IsShown()) {
            // Unscaled time, so a paused or slowed game doesn't delay the way out.
            realTime += engine::Time::unscaledDeltaTime();
            // The Shown test stops Grow from restarting on each frame, which would hold the button
            // near scale zero.
            if (realTime > kLeaveButtonAfter && !Shown(panelFillBonusDontGetReward) && !rewardTaken)
                Grow(panelFillBonusDontGetReward);
            if (rewardTaken) SetShown(panelFillBonusDontGetReward, false);
            co_await engine::Wait::NextFrame();
        }
    }
    pourDirection = {0, 0};
    (void)multiplier;
}

// Releases drops in proportion to the increment: twice the base gives twice
// kDropsPerBaseIncrement. The strict comparison rounds up, so a target of 7.5 pours 8; a zero
// increment pours none and leaves pourTime at 0.
engine::Routine FillBonusBottle::Pour() {
    const float multiplier = float(outcome.increment) / fill_bonus::kBaseIncrement;
    pourTime = 0;
    dropsPoured = 0;
    float dropTimer = 0, soundTimer = 0;
    while (fill_bonus::kDropsPerBaseIncrement * multiplier > float(dropsPoured)) {
        const float dt = engine::Time::deltaTime();
        dropTimer += dt;
        if (dropTimer >= kDropInterval) {
            const Vec2 src =
                panelFillBonusVevedSource ? panelFillBonusVevedSource->position() : Vec2{};
            SpawnDrop(src + Vec2{Random(-0.05f, 0.05f), Random(-0.3f, 0.3f)});
            ++dropsPoured;
            // Keeping the remainder holds the average rate when frames don't match the interval.
            // If the interval were 0.02, a timer at 0.03 would carry 0.01 into the next frame. At
            // most one drop is released per frame.
            dropTimer -= kDropInterval;
        }
        soundTimer += dt;
        if (soundTimer >= kSoundInterval) {
            if (!SfxMuted())
                if (auto* s = panelFillBonusAudioSource.Get()) {
                    s->SetPitch(Random(0.8f, 1.2f));
                    s->Play();
                }
            soundTimer -= kSoundInterval;
        }
        pourTime += dt;
        co_await engine::Wait::NextFrame();
    }
}

// ---- closing ----

void FillBonusBottle::HidePanelFillBonus() {
    // The swap back to the level runs in the fade's callback. The fade is lifted even if the
    // component has gone, or the screen would stay covered. Setting panelFillBonus inactive is
    // what ends the wait in Run.
    engine::Ref<FillBonusBottle> self = this;
    PanelFade::Show([self] {
        PanelFade::Hide();
        auto* b = self.Get();
        if (!b) return;
        AppController::ClearSpawnedObjects();
        b->RestoreLevel();
        SetShown(b->panelFillBonus, false);
        SetShown(b->panelFillBonusView, false);
    });
}

void FillBonusBottle::HidePanelFillBonus(float delay) { StartRoutine(DelayedHide(delay)); }

// Turns input back on 0.1 seconds after the close has begun, undoing the DisableInput of the coin
// reward. Real time is used, so a paused game still closes.
engine::Routine FillBonusBottle::DelayedHide(float delay) {
    co_await engine::Wait::ForRealTime(delay);
    HidePanelFillBonus();
    co_await engine::Wait::ForRealTime(0.1f);
    moxo::MoxoController::EnableInput();
}

// ---- claims ----

void FillBonusBottle::ClaimLevelReward() {
    auto* app = AppController::Instance();
    if (!app || rewardTaken) return;
    const int64_t amount = LevelReward() * 10;
    engine::Ref<FillBonusBottle> self = this;
    AdvertPlacementArgs args;
    args.quantity = int32_t(amount);
    app->ShowRewardedAd(
        "MainFlowView.ClaimLevelReward",
        [self, amount]() -> std::optional<platform::sdk::RewardRecord> {
            // The advert may end after the panel has gone or a reward has been taken; then nothing
            // is paid and no record is returned.
            auto* b = self.Get();
            auto* a = AppController::Instance();
            if (!b || !a || b->rewardTaken) return std::nullopt;
            b->rewardTaken = true;
            a->AddCoins(amount, "level_reward_rv");
            if (auto* fx = CurrencyEffectController::Instance())
                if (auto* button = b->panelFillBonusButtonClaimCoins.Get())
                    fx->SpawnCoins(int32_t(amount), ScreenPointOf(button), PanelCoins::Instance());
            SetShown(b->panelFillBonusButtonClaimCoins, false);
            SetShown(b->panelFillBonusButtonClaimCoinsDecline, false);
            b->HidePanelFillBonus(1);
            return platform::sdk::RewardRecord{"level_reward", {{"coin", "coin", int32_t(amount)}}};
        },
        args);
    (void)MissionParameters;
}

void FillBonusBottle::ClaimFillBonusReward() {
    if (rewardTaken || isFillBonusClaimed) return;
    auto* app = AppController::Instance();
    if (!app) return;
    // Without a free claim the reward waits for the advert, and args describe what is at stake:
    // the won item with quantity 1, or the coin amount.
    if (!fill_bonus::IsFreeClaim()) {
        AdvertPlacementArgs args;
        const bool water = !outcome.wonVeved.empty();
        args.resourceName = water ? outcome.wonVeved : "coin";
        args.quantity =
            water ? 1 : int32_t(fill_bonus::CoinReward(AppController::CoinMultiplier()));
        engine::Ref<FillBonusBottle> self = this;
        app->ShowRewardedAd(
            "MainFlowView.ClaimFillBonusReward",
            [self]() -> std::optional<platform::sdk::RewardRecord> {
                auto* b = self.Get();
                if (!b || b->rewardTaken) return std::nullopt;
                b->GrantReward();
                return platform::sdk::RewardRecord{"fill_bonus", {}};
            },
            args);
        return;
    }
    // Run has already chosen its ending by now, so using up the free claim here doesn't change
    // which buttons it shows.
    fill_bonus::MarkFreeClaimTaken();
    GrantReward();
    app->UpdateOAPlayerData();
}

void FillBonusBottle::GrantReward() {
    // Set before anything else, so a repeated tap or a late advert callback finds the reward taken
    // and gives nothing more.
    rewardTaken = true;
    isFillBonusClaimed = true;
    engine::Ref<FillBonusBottle> self = this;
    if (outcome.wonVeved.empty()) {
        const int64_t coins = fill_bonus::CoinReward(AppController::CoinMultiplier());
        if (auto* app = AppController::Instance()) app->AddCoins(coins, "watch_video");
        if (auto* panel = PanelCoins::Instance()) panel->valueToBeAdded = coins;
        // The coins are already in the balance, so this is only the show and the closing. Input
        // goes off for the flight and comes back in DelayedHide, so the two belong together.
        auto fly = [self, coins] {
            if (auto* fx = CurrencyEffectController::Instance())
                fx->SpawnCoins(int32_t(coins), engine::Input::pointerPosition(),
                               PanelCoins::Instance());
            moxo::MoxoController::DisableInput();
            if (auto* b = self.Get()) b->HidePanelFillBonus(1.5f);
        };
        if (auto* alert = PopupAlert::Create(
                Localization::GetText("reward"),
                Localization::GetText("reward_watch_video", {{"0", std::to_string(coins)}}))) {
            alert->AddAction(Localization::GetText("ok"), fly)->AddDismissListener(fly)->Show();
        } else {
            // Without an alert there is no OK to press and the panel would stay open, so the
            // flight starts at once.
            fly();
        }
        if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(AppController::TkStoreVideoWatch, 1);
        if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    } else {
        Cosmetics::MarkClaimed(CosmeticType::Veved, outcome.wonVeved);
        // Both fields are static, so they have to be filled before the popup's scene is loaded.
        // The callback then closes the bottle without a delay.
        popups::FillBonusRewardController::id = outcome.wonVeved;
        popups::FillBonusRewardController::callback = [self] {
            if (auto* b = self.Get()) b->HidePanelFillBonus();
        };
        Steps().load(scenes::kFillBonusReward);
    }
    moxo::AttributionExtension::TrackEvent("reward_collected");
}

// ---- drawing over the screen ----

void FillBonusBottle::DrawOverlay(SDL_Renderer* renderer) {
    auto* world = panelFillBonusView.Get();
    auto* cam = GameCamera();
    if (!world || !world->activeInHierarchy() || !cam) return;
    engine::DrawContext ctx = cam->Context(renderer);
    const Vec2 base = world->position();
    const auto& o = Outline();
    // The glass: a pale body and neck behind the water, the walls in front of it.
    const SDL_Color glass = engine::render_util::ToSdl({0.86f, 0.94f, 1.0f, 0.35f});
    const Vec2 body[4] = {base + Vec2{-kInnerHalf, 0}, base + Vec2{kInnerHalf, 0},
                          base + Vec2{kInnerHalf, kBodyTop}, base + Vec2{-kInnerHalf, kBodyTop}};
    engine::draw::Quad(ctx, nullptr, body, {0, 0, 1, 1}, glass);
    const Vec2 shoulder[4] = {base + Vec2{-kInnerHalf, kBodyTop}, base + Vec2{kInnerHalf, kBodyTop},
                              base + Vec2{kNeckHalf, kShoulderTop},
                              base + Vec2{-kNeckHalf, kShoulderTop}};
    engine::draw::Quad(ctx, nullptr, shoulder, {0, 0, 1, 1}, glass);
    const Vec2 neck[4] = {base + Vec2{-kNeckHalf, kShoulderTop},
                          base + Vec2{kNeckHalf, kShoulderTop}, base + Vec2{kNeckHalf, kNeckTop},
                          base + Vec2{-kNeckHalf, kNeckTop}};
    engine::draw::Quad(ctx, nullptr, neck, {0, 0, 1, 1}, glass);
    if (auto* vc = VevedCamera::Instance())
        if (auto* quad = vc->vevedMaterial.Get()) quad->Draw(ctx);
    const SDL_Color wall = engine::render_util::ToSdl({1, 1, 1, 0.9f});
    // The drawn wall is 0.25 wide and centred on the outline, so it covers 0.125 of the inside,
    // while the solid boxes are placed by kSolidWall. Changing kWall alters the look only.
    for (size_t i = 0; i + 1 < o.size(); ++i)
        Segment(ctx, base + o[i], base + o[i + 1], kWall, wall);
    // The filled mark of the next full bottle: a band round the neck.
    Segment(ctx, base + Vec2{-kNeckHalf - 0.1f, kNeckTop - 0.05f},
            base + Vec2{kNeckHalf + 0.1f, kNeckTop - 0.05f}, 0.1f,
            engine::render_util::ToSdl(style::palette::kCancel));
}

}  // namespace veved::flows
