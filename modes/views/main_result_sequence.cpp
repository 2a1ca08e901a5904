// The main level's result: the stars stored and shown, the third-star offer, the level picture
// taken behind the cover, the free prize and the rating and boss offers; then the next button's
// chain of what is pending before the next level.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/race/race_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/screen_kit.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "modes/views/boss_flow_view.h"
#include "modes/views/fill_bonus_bottle.h"
#include "modes/views/main_flow_view.h"
#include "modes/views/popups/result_popups.h"
#include "services/adverts/advert_facade.h"
#include "services/moxo_controller.h"
#include "services/tracker.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"
#include "simulation/thumbnail_capturer.h"

namespace veved::flows {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

// Burst divides the full circle by this same count, so the number of pieces built and the angle
// between them change together and the ring stays even.
constexpr int kConfettiPieces = 8;
// How far from the middle a piece comes to rest, in the units of anchoredPosition.
constexpr float kConfettiSpread = 70;

// Little stars hidden at the middle of `around`, for Burst to throw out.
engine::GameObject* BuildConfetti(engine::ui::RectTransform* around) {
    auto* burst = kit::Place("Confetti", around, kit::anchor::kCenter, {0, 0}, {10, 10});
    for (int i = 0; i < kConfettiPieces; ++i)
        kit::Picture(kit::Place("Piece", burst, kit::anchor::kCenter, {0, 0}, {18, 18}),
                     "Art/UI/Star_filled.svg");
    // The holder stays hidden until Burst switches it on, so the stacked pieces are not seen
    // waiting on the star or ribbon.
    burst->gameObject()->SetActive(false);
    return burst->gameObject();
}

// Throws the pieces out in a ring that fades as it spreads.
void Burst(const engine::Ref<engine::GameObject>& confetti) {
    auto* burst = confetti.Get();
    if (!burst) return;
    burst->SetActive(true);
    int i = 0;
    for (auto* piece : burst->children()) {
        // Eight pieces give steps of about 0.785 radians, or 45 degrees, and the added 0.4 turns
        // the ring so that no piece flies straight along an axis. The first piece comes to rest
        // near (64, 27). The index moves on even for a piece that is skipped below, which leaves a
        // gap and keeps the others in place.
        const float a = 6.2831853f * float(i++) / float(kConfettiPieces) + 0.4f;
        auto* rt = piece->GetComponent<engine::ui::RectTransform>();
        auto* image = piece->GetComponent<engine::ui::Image>();
        if (!rt || !image) continue;
        // An earlier burst leaves the pieces spread out and transparent, so place and opacity are
        // set back before the new tweens start.
        rt->anchoredPosition = {0, 0};
        image->color.a = 1;
        tw::AnchorPos(rt, {std::cos(a) * kConfettiSpread, std::sin(a) * kConfettiSpread}, 0.5f)
            .SetEase(tw::Ease::OutQuad);
        // The fade runs from 0.25 s to 0.6 s and the flight ends at 0.5 s, so a piece disappears
        // just after it stops.
        tw::Fade(image, 0, 0.35f).SetDelay(0.25f);
    }
}

void PlayClip(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(clip);
}

// The running game's level comes first; the selected level answers only while there is no game
// controller.
int64_t ScreenLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

// Turns a collection and key into one id before the lookup. The fallback is used when that id has
// no remote value, not when the value is zero.
int32_t RemoteInt(const std::string& collection, const std::string& key, int32_t fallback) {
    const std::string id = RemoteVars::ConvertLegacyId(collection, key);
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : fallback;
}

int32_t RemoteInt(const std::string& id, int32_t fallback) {
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : fallback;
}

// An empty or dead reference is passed over, so callers may name buttons that have not been built.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}

// Before the preferences are initialized the count is dropped, not kept for later.
void AddCounter(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

// The boss level offered after main level L, or 0.
int32_t BossAfter(int64_t level) {
    // The place in the table gives the boss number: level 13 stands at index 1, so it offers boss
    // 2. The loop's bound of 5 is the table's length and has to change with it.
    constexpr int64_t kAfter[] = {5, 13, 23, 33, 43};
    for (int32_t i = 0; i < 5; ++i)
        if (kAfter[i] == level) return i + 1;
    return 0;
}

// Expects an object already scaled to zero, as ResultSequence and BossOffer prepare theirs; the
// easing overshoots full size a little before settling.
void Grow(engine::GameObject* obj) {
    if (obj) tw::Scale(obj, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
}

// A second of rest, then a shake to each side, for ever.
void StartNudge(engine::GameObject* obj) {
    if (!obj) return;
    engine::Ref<engine::GameObject> ref = obj;
    // The function has to call itself again, so it lives behind a shared pointer. It captures
    // itself only weakly, since a strong capture would make it own itself and never be freed. The
    // strong copies sit in the callbacks of the running tweens.
    auto shake = std::make_shared<std::function<void()>>();
    *shake = [ref, weak = std::weak_ptr<std::function<void()>>(shake)] {
        auto* o = ref.Get();
        auto again = weak.lock();
        if (!o || !again) return;
        // One round takes 1.2 s: a second of delay, then 0.1 s to each side. The second shake
        // starts the next round when it completes, and a destroyed button breaks the chain at the
        // next check of the reference.
        tw::PunchRotation(o, -10, 0.1f, 10, 1).SetDelay(1).OnComplete([ref, again] {
            if (auto* o2 = ref.Get())
                tw::PunchRotation(o2, 10, 0.1f, 10, 1).OnComplete([again] { (*again)(); });
        });
    };
    // The loop keeps itself alive through its tweens and ends with the button.
    tw::To([] { return 0.0f; }, [](float) {}, 0, 0).SetTarget(obj).OnComplete([shake] {
        (*shake)();
    });
}

}  // namespace

// ---- storing the result ----

void MainFlowView::ApplyStarsToLevel(int32_t stars, float totalPlaytime) {
    // Runs once with the stars of the win and a second time with 3 if the advert for the third
    // star was watched, so calling it again for the same result must do no harm.
    const int64_t level = ScreenLevel();
    auto* app = AppController::Instance();
    if (app) {
        // The larger of the new and the stored stars is passed on, so a replay never lowers a
        // result: 1 star on a level stored with 3 stays 3. This comes before the chapter check
        // below, so that the check is made with this win counted.
        app->CompleteLevel(level, std::max(stars, AppController::GetLevelStars(level)),
                           totalPlaytime);
        const int64_t count = app->LevelCount();
        if (level < count) {
            // A locked chapter keeps the player on this level until its stars are there.
            if (AppController::IsChapterUnlocked(AppController::GetLevelChapter(level + 1)))
                AppController::ChooseLevel(level + 1);
        } else {
            // After the last level there is nothing further to select, so the selection stays on
            // the last one.
            AppController::ChooseLevel(count);
        }
        // Three stars can be had on a level, so 50 levels show a total of 150. The label exists
        // because ResultSequence builds the panel before it stores the stars.
        if (auto* t = starsText.Get())
            t->text =
                std::to_string(AppController::CurrentStars()) + "/" + std::to_string(count * 3);
    }
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
    ResetRetryCounter();
}

// ---- the sequence ----

void MainFlowView::OnCompleted() { StartRoutine(ResultSequence()); }

// A coroutine that hands control back at each co_await, so the popups, the cover and the capture
// report to it through shared flags. Two star counts run through it: received, the best of this
// attempt and the stored result, decides the offers, while shownStars decides what is animated.
engine::Routine MainFlowView::ResultSequence() {
    // Comes first because ApplyStarsToLevel writes into a label made here. On later runs it
    // returns at once.
    BuildResultPanel();
    resultSequenceDone = false;
    Steps().disableInput();
    const int64_t level = ScreenLevel();
    bool bottle = AppController::IsFillBonusEnabled();
    if (!isUserPropertiesInitialized) {
        moxo::Tracker::UpdateUserProperties();
        isUserPropertiesInitialized = true;
    }
    // Read before ApplyStarsToLevel overwrites it; afterwards a first win could no longer be told
    // from a replay. The bottle, the third-star offer and the bonus offer depend on this older
    // value.
    const int32_t oldStars = AppController::GetLevelStars(level);
    // The bonus bottle belongs to a first win, so a level that already has stars goes without it.
    if (oldStars > 0) bottle = false;
    auto* container = LevelController::Instance();
    const int32_t attemptStars =
        container && container->Flow() ? container->Flow()->GetStarReceived() : 0;
    // An attempt worth 1 star on a level stored with 2 gives 2 here, so the third-star offer is
    // still made.
    int32_t received = std::max(attemptStars, oldStars);
    // This attempt's time is added to the level's stored total once, and the local count is
    // cleared. The total is kept, so that the second call of ApplyStarsToLevel passes the same
    // figure and does not add the time again.
    const float total = AppController::IncrementLevelPlaytime("main", level, playtime);
    playtime = 0;
    ApplyStarsToLevel(received, total);

    // The third star for an advert, or a look at the answer.
    const int32_t mode = RemoteInt("ads", "complete_stars", 1);
    completeStarsWatched = false;
    // Zero or less switches the offer off, 1 opens the popup for the third star, and a higher mode
    // opens the look at the answer. A stored third star makes received 3, so that level gets no
    // offer.
    if (received == 2 && mode >= 1 && oldStars <= 2) {
        co_await engine::Wait::For(2);
        auto reported = std::make_shared<bool>(false);
        // The popup's callback may run after this view is destroyed, so it holds a reference it
        // can test and not a bare this.
        engine::Ref<MainFlowView> self = this;
        const char* scene = mode == 1 ? scenes::kCompleteStars : scenes::kPreviewAnswer;
        // The scene is loaded before its controller is looked up. If no controller turns up, the
        // flag is set by hand, since otherwise the wait below would never end.
        Steps().load(scene);
        Steps().enableInput();
        if (mode == 1) {
            if (auto* popup = popups::CompleteStarsController::Instance()) {
                // The flag is set before the view is tested, so the wait ends whether or not the
                // advert was watched. Only a watched advert stores the third star.
                popup->callback = [self, reported, total](bool watched) {
                    *reported = true;
                    auto* v = self.Get();
                    if (!v || !watched) return;
                    v->completeStarsWatched = true;
                    v->ApplyStarsToLevel(3, total);
                };
            } else {
                *reported = true;
            }
        } else if (auto* popup = popups::PreviewAnswerController::Instance()) {
            // Here only a report of false ends the wait. After true the sequence stays parked, so
            // the result does not come up on that report.
            popup->callback = [reported](bool shown) {
                if (!shown) *reported = true;
            };
        } else {
            *reported = true;
        }
        // The flag outlives the wait (the popup may hold it longer); the wait reads it plainly.
        const bool* done = reported.get();
        // The bare pointer stays valid because the shared flag it points to is held by this
        // coroutine for the length of the wait.
        co_await engine::Wait::Until([done] { return *done; });
        if (completeStarsWatched) received = 3;
    } else if (!skipped) {
        // Two seconds to see the finished level before anything covers it; a skipped level goes on
        // without them.
        co_await engine::Wait::For(2);
        Steps().enableInput();
    }

    // The rating prompt: from the remote level on, then once in every remote count.
    showRateUs = false;
    // Nothing is asked once the rating preference is set. The counter moves only on results that
    // pass this test, so wins below the remote level do not use up its rounds.
    if (SecurePrefs::IsInitialized() && !SecurePrefs::GetBool(AppController::PrefsRate) &&
        level >= RemoteInt("rate", "level", 33)) {
        const int32_t counter = SecurePrefs::GetInt("rate_counter");
        if (counter == 0) showRateUs = true;
        const int32_t next = counter + 1;
        // With a count of 20 the counter runs from 0 to 19 and returns to 0, so the prompt falls
        // on the 1st, 21st and 41st result that qualifies. It moves on even if the prompt is
        // cancelled further down.
        SecurePrefs::SetInt("rate_counter", next >= RemoteInt("rate", "iter", 20) ? 0 : next);
    }
    // Decided while showRateUs still holds the counter's answer. A prompt that the new menu or the
    // boss offer cancels below therefore does not bring the free prize back for this result.
    const bool freePrize = received >= RemoteInt("free_prize", "min_star", 3) && !showRateUs;
    if (AppController::IsNewMenuActive()) {
        showRateUs = false;
        // A first win of every fourth level offers the bonus levels while the last is unplayed.
        auto* app = AppController::Instance();
        // The number of bonus levels doubles as the number of the last one; without stars on that
        // one the offer still stands.
        const int64_t lastBonus = app ? app->GetLevelCount("bonus") : 0;
        // Levels 4, 8, 12 and so on qualify, and only when nothing was stored for them before this
        // win. The hook itself is tested last, as it may be unset.
        if (oldStars == 0 && received >= 1 && level >= 4 && level % 4 == 0 &&
            AppController::GetLevelStars("bonus", lastBonus) == 0 && offerBonusLevel)
            offerBonusLevel();
    }

    // The boss offer cancels the rating prompt; each boss is offered once.
    showBossLevel = false;
    if (const int32_t boss = BossAfter(level); boss > 0 && AppController::IsBossLevelEnabled()) {
        const std::string key = "boss_level_offered_" + std::to_string(boss);
        // The mark is written when the offer is decided, not when the panel opens, so leaving the
        // screen in between does not bring the same boss up again. Without preferences no boss is
        // offered, since the mark could not be kept.
        if (SecurePrefs::IsInitialized() && !SecurePrefs::HasKey(key)) {
            SecurePrefs::SetBool(key, true);
            showBossLevel = true;
            bossLevel = boss;
            showRateUs = false;
        }
    }

    // Behind the cover: the hint lines go and the level's picture is taken. A picture that
    // fails or never comes must not hold the player here.
    auto covered = std::make_shared<bool>(false);
    // Both flags are shared with callbacks that may still run after the time limit below has
    // passed or this coroutine has ended, so they cannot be plain locals.
    auto saved = std::make_shared<bool>(false);
    const std::string prefix = container ? container->ThumbnailPrefix() : std::string();
    PanelFade::Show([covered, saved, prefix, level] {
        *covered = true;
        if (auto* race = RaceController::Instance()) race->ClosePanelProgress();
        // The hints have to go before the capture starts, or they would be part of the level's
        // picture.
        if (auto* dc = DrawController::Instance()) dc->ClearHints();
        auto* capturer = ThumbnailCapturer::Instance();
        // Without a prefix there is no name to save under, so no picture is taken and the wait is
        // released at once.
        if (prefix.empty()) {
            *saved = true;
        } else if (!capturer) {
            engine::Log::Warning("No level picture: nothing to take it with.");
            *saved = true;
        } else {
            // The callback takes what it needs by value and leaves the view alone, so a late
            // picture can still be saved. A failed save is logged and counts as finished, which
            // lets the result go on.
            capturer->Capture([saved, prefix, level](engine::Picture picture) {
                if (!AppController::SaveLevelPreview(level, picture, prefix))
                    engine::Log::Warning("The level picture of level " + std::to_string(level) +
                                         " could not be saved; the result goes on without it.");
                *saved = true;
            });
        }
    });
    float waited = 0;
    while (!(*covered && *saved)) {
        // The limit counts from the moment the cover is closed, so a slow fade does not use up the
        // picture's time. Unscaled time is added, which keeps the limit running even if game time
        // is stopped.
        if (*covered && waited >= kThumbnailTimeout) {
            engine::Log::Warning("The level picture did not come within " +
                                 std::to_string(int(kThumbnailTimeout)) +
                                 " s; the result goes on without it.");
            break;
        }
        co_await engine::Wait::NextFrame();
        if (*covered) waited += engine::Time::unscaledDeltaTime();
    }
    // False means that the time limit ran out. It is true as well when there was nothing to take
    // or the save failed, so it is no proof that a picture exists.
    thumbnailSaved = *saved;

    // A finished race shows its result first; its close leaves the screen covered for ours.
    if (auto* race = RaceController::Instance(); race && RaceController::HasResult()) {
        race->ShowPanelResultImmediately(true);
        PanelFade::Hide();
        // The reference is asked again each frame, so a race controller destroyed meanwhile ends
        // the wait like a closed panel does.
        engine::Ref<RaceController> raceRef = race;
        while (raceRef.Get() && raceRef.Get()->IsResultShown()) co_await engine::Wait::NextFrame();
    }

    SetShown(panelGame, false);
    // With a bonus bottle the cover stays closed here, and the result panel appears only after the
    // bottle has been played.
    if (!bottle) {
        SetShown(panelResult, true);
        PanelFade::Hide();
    }
    // There is no wait between the opening of the cover above and the hiding of the level below,
    // so both happen within one frame and the old level does not flash up.
    Steps().clearSpawnedObjects();
    if (auto* dc = DrawController::Instance()) dc->ClearLines();
    if (container) container->gameObject()->SetActive(false);
    if (bottle) {
        // The bonus runs to its end inside this sequence, so the stars and buttons below wait for
        // it.
        co_await RunFillBonusBottle(*this, level);
        SetShown(panelResult, true);
        PanelFade::Hide();
    }

    // Has to run before the next lines, because it decides which of the prize buttons
    // shownFreePrizeButton refers to. It names one even when no prize is offered, and that one is
    // then hidden.
    ChooseFreePrizeButton(freePrize);
    SetShown(shownFreePrizeButton, freePrize);
    SetShown(buttonRateUs, showRateUs);
    // The buttons are shrunk to nothing and brought out one after another by Grow at the end, the
    // next button last.
    for (auto* o : {shownFreePrizeButton.Get(), buttonRateUs.Get(), buttonNextLevel.Get()})
        if (o) o->SetLocalScale({0, 0});
    for (auto& star : resultStars)
        if (auto* s = star.Get()) s->gameObject()->SetActive(false);
    if (auto* r = ribbonCompleted.Get()) r->SetActive(false);
    co_await engine::Wait::For(0.3f);

    // A replay shows what this attempt scored; the stored best stays.
    shownStars = completeStarsWatched ? 3 : attemptStars;
    for (auto& c : confetti)
        if (auto* o = c.Get()) o->SetActive(false);
    // The count is held to the number of star images, so a larger score cannot run past the list.
    for (int32_t j = 0; j < shownStars && j < int32_t(resultStars.size()); ++j) {
        if (auto* s = resultStars[size_t(j)].Get()) {
            auto* o = s->gameObject();
            o->SetActive(true);
            // The star starts at double size and shrinks onto its place; confetti and vibration
            // follow when it lands. The shrink takes 0.3 s and the loop waits 0.2 s, so the next
            // star sets off before this one is down.
            o->SetLocalScale({2, 2});
            engine::Ref<engine::GameObject> burst = size_t(j) < confetti.size()
                                                        ? confetti[size_t(j)]
                                                        : engine::Ref<engine::GameObject>();
            tw::Scale(o, 1.0f, 0.3f).OnComplete([burst] {
                Burst(burst);
                if (auto* m = moxo::MoxoController::Instance()) m->TriggerTaptic(2);
            });
        }
        PlayClip(soundStar);
        co_await engine::Wait::For(0.2f);
    }
    if (auto* r = ribbonCompleted.Get()) {
        r->SetActive(true);
        // The resting scale is read before the ribbon is enlarged, or the tween would end at the
        // enlarged size.
        const engine::Vec2 end = r->localScale();
        r->SetLocalScale({3, 3});
        // The last confetti is the ribbon's, because BuildResultPanel adds it after those of the
        // stars.
        engine::Ref<engine::GameObject> last =
            confetti.empty() ? engine::Ref<engine::GameObject>() : confetti.back();
        tw::Scale(r, end, 0.3f).SetEase(tw::Ease::InQuad).OnComplete([last] {
            Burst(last);
            if (auto* m = moxo::MoxoController::Instance()) m->TriggerTaptic(2);
        });
    }
    co_await engine::Wait::For(0.1f);
    PlayClip(soundComplete);
    co_await engine::Wait::For(0.9f);

    // At most one offer is brought out, and it has a second to itself before the next button
    // grows.
    if (freePrize && shownFreePrizeButton) {
        Grow(shownFreePrizeButton.Get());
        StartNudge(shownFreePrizeButton.Get());
        if (AppController::IsNewMenuActive()) Steps().enableInput();
        co_await engine::Wait::For(1);
    } else if (showRateUs && buttonRateUs) {
        Grow(buttonRateUs.Get());
        StartNudge(buttonRateUs.Get());
        co_await engine::Wait::For(1);
    }
    Grow(buttonNextLevel.Get());
    co_await engine::Wait::For(0.1f);
    // Set only at the very end, so it stays false through the waits, the popups and the bonus
    // bottle.
    resultSequenceDone = true;
}

// ---- the free prize ----

void MainFlowView::ChooseFreePrizeButton(bool offered) {
    // The gacha button is the answer for each path that finds nothing better. An empty
    // freePrizeType means that no cosmetic was chosen.
    shownFreePrizeButton = buttonGacha;
    freePrizeType.clear();
    auto* app = AppController::Instance();
    if (!offered || !app) return;
    const FreePrizeType kind = app->GetCurrentFreePrizeType();
    if (kind == FreePrizeType::GachaBall) {
        shownFreePrizeButton = buttonGachaBall;
        return AddCounter("tracker_gacha_icon");
    }
    if (kind == FreePrizeType::Gacha) return AddCounter("tracker_spinwheel_icon");

    // A cosmetic: a glass or a pencil the player does not own and that is worth a prize.
    std::vector<FreePrizeType> candidates{FreePrizeType::CosmeticGlass, FreePrizeType::CosmeticPen};
    // Collects the ids that may be given away: not owned, not limited and at or above the least
    // price. With a least price of 2000, unowned glasses at 500, 2500 and 3000 leave two. A
    // rejected item whose GetUnlockLimitedDuration is 1 or more empties the list and ends the
    // walk, which takes that whole kind out of the draw.
    auto walk = [&](auto list, CosmeticType type, int32_t minPrice, FreePrizeType candidate) {
        std::vector<std::string> ids;
        for (const auto& item : list) {
            const bool excluded =
                Cosmetics::HasItem(type, item.id) || item.GetPrice() < minPrice || item.isLimited;
            if (!excluded) {
                ids.push_back(item.id);
                continue;
            }
            if (Cosmetics::GetUnlockLimitedDuration(type, item.id) >= 1) {
                ids.clear();
                break;
            }
        }
        // A kind without ids leaves the candidates, and the draw below relies on this: a chosen
        // kind has at least one id.
        if (ids.empty()) std::erase(candidates, candidate);
        return ids;
    };
    const auto glasses =
        walk(Cosmetics::allGlasses(), CosmeticType::Glass,
             RemoteInt("ads", "free_prize_glass_min_price", 2000), FreePrizeType::CosmeticGlass);
    const auto pencils =
        walk(Cosmetics::allPencils(), CosmeticType::Pencil,
             RemoteInt("ads", "free_prize_pencil_min_price", 1000), FreePrizeType::CosmeticPen);
    // With neither kind left the gacha button chosen at the top stays, and its counter is raised.
    if (candidates.empty()) return AddCounter("tracker_spinwheel_icon");
    static std::mt19937 random{std::random_device{}()};
    FreePrizeType chosen = kind;
    // The prize type asked for is kept if it is still possible. If it was a glass and no glass is
    // left, pencils are the one candidate and are chosen; with both left, an unlisted type is
    // replaced by either at random.
    if (std::find(candidates.begin(), candidates.end(), kind) == candidates.end())
        chosen =
            candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    const auto& ids = chosen == FreePrizeType::CosmeticPen ? pencils : glasses;
    // The list cannot be empty here, so size minus one does not wrap around.
    freePrizeId = ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(random)];
    if (chosen == FreePrizeType::CosmeticPen) {
        freePrizeType = "pencil";
        shownFreePrizeButton = buttonFreePencil;
        for (const auto& p : Cosmetics::allPencils())
            if (p.id == freePrizeId) {
                if (auto* i = buttonFreePencilImage.Get()) i->sprite = p.LoadSprite();
                if (auto* t = buttonFreePencilPriceText.Get())
                    t->text = brisvel::Extensions::Format(p.GetPrice());
            }
        return AddCounter(AppController::TkPencilPrizeIcon);
    }
    freePrizeType = "glass";
    shownFreePrizeButton = buttonFreeGlass;
    for (const auto& g : Cosmetics::allGlasses())
        if (g.id == freePrizeId) {
            if (auto* i = buttonFreeGlassImage.Get()) {
                i->sprite = g.LoadGlassSprite();
                // Glasses take a tint along with their sprite, which the pencil branch does not
                // need to set.
                i->color = g.color;
            }
            if (auto* t = buttonFreeGlassPriceText.Get())
                t->text = brisvel::Extensions::Format(g.GetPrice());
        }
    AddCounter(AppController::TkGlassPrizeIcon);
}

// Serves both the glass and the pencil button, telling them apart by the freePrizeType that
// ChooseFreePrizeButton left. The press is counted before the checks, so it counts even when no
// advert follows.
void MainFlowView::GetFreePrize() {
    const bool glass = freePrizeType == "glass";
    AddCounter(glass ? AppController::TkGlassPrizePush : AppController::TkPencilPrizePush);
    auto* app = AppController::Instance();
    if (!app || freePrizeId.empty()) return;
    // The id is copied for the reward callback, which does not touch the view and so still pays if
    // the screen is gone when the advert ends.
    const std::string id = freePrizeId;
    app->ShowRewardedAd("MainFlowView.GetFreePrize", [glass, id] {
        AddCounter(glass ? AppController::TkGlassPrizeWatch : AppController::TkPencilPrizeWatch);
        const CosmeticType type = glass ? CosmeticType::Glass : CosmeticType::Pencil;
        // The item is unlocked first, then equipped, and the save comes after both so that it
        // holds the two changes.
        Cosmetics::UnlockItem(type, id, "", true);
        Cosmetics::UseItem(type, id);
        if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
        if (auto* box = PopupAlert::Create(
                Localization::GetText("reward"),
                Localization::GetText(glass ? "free_prize_glass_2" : "free_prize_pencil_2")))
            box->AddAction(Localization::GetText("ok"), nullptr)->Show();
        platform::sdk::RewardRecord record{"result_free_prize", {{id, "item", 1}}};
        return std::optional<platform::sdk::RewardRecord>{record};
    });
}

void MainFlowView::Gacha() {
    // With an advert ready the button goes away at once, so it cannot be pressed twice for one
    // result. Without one it stays for another try.
    if (moxo::AdvertFacade::IsRewardedAdAvailable()) SetShown(buttonGacha, false);
    BaseFlowView::Gacha();
}

void MainFlowView::GachaBall() {
    if (moxo::AdvertFacade::IsRewardedAdAvailable()) SetShown(buttonGachaBall, false);
    BaseFlowView::GachaBall();
}

// ---- what the next button does ----

void MainFlowView::ShowRateUs() {
    if (auto* app = AppController::Instance()) app->ShowRateUs(nullptr);
    // Cleared even when there is no app to ask; otherwise NextLevel and ChooseLevels would keep
    // turning back here and the player could not go on.
    showRateUs = false;
}

// One press deals with the first thing pending and stops there. The panels shown on the way call
// NextLevel again when they finish, and the chain is then walked from the top, so each step needs
// a condition that no longer holds the second time.
void MainFlowView::NextLevel() {
    if (showRateUs) return ShowRateUs();
    if (showBossLevel) return ShowBossLevel();
    const int64_t level = ScreenLevel();
    auto* app = AppController::Instance();
    engine::Ref<MainFlowView> self = this;
    if (AppController::IsRaceEnabled() && level == RemoteInt("raceLevelStart", 7) &&
        !RaceController::HasOffered()) {
        if (auto* race = RaceController::Instance()) {
            race->ShowPanelJoin([self] {
                if (auto* v = self.Get()) v->NextLevel();
            });
            return;
        }
        engine::Log::Warning(
            "The race cannot be offered: no race controller; the next level "
            "follows.");
    }
    // The announcement stops the chain only where both of its scenes are registered, because its
    // callback is what brings the player back here. Otherwise the chain simply goes on.
    if (app && AppController::IsChallengeEnabled() &&
        app->AttemptToShowChallengeUnlockedTutorial(level, [self] {
            if (auto* v = self.Get()) v->NextLevel();
        })) {
        const bool popupExists =
            engine::SceneManager::IsRegistered(scenes::kTutorialChallenges) &&
            engine::SceneManager::IsRegistered(scenes::kDontSpillPart2Unlocked);
        if (popupExists) return;
        engine::Log::Info(
            "The challenge announcement is not in the game yet; the next level "
            "follows.");
    }
    // The gate belongs to the chapter of the following level, not of the one just played. If it is
    // shut, the alert names the stars needed and its button leads to ChooseLevels.
    const int64_t chapter = AppController::GetLevelChapter(level + 1);
    if (!AppController::IsChapterUnlocked(chapter)) {
        const std::string needed = std::to_string(AppController::GetStarsNeededInChapter(chapter));
        if (auto* box = PopupAlert::Create(
                Localization::GetText("not_enough_stars"),
                Localization::GetText("collect_stars_to_unlock", {{"0", needed}})))
            box->AddAction(Localization::GetText("ok"),
                           [self] {
                               if (auto* v = self.Get()) v->ChooseLevels();
                           })
                ->Show();
        return;
    }
    const int64_t count = app ? app->LevelCount() : 0;
    if (level >= count) {
        AppController::ChooseLevel(count);
        return ChooseLevels();
    }
    Steps().disableInput();
    // The callback captures nothing of the view, since reloading the game scene may destroy it.
    // Input returns only once the screen is covered, which keeps a second press from starting
    // another change.
    PanelFade::Show([] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        GameController::showHintOnRetry = false;
        // Loads the level that AppController holds as current, which ApplyStarsToLevel has moved
        // forward, and does not work out the number again here.
        if (auto* home = MainController::Instance())
            home->ReloadGameScene("main", AppController::CurrentLevel());
        if (AppController::IsNewMenuActive() && showOverlay) showOverlay();
    });
}

void MainFlowView::ChooseLevels() {
    // A pending rating prompt takes this press too; the next press then goes to the levels.
    if (showRateUs) return ShowRateUs();
    const bool levelSelect = engine::SceneManager::IsRegistered(scenes::kLevels);
    if (!levelSelect)
        engine::Log::Info(
            "The level select is not in the game yet; the last open level "
            "follows.");
    Steps().disableInput();
    PanelFade::Show([levelSelect] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        auto* home = MainController::Instance();
        if (!levelSelect) {
            // Back to the level the star gate holds the player on.
            if (home) home->ReloadGameScene("main", AppController::CurrentLevel());
            return;
        }
        // The game scene is unloaded before the level select is loaded, and only if it is there,
        // as this can be reached without it.
        if (Steps().isLoaded(scenes::kGame)) Steps().unload(scenes::kGame);
        Steps().load(scenes::kLevels);
    });
}

// ---- the boss offer ----

void MainFlowView::ShowBossLevel() {
    // Cleared before the panel opens, so that NextLevel passes this step when the player turns the
    // offer down.
    showBossLevel = false;
    StartRoutine(BossOffer());
}

// The panel opens with its play button alone; the button to refuse grows in after 1.25 s.
engine::Routine MainFlowView::BossOffer() {
    BuildResultPanel();
    engine::Log::Info("Offered: Boss Level - " + std::to_string(bossLevel));
    if (auto* b = panelBossNoThanks.Get()) {
        b->SetActive(false);
        b->SetLocalScale({0, 0});
    }
    SetShown(panelBoss, true);
    if (auto* t = panelBossRewardText.Get())
        t->text = brisvel::Extensions::Format(RemoteInt("BossLevel_reward_coins", 250));
    if (auto* w = panelBossWindow.Get())
        tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
    co_await engine::Wait::For(1.25f);
    if (auto* b = panelBossNoThanks.Get()) {
        b->SetActive(true);
        Grow(b);
    }
}

void MainFlowView::PlayBossLevel() {
    const int32_t boss = bossLevel;
    // Without the boss template the panel is closed and the normal chain resumes. It cannot loop
    // back, since ShowBossLevel has already cleared its flag.
    if (!engine::Templates::Exists("Views/boss")) {
        engine::Log::Info("The boss level is not in the game yet; the next level follows.");
        SetShown(panelBoss, false);
        return NextLevel();
    }
    // The lives are set back before the scene is loaded, so the boss begins with a fresh count.
    BossFlowView::ResetLives();
    Steps().disableInput();
    PanelFade::Show([boss] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        if (auto* home = MainController::Instance()) home->ReloadGameScene("boss", boss);
    });
}

void MainFlowView::RejectBossLevel() {
    engine::Log::Info("Dismissed: Boss Level - " + std::to_string(bossLevel));
    SetShown(panelBoss, false);
    NextLevel();
}

// ---- the result panel's buttons and the boss offer ----

void MainFlowView::BuildResultPanel() {
    auto* result = panelResult.Get();
    // The next button doubles as the mark that everything here has been built, so ResultSequence
    // and BossOffer may both call this without making a second set.
    if (!result || buttonNextLevel) return;
    // The panel is switched on while its parts are added and gets its former state back at the
    // end, so building it does not reveal it.
    const bool wasActive = result->activeSelf();
    result->SetActive(true);
    auto* ribbon = kit::Place("RibbonCompleted", result, kit::anchor::kTop, {0, 10}, {300, 56});
    kit::Panel(ribbon, style::art::kPanel, style::palette::kConfirm);
    kit::Label(kit::Fill("Text", ribbon, 4), style::kCaption,
               Localization::GetText("level_complete"));
    ribbonCompleted = ribbon->gameObject();
    // The order matters to ResultSequence: one confetti for each star image first, then the
    // ribbon's as the last entry.
    confetti.clear();
    for (auto& star : resultStars)
        if (auto* image = star.Get())
            confetti.emplace_back(
                BuildConfetti(image->gameObject()->GetComponent<engine::ui::RectTransform>()));
    confetti.emplace_back(BuildConfetti(ribbon));
    soundStar = engine::Audio::LoadClip("star");
    soundComplete = engine::Audio::LoadClip("complete");
    starsText = kit::Label(
        kit::Place("StarsText", result, kit::anchor::kBottom, {0, 35}, {300, 40}), style::kBody);

    // The row has three places: next in the middle, rating on the left, and one on the right
    // shared by four prize buttons, of which ChooseFreePrizeButton picks one.
    auto* row = kit::Place("PanelButtons", result, kit::anchor::kBottom, {0, -70}, {410, 90});
    buttonNextLevel =
        kit::Button("ButtonNextLevel", row, kit::anchor::kCenter, {0, 0},
                    style::Icon("Art/UI/Button_next.svg"), this, &MainFlowView::NextLevel)
            ->gameObject();
    buttonRateUs =
        kit::Button("ButtonRateUs", row, kit::anchor::kCenter, {-120, 0},
                    style::Icon("Art/UI/Star_filled.svg"), this, &MainFlowView::ShowRateUs)
            ->gameObject();
    buttonGacha = kit::Button("ButtonGacha", row, kit::anchor::kCenter, {120, 0},
                              style::Icon("Art/UI/Button_play.svg"), this, &MainFlowView::Gacha)
                      ->gameObject();
    buttonGachaBall =
        kit::Button("ButtonGachaBall", row, kit::anchor::kCenter, {120, 0},
                    style::Icon("Art/UI/Button_play.svg"), this, &MainFlowView::GachaBall)
            ->gameObject();
    // Fills the two references passed in, so the glass and pencil buttons share their layout and
    // their handler but keep their own picture and price.
    auto prizeButton = [&](const char* name, engine::Ref<engine::ui::Image>& image,
                           engine::Ref<engine::ui::Text>& price) {
        auto* b = kit::Button(name, row, kit::anchor::kCenter, {120, 0},
                              style::Icon(style::art::kPanel), this, &MainFlowView::GetFreePrize);
        image = kit::Picture(kit::Fill("Image", b, 10), "Art/UI/Coin.svg");
        price = kit::Label(kit::Place("PriceText", b, kit::anchor::kBottom, {0, -12}, {90, 26}),
                           style::kCaption);
        return b->gameObject();
    };
    buttonFreeGlass =
        prizeButton("ButtonFreeGlass", buttonFreeGlassImage, buttonFreeGlassPriceText);
    buttonFreePencil =
        prizeButton("ButtonFreePencil", buttonFreePencilImage, buttonFreePencilPriceText);
    // The optional buttons start hidden and the sequence shows those it needs. The next button is
    // left on, as the sequence hides it by scale alone.
    for (auto* o : {buttonRateUs.Get(), buttonGacha.Get(), buttonGachaBall.Get(),
                    buttonFreeGlass.Get(), buttonFreePencil.Get()})
        o->SetActive(false);
    result->SetActive(wasActive);

    // The boss offer, over the whole screen.
    auto* boss = kit::Fill("PanelBoss", gameObject());
    kit::Panel(boss, "", style::palette::kDim);
    panelBoss = boss->gameObject();
    auto* window = kit::Place("Window", boss, {430, 340});
    kit::Panel(window, style::art::kPanel);
    panelBossWindow = window->gameObject();
    kit::Label(kit::Place("Title", window, kit::anchor::kCenter, {0, 110}, {380, 60}),
               style::kPopupTitle, Localization::GetText("boss_level_title"));
    // Left empty here because BossOffer writes the reward in when the panel opens.
    panelBossRewardText = kit::Label(
        kit::Place("RewardText", window, kit::anchor::kCenter, {0, 40}, {380, 50}), style::kTitle);
    auto* play = kit::Button("ButtonPlay", window, kit::anchor::kCenter, {0, -40},
                             style::kConfirmButton, this, &MainFlowView::PlayBossLevel);
    if (auto* t = kit::CaptionOf(play)) t->text = Localization::GetText("play");
    auto* no = kit::Button("ButtonNoThanks", window, kit::anchor::kCenter, {0, -120},
                           style::kCancelButton, this, &MainFlowView::RejectBossLevel);
    if (auto* t = kit::CaptionOf(no)) t->text = Localization::GetText("no_thanks");
    panelBossNoThanks = no->gameObject();
    panelBoss->SetActive(false);
}

}  // namespace veved::flows
