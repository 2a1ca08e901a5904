/*
 * Runs a capsule machine: the box drops in, a press draws a prize, the balls are stirred, and one
 * ball falls out and pays coins or hints. Start launches Opening; GetGacha fixes the prize and
 * hands over to Draw, which animates, multiplies the coins, calls Pay and then brings up the
 * offers. RollAgain goes through a rewarded advert and either pays the same reward again or asks
 * the app for a new machine. The reward and its payout point stay in members because that second
 * payment comes long after the draw. Input switched off by Draw or Skip is tracked in locked_, so
 * that OnDestroy can give it back.
 */
#include "economy/capsule_machine/gacha_ball_controller.h"

#include <algorithm>
#include <memory>

#include "app/app_controller.h"
#include "economy/coin_multiplier.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/counters/panel_hints.h"
#include "engine/core/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio_manager.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "framework/wait.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using engine::Vec2;

namespace {

// The generator is shared with DrawIndex, so each animation roll also moves on the sequence that
// later prizes are drawn from. With a fixed seed, adding or reordering calls here changes those
// prizes.
float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(GachaBallController::rng);
}

void Count(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

void Save() {
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

engine::ui::RectTransform* Rect(engine::GameObject* obj) { return engine::ui::RectOf(obj); }

Vec2 AnchoredOf(engine::GameObject* obj) {
    auto* rt = Rect(obj);
    return rt ? rt->anchoredPosition : Vec2{};
}

Vec2 ScreenPointOf(const engine::GameObject* obj) {
    if (!obj) return {};
    if (auto* rt = engine::ui::RectOf(obj)) {
        const auto c = rt->ScreenCorners();
        // Two opposite corners average to the centre: (10, 20) and (50, 80) give (30, 50).
        return (c[0] + c[2]) * 0.5f;
    }
    return obj->position();
}

void Play(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

void Hide(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    obj->SetLocalScale({0, 0});
}

}  // namespace

// Type 1 has a row of its own and any other value gets the second. Both rows hold seven entries,
// which has to agree with kPrizeCount, since DrawIndex picks by that count.
GachaBallController::PrizeTable GachaBallController::BuildPrizeTable(int32_t prizeType) {
    if (prizeType == 1) return {{{5, 0}, {50, 0}, {100, 0}, {90, 0}, {20, 0}, {0, 1}, {30, 0}}};
    return {{{25, 0}, {50, 0}, {100, 0}, {150, 0}, {250, 0}, {0, 1}, {0, 3}}};
}

int32_t GachaBallController::DrawIndex() {
    // The distribution includes both ends, hence the minus one; each slot is equally likely.
    return std::uniform_int_distribution<int32_t>(0, kPrizeCount - 1)(rng);
}

void GachaBallController::Start() { StartRoutine(Opening()); }

engine::Routine GachaBallController::Opening() {
    Vec2 home{};
    if (auto* rt = Rect(gachaBox.Get())) {
        home = rt->anchoredPosition;
        // The box starts half its height above home and falls back: with a height of 400 and home
        // at y 100 it starts at 300. Home is read first, as this line overwrites it.
        rt->anchoredPosition.y += rt->size().y / 2;
    }
    if (auto* b = buttonGet.Get()) b->SetLocalScale({0, 0});
    if (auto* box = gachaBox.Get()) box->SetLocalScale({0, 0});
    for (auto* b : {buttonRollAgain.Get(), buttonDoubleUp.Get(), buttonSkip.Get()}) Hide(b);
    isDoubleUp = RemoteVars::Get<int32_t>("ads", "double_up") == 1;
    // Set here and not in Draw, so the back key is ignored from the opening until the last offer
    // has been shown; Update checks it.
    isSpinning = true;

    if (auto* g = canvasGroup.Get()) {
        g->alpha = 0;
        tw::Fade(g, 1, 0.2f);
        // A canvas group destroyed during the fade also ends the wait, which would otherwise read
        // through a dead reference.
        co_await engine::Wait::Until([this] { return !canvasGroup || canvasGroup->alpha >= 0.9f; });
    }
    sequence = tw::NewSequence();
    sequence.SetTarget(gameObject());
    if (auto* box = gachaBox.Get()) {
        sequence.InsertCallback(0, [ref = gachaBox] {
            if (auto* b = ref.Get()) b->SetLocalScale({1, 1});
        });
        if (auto* rt = Rect(box))
            sequence.Insert(0, tw::AnchorPos(rt, home, 0.5f).SetEase(tw::Ease::OutBounce));
    }
    if (auto* b = buttonGet.Get())
        sequence.Insert(0.25f, tw::Scale(b, 1.0f, 0.33f).SetEase(tw::Ease::OutBack));
}

void GachaBallController::GetGacha() {
    if (rewardIndex >= 0) return;  // one draw per machine; a fresh one comes with the advert
    if (draw_) StopRoutine(draw_);
    const PrizeTable table = BuildPrizeTable(RemoteVars::Get<int32_t>("free_prize", "prize_type"));
    // The prize is settled before any animation starts. An index of zero or more also marks the
    // machine as used, which is what the check at the top relies on.
    rewardIndex = DrawIndex();
    reward = table[size_t(rewardIndex)];
    draw_ = StartRoutine(Draw());
}

engine::Routine GachaBallController::Draw() {
    moxo::MoxoController::DisableInput();
    locked_ = true;
    // A press can come while the box is still falling. Completing the opening puts the box at home
    // and stops the button's growing from working against the shrinking below.
    if (sequence) sequence.Complete();
    auto* parent = ballParent.Get();
    // Done before the rest heights are read below, because anchored positions are relative to the
    // parent.
    for (auto& ref : gachaBalls)
        if (auto* ball = ref.Get(); ball && parent) ball->SetParent(parent);
    for (auto* b : {buttonGet.Get(), buttonRollAgain.Get(), buttonSkip.Get()}) {
        if (!b) continue;
        tw::Kill(b);
        tw::Scale(b, 0.0f, 0.33f).SetEase(tw::Ease::InBack);
    }

    // The shake: four swings either way, then upright.
    Play(soundRattle);
    if (auto* box = gachaBox.Get()) {
        auto shake = tw::NewSequence();
        shake.SetTarget(box);
        // Eight swings of at most 0.075 s and the 0.05 s return take 0.65 s at the longest, less
        // than the stir's 0.85 s, so waiting for the stir covers the shake too.
        for (int i = 0; i < 4; ++i) {
            const float s = Uniform(5, 10), d = Uniform(0.05f, 0.075f);
            shake.Append(tw::RotateLocal(box, s, d));
            shake.Append(tw::RotateLocal(box, -s, d));
        }
        shake.Append(tw::RotateLocal(box, 0, 0.05f));
    }

    // The stir, alongside: five rounds of kicks, then every ball back to its rest height.
    // Flags the tweens set live apart from this routine: a tween may outlast it.
    // The tweens hold the flags; the waits read them through plain pointers, since a waited-on
    // lambda that owns a shared pointer is destroyed twice by the compiler we build with.
    auto stirred = std::make_shared<bool>(false);
    auto landed = std::make_shared<bool>(false);
    const bool* stirredFlag = stirred.get();
    const bool* landedFlag = landed.get();
    {
        float h = 0;
        if (!gachaBalls.empty())
            if (auto* rt = Rect(gachaBalls[0].Get())) h = rt->size().y;
        std::vector<Vec2> rest;
        // A missing ball still gets an entry, which keeps rest[i] in step with gachaBalls[i].
        for (auto& ref : gachaBalls) rest.push_back(AnchoredOf(ref.Get()));
        auto stir = tw::NewSequence();
        stir.SetTarget(gameObject());
        for (int step = 0; step < 5; ++step) {
            for (auto& ref : gachaBalls) {
                auto* ball = ref.Get();
                auto* rt = Rect(ball);
                if (!rt) continue;
                const float u = Uniform(-1, 1), w = Uniform(0, 1);
                // Kicks scale with the height of the first ball. For h = 80, a and b lie between
                // 10 and 20, so a kick is at most 10 sideways either way, 0 to 80 upwards, with a
                // turn of up to 40 degrees.
                const float a = Uniform(h / 8, h / 4), b = Uniform(h / 8, h / 4);
                engine::Ref<engine::ui::RectTransform> r(rt);
                auto punch = tw::Punch([r] { return r ? r->anchoredPosition : Vec2{}; },
                                       [r](Vec2 v) {
                                           if (auto* t = r.Get()) t->anchoredPosition = v;
                                       },
                                       {u * a * 0.5f, w * b * 4}, 0.2f, 10, 1);
                punch.SetTarget(ball);
                stir.Insert(0.15f * float(step), punch);
                stir.Insert(0.15f * float(step), tw::RotateLocal(ball, u * a * 2, 0.2f));
            }
        }
        for (size_t i = 0; i < gachaBalls.size(); ++i) {
            auto* rt = Rect(gachaBalls[i].Get());
            if (!rt) continue;
            const Vec2 end{rt->anchoredPosition.x, rest[i].y};
            engine::Ref<engine::ui::RectTransform> r(rt);
            auto settle = tw::To([r] { return r ? r->anchoredPosition.y : 0.f; },
                                 [r](float y) {
                                     if (auto* t = r.Get()) t->anchoredPosition.y = y;
                                 },
                                 end.y, 0.1f);
            settle.SetEase(tw::Ease::Linear).SetTarget(gachaBalls[i].Get());
            // The last kicks start at 0.6 s and run to 0.8 s; the settling starts at 0.75 s and
            // ends at 0.85 s, after them, so the rest height is what remains.
            stir.Insert(0.75f, settle);
        }
        stir.OnComplete([stirred] { *stirred = true; });
        // A stir with no ball to move is done at once.
        if (stir.Duration() <= 0) *stirred = true;
    }
    co_await engine::Wait::Until([stirredFlag] { return *stirredFlag; });
    co_await engine::Wait::For(0.25f);

    // The prize ball rolls out of the chute and bounces where it lands.
    auto* prize = rewardedGachaBall.Get();
    if (auto* rt = Rect(prize)) {
        rt->anchoredPosition = AnchoredOf(gachaBallStartPos.Get());
        prize->SetActive(true);
        if (auto* img = rewardedGachaBallImage.Get()) {
            img->gameObject()->SetActive(true);
            if (!gachaBallSprites.empty())
                img->sprite = gachaBallSprites[std::uniform_int_distribution<size_t>(
                    0, gachaBallSprites.size() - 1)(rng)];
        }
        Play(soundDrop);
        // The flag is set on a kill as well as on completion, so a fall cut short cannot leave the
        // routine waiting with input off.
        tw::AnchorPos(rt, AnchoredOf(gachaBallEndPos.Get()), 0.75f)
            .SetEase(tw::Ease::OutBounce)
            .OnComplete([landed] { *landed = true; })
            .OnKill([landed] { *landed = true; });
        co_await engine::Wait::Until([landedFlag] { return *landedFlag; });
        co_await engine::Wait::For(0.5f);
    }

    const Vec2 from =
        ScreenPointOf(rewardedGachaBallImage ? rewardedGachaBallImage->gameObject() : gameObject());
    if (auto* img = rewardedGachaBallImage.Get()) img->gameObject()->SetActive(false);
    // The product is written back into reward, so a double-up pays the multiplied sum again
    // without multiplying twice: if 50 became 100 here, the second payment is another 100.
    if (reward.coins > 0)
        reward.coins = MultiplyCoins(reward.coins, AppController::CoinMultiplier());
    payFrom_ = from;
    Pay();

    locked_ = false;
    moxo::MoxoController::EnableInput();
    co_await engine::Wait::For(1.5f);
    ShowOffer(isDoubleUp ? buttonDoubleUp.Get() : buttonRollAgain.Get());
    co_await engine::Wait::For(1.0f);
    ShowOffer(buttonSkip.Get());
    isSpinning = false;
}

// Credits the current reward and leaves it unchanged, so each call pays it in full once more.
// Without the app nothing is credited or saved; without the effects controller the reward is still
// credited, just not shown flying.
void GachaBallController::Pay() {
    auto* app = AppController::Instance();
    auto* fx = CurrencyEffectController::Instance();
    if (!app) return;
    // The publisher's item-collected event has no call in our analytics stand-in yet.
    if (reward.coins > 0) {
        app->AddCoins(reward.coins, "spin");
        if (fx)
            fx->SpawnCoins(reward.coins, payFrom_, PanelCoins::Instance(), engine::Color::White());
    }
    if (reward.hints > 0) {
        app->AddHints(reward.hints, "spin");
        if (fx)
            fx->SpawnHints(reward.hints, payFrom_, PanelHints::Instance(), engine::Color::White());
    }
    // At once: an advert-paid prize must survive a crash.
    Save();
}

void GachaBallController::ShowOffer(engine::GameObject* button) {
    if (!button) return;
    button->SetActive(true);
    button->SetLocalScale({0, 0});
    tw::Scale(button, 1.0f, 0.2f).SetEase(tw::Ease::OutBack);
}

void GachaBallController::RollAgain() {
    Count(AppController::TkGachaAgainPush);
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<GachaBallController> self(this);
    // Copied at the press, because the callback clears isDoubleUp and must act on the offer the
    // player accepted.
    const bool doubling = isDoubleUp;
    app->ShowRewardedAd(
        "GachaBallController.RollAgain",
        [self, doubling]() -> std::optional<platform::sdk::RewardRecord> {
            auto* s = self.Get();
            // The machine may be gone by the time the advert ends; then nothing is paid, counted
            // or recorded.
            if (!s) return std::nullopt;
            Hide(s->buttonDoubleUp.Get());
            if (!doubling) {
                if (auto* a = AppController::Instance()) a->NewGachaBall();
                Count(AppController::TkGachaAgainWatch);
                return std::nullopt;
            }
            s->Pay();  // the coins were multiplied at the first payment
            // Doubling is offered once; the next press of RollAgain takes the new-machine branch.
            s->isDoubleUp = false;
            s->ShowOffer(s->buttonRollAgain.Get());
            Count(AppController::TkGachaAgainWatch);
            platform::sdk::RewardRecord record;
            record.name = "gacha_ball_double_up";
            if (s->reward.coins > 0) record.products.push_back({"coin", "coin", s->reward.coins});
            if (s->reward.hints > 0)
                record.products.push_back({"hint", "booster", s->reward.hints});
            return record;
        },
        {.oaPlacement = doubling ? "gacha_ball_double_up" : "spin_again_gacha_ball"});
}

void GachaBallController::Skip() {
    // A second press or back key during the fade would otherwise start another fade and unload.
    if (closing_) return;
    closing_ = true;
    moxo::MoxoController::DisableInput();
    locked_ = true;
    auto unload = [self = engine::Ref<GachaBallController>(this)] {
        // Cleared before the scene is unloaded, so OnDestroy does not enable input a second time.
        if (auto* s = self.Get()) s->locked_ = false;
        moxo::MoxoController::EnableInput();
        if (Steps().isLoaded(scenes::kGachaBall)) Steps().unload(scenes::kGachaBall);
    };
    if (auto* g = canvasGroup.Get()) tw::Fade(g, 0, 0.2f).OnComplete(unload);
    else unload();
}

void GachaBallController::Update() {
    if (engine::Input::GetBackUp() && !isSpinning) Skip();
}

void GachaBallController::OnDestroy() {
    // Gone mid-draw or mid-fade (a reload, a scene change): give input back.
    if (locked_) moxo::MoxoController::EnableInput();
    locked_ = false;
    SceneSingleton::OnDestroy();
}

}  // namespace veved
