/*
 * Carries a race through its stored keys: the offer writes the start time and builds the record in
 * memory, joining saves that record, progress recomputes the opponents' counts from the clock, and
 * the end replaces the record with a stored place. Opening the result panel pays for that place
 * and deletes it. Panels change behind a fade, and the callbacks hold a Ref because the controller
 * may be destroyed before the cover is complete. Start reloads a saved record and hooks the save
 * event, so a race can continue in a later session.
 */
#include "economy/race/race_controller.h"

#include <algorithm>
#include <cmath>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/game_clock.h"
#include "economy/race/race_track.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "framework/audio_manager.h"
#include "framework/extensions.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/panel_fade.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using Json = nlohmann::ordered_json;

namespace {

// Starting counts and the seconds each opponent needs to the goal.
constexpr std::array<int32_t, RaceController::MaxPlayer> kStartingLevels = {0, 2, 3, 7, 11};
// Entry 0 belongs to the player, whose count comes from beaten levels and not from time, so it is
// not read. The last entry, 3600, equals the default race length of 60 minutes.
constexpr std::array<int32_t, RaceController::MaxPlayer> kDurations = {0, 1800, 2400, 3000, 3600};

int32_t RemoteInt(const char* id, int32_t fallback) {
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : fallback;
}

// Guards the store: before the preferences are initialized the state getters answer false or 0 and
// the writers skip their write.
bool Ready() { return SecurePrefs::IsInitialized(); }

void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& ref) {
    auto* o = ref.Get();
    return o && o->activeSelf();
}

// The scale is set to zero before the tween starts, so the object grows from nothing instead of
// from whatever size it last had.
void GrowIn(const engine::Ref<engine::GameObject>& ref) {
    auto* o = ref.Get();
    if (!o) return;
    o->SetActive(true);
    o->SetLocalScale({0, 0});
    tw::Scale(o, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
}

// Covers the screen with input locked, runs step once covered, then uncovers unless told not.
void Covered(std::function<void()> step, bool uncover = true) {
    moxo::MoxoController::DisableInput();
    PanelFade::Show([step = std::move(step), uncover] {
        // Input comes back before the step runs, so a step that locks it again for its own purpose
        // is not undone here.
        moxo::MoxoController::EnableInput();
        if (step) step();
        if (uncover) PanelFade::Hide();
    });
}

// The mission id is read from the store at the moment of the call, so a new race must raise its id
// before reporting its start.
void ReportMission(platform::sdk::MissionStep step, std::optional<int32_t> score,
                   std::optional<platform::sdk::RewardRecord> reward) {
    platform::sdk::MissionReport report;
    report.attempt = 0;
    report.missionType = "race";
    report.missionName = "race";
    report.missionId = std::to_string(RaceController::RaceId());
    report.isTutorial = false;
    report.score = score;
    report.reward = std::move(reward);
    platform::sdk::Publisher().Mission(step, report);
}

}  // namespace

// ---- the record ----

RaceController::Data RaceController::NewData() {
    // Levels and starting levels begin equal but are separate copies: the first changes during the
    // race, while the second stays as the base that progress is computed from.
    Data d;
    d.playerDurations.assign(kDurations.begin(), kDurations.end());
    d.playerLevels.assign(kStartingLevels.begin(), kStartingLevels.end());
    d.playerStartingLevels.assign(kStartingLevels.begin(), kStartingLevels.end());
    return d;
}

std::string RaceController::ToJson(const Data& data) {
    Json j;
    j["playerDurations"] = data.playerDurations;
    j["playerLevels"] = data.playerLevels;
    j["playerStartingLevels"] = data.playerStartingLevels;
    return j.dump();
}

// The strict shape check matters because progress and ranking index entries 0 to 4 without
// checking sizes. The error pointer may be null when the caller does not need the reason.
std::optional<RaceController::Data> RaceController::ParseData(const std::string& text,
                                                              std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Data> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // turns into a normal failure.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    Data d;
    for (auto [key, out] : {std::pair{"playerDurations", &d.playerDurations},
                            std::pair{"playerLevels", &d.playerLevels},
                            std::pair{"playerStartingLevels", &d.playerStartingLevels}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != size_t(MaxPlayer))
            return fail(std::string("\"") + key + "\" is not an array of " +
                        std::to_string(MaxPlayer) + " numbers");
        for (const auto& v : *it) {
            if (!v.is_number_integer())
                return fail(std::string("\"") + key + "\" holds " + v.dump());
            const int64_t n = v.get<int64_t>();
            // A number such as 3000000000 is refused here rather than narrowed into a different
            // count.
            if (n < INT32_MIN || n > INT32_MAX)
                return fail(std::string("\"") + key + "\" holds " + v.dump());
            out->push_back(int32_t(n));
        }
    }
    return d;
}

// ---- state ----

int64_t RaceController::CurrentTimestamp() { return GameClock::TickSecondsNow(); }

int64_t RaceController::StartTimestamp() {
    return Ready() ? SecurePrefs::GetLong(PrefsRaceStartTimestamp) : 0;
}

int64_t RaceController::TimeLeft() {
    // The remote length is in minutes. It is widened to 64 bits before the multiplication, so a
    // large setting cannot overflow.
    const int64_t end = StartTimestamp() + int64_t(RemoteInt("raceDuration", 60)) * 60;
    return std::max<int64_t>(0, end - CurrentTimestamp());
}

bool RaceController::HasOffered() { return Ready() && SecurePrefs::HasKey(PrefsRaceHasOffered); }
// Joining has no flag of its own: the presence of the saved record is the answer, so deleting the
// record also ends the joined state.
bool RaceController::HasJoined() { return Ready() && SecurePrefs::HasKey(PrefsRaceData); }
bool RaceController::HasBeenSetup() {
    return Ready() && SecurePrefs::HasKey(PrefsRaceStartTimestamp);
}
bool RaceController::HasResult() { return Ready() && SecurePrefs::HasKey(PrefsRaceResult); }
int32_t RaceController::Result() { return Ready() ? SecurePrefs::GetInt(PrefsRaceResult) : 0; }
int32_t RaceController::RaceId() { return Ready() ? SecurePrefs::GetInt(PrefsRaceId) : 0; }
int32_t RaceController::LevelCount() { return RemoteInt("raceLevelCount", 30); }

std::string RaceController::JoinText() {
    return "Beat " + std::to_string(LevelCount()) + " levels to finish the race in 1st Place";
}

// ---- set-up, offer, join ----

void RaceController::SetupRace() {
    // The start time is stored at set-up, which the offer calls, so the opponents are already
    // running while the player is still reading the join panel.
    data = NewData();
    if (Ready()) SecurePrefs::SetLong(PrefsRaceStartTimestamp, CurrentTimestamp());
}

void RaceController::ShowPanelJoin(std::function<void()> callback) {
    // Marked before the player answers, so declining or leaving the panel still counts as having
    // been offered.
    if (Ready()) SecurePrefs::SetBool(PrefsRaceHasOffered, true);
    SetupRace();
    panelJoinCallback = std::move(callback);
    if (auto* t = panelJoinDescriptionText.Get()) t->text = JoinText();
    // Hidden on every showing because the delayed routine below brings it in; otherwise a second
    // showing would have the button up from the start.
    Show(panelJoinNoThanks, false);
    engine::Ref<RaceController> self = this;
    moxo::MoxoController::DisableInput();
    PanelFade::Show([self] {
        auto* c = self.Get();
        // Even without a controller the input lock taken above must be released, or the game would
        // stay deaf to taps.
        if (!c) return moxo::MoxoController::EnableInput();
        Show(c->panelJoin, true);
        PanelFade::Hide();
        moxo::MoxoController::EnableInput();
        c->StartRoutine(c->JoinNoThanksLater());
    });
}

engine::Routine RaceController::JoinNoThanksLater() {
    co_await engine::Wait::For(2);
    GrowIn(panelJoinNoThanks);
}

void RaceController::CloseJoinPanel() {
    engine::Ref<RaceController> self = this;
    Covered(
        [self] {
            auto* c = self.Get();
            if (!c) return;
            Show(c->panelJoin, false);
            // After the uncover starts, as the offer's own continuation expects.
            auto callback = std::move(c->panelJoinCallback);
            // The callback is moved out and cleared before it is called, so it runs at most once
            // and may itself set a new one.
            c->panelJoinCallback = nullptr;
            PanelFade::Hide();
            if (callback) callback();
        },
        false);
}

// Saving the record makes HasJoined true at once, without waiting for the next general save. The
// id is raised before the report because the report reads it.
void RaceController::Join() {
    OnBeforeSaveProgress();
    if (Ready()) SecurePrefs::AddInt(PrefsRaceId, 1);
    CloseJoinPanel();
    ReportMission(platform::sdk::MissionStep::Started, std::nullopt, std::nullopt);
}

// Dropping the record leaves the offered mark and the start time in the store, so the race is not
// joined but still counts as offered.
void RaceController::DeclineJoin() {
    ClearRaceData();
    CloseJoinPanel();
}

// Clears the stored and the in-memory record together; clearing just one would let a later save or
// a restart disagree with the other. The start time, id and result keys stay.
void RaceController::ClearRaceData() {
    if (Ready()) SecurePrefs::DeleteKey(PrefsRaceData);
    data.reset();
}

// Also the listener for the general save event, so it must do nothing when no race is running.
void RaceController::OnBeforeSaveProgress() {
    if (!data || !Ready()) return;
    SecurePrefs::SetString(PrefsRaceData, ToJson(*data));
    engine::Log::Info("Saving Race Progress");
}

// ---- progress ----

void RaceController::UpdatePlayersProgress() {
    if (!data) return;
    // Each count is computed from the starting level and the total elapsed time, never from the
    // previous count, so calling this often or after a long absence gives the same answer.
    const double elapsed = double(CurrentTimestamp() - StartTimestamp());
    const int32_t goal = LevelCount();
    for (int i = 1; i < MaxPlayer; ++i) {
        const int32_t duration = data->playerDurations[size_t(i)];
        // A zero duration arrives at once rather than dividing by zero.
        const double fraction =
            duration > 0 ? std::clamp(elapsed / double(duration), 0.0, 1.0) : 1.0;
        const int32_t start = data->playerStartingLevels[size_t(i)];
        // With a goal of 30 and 900 seconds gone, the first opponent (start 2, duration 1800) is
        // at 2 + 28 * 0.5 = 16, and the third (start 7, duration 3000) is at 7 + 23 * 0.3 = 13.9,
        // cut to 13.
        data->playerLevels[size_t(i)] = int32_t(std::trunc(start + (goal - start) * fraction));
    }
    // This may end the race and reset the record, so callers must check data again before using
    // it.
    if (TimeLeft() < 1) ProcessResult();
}

// Places count from 1, and 0 means there is no record. The loop does not stop at the first match,
// so a tie gives the player the lower place: with counts 7, 7, 3, 2, 0 and the player on 7, the
// result is 2.
int32_t RaceController::GetCurrentRank() const {
    if (!data) return 0;
    std::vector<int32_t> sorted = data->playerLevels;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const int32_t mine = data->playerLevels[0];
    int32_t place = 0;
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] == mine) place = int32_t(i) + 1;
    return place;
}

void RaceController::IncrementMainPlayerLevel() {
    if (!data) return;
    data->playerLevels[0] += 1;
    // Reaching the goal ends the race at once, even with time left.
    if (data->playerLevels[0] >= LevelCount()) ProcessResult();
}

// The place must be stored before the record is cleared, because ranking without a record gives 0.
// From here on HasResult is true, and the race waits for its result panel.
void RaceController::ProcessResult() {
    if (Ready()) SecurePrefs::SetInt(PrefsRaceResult, GetCurrentRank());
    ClearRaceData();
    Show(panelProgress, false);
}

void RaceController::SetRealtimeUpdateEnabled(bool enabled) {
    isRealtimeUpdateEnabled = enabled;
    if (!enabled) return;
    UpdatePlayersProgress();
    // The field holds the seconds left until the next refresh. It is set to 1 because a refresh
    // has just been made.
    lastProgressUpdated = 1;
}

void RaceController::Update() {
    if (!isRealtimeUpdateEnabled) return;
    lastProgressUpdated -= engine::Time::deltaTime();
    if (lastProgressUpdated > 0) return;
    UpdatePlayersProgress();
    lastProgressUpdated = 1;
}

// ---- the progress panel ----

void RaceController::ShowPanelProgress() {
    if (!data) return;
    UpdatePlayersProgress();
    if (!data) return;  // the refresh ended the race; its result waits for its panel
    Show(panelProgress, true);
    if (auto* w = panelProgressWindow.Get())
        tw::PunchScale(w, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
    if (auto* t = panelProgressDescriptionText.Get()) t->text = JoinText();
    const int32_t place = GetCurrentRank();
    // Rows are filled by place, not by player: the highest count goes to the first row. In a tie
    // the player's mark lands on the last of the equal rows, matching the rank.
    std::vector<int32_t> sorted = data->playerLevels;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (size_t i = 0; i < panelProgressRaceTracks.size() && i < sorted.size(); ++i)
        if (auto* row = panelProgressRaceTracks[i].Get())
            row->Init(sorted[i], LevelCount(), place == int32_t(i) + 1);
}

void RaceController::ClosePanelProgress() { Show(panelProgress, false); }

// ---- the result ----

bool RaceController::IsResultShown() const { return Shown(panelWin) || Shown(panelLose); }

// The place is read before the reward is claimed, since claiming deletes it. The win routine
// starts last because it needs the coin amount that claiming returns.
void RaceController::ShowPanelResultImmediately(bool manual) {
    Show(panelProgress, false);
    manualResultHide = manual;
    const int32_t place = Result();
    const bool won = place >= 1 && place <= 3;
    Show(panelWin, won);
    Show(panelLose, !won);
    if (!iconSprites.empty()) {
        // Place 2 picks entry 1; a place below 1 uses the first picture, and one beyond the list
        // uses the last.
        const size_t k = place < 1 ? 0 : std::min(size_t(place), iconSprites.size()) - 1;
        for (auto* icon : {panelWinIcon.Get(), panelLoseIcon.Get()})
            if (icon) icon->sprite = iconSprites[k];
    }
    currentRewardCoins = ClaimReward();
    if (won) StartRoutine(WinSequence());
}

// Reveals the header, then the reward, then the buttons, with the claim button arriving after
// about 1.6 seconds of waits. The coins have already been paid by then, so this is display only.
engine::Routine RaceController::WinSequence() {
    for (auto* o : {panelWinRewardCosmetic.Get(), panelWinRewardCoins.Get(),
                    panelWinDoubleButton.Get(), panelWinClaimButton.Get(), panelWinHeader.Get()})
        if (o) o->SetActive(false);
    if (auto* t = panelWinRewardCoinsText.Get())
        t->text = brisvel::Extensions::Format(currentRewardCoins);
    // Widened to 64 bits before doubling, so the caption cannot overflow.
    if (auto* t = panelWinDoubleButtonCoinsText.Get())
        t->text = brisvel::Extensions::Format(2 * int64_t(currentRewardCoins));
    // The counter holds the paid coins back until the fly-in brings them; no counter, no hold.
    if (auto* coins = PanelCoins::Instance()) coins->valueToBeAdded = currentRewardCoins;
    co_await engine::Wait::For(0.2f);
    GrowIn(panelWinHeader);
    if (sfxConfetti)
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(sfxConfetti);
    co_await engine::Wait::For(1);
    // First place pays no coins, so zero coins on the win panel means the cosmetic prize is shown,
    // and no double button follows.
    GrowIn(currentRewardCoins > 0 ? panelWinRewardCoins : panelWinRewardCosmetic);
    co_await engine::Wait::For(0.4f);
    if (currentRewardCoins > 0) GrowIn(panelWinDoubleButton);
    GrowIn(panelWinClaimButton);
}

// Returns the coins paid: 0 for first place, which unlocks and equips three items instead, 2000
// for second, 1000 for third, and 0 for the rest, whose report carries no reward.
int32_t RaceController::ClaimReward() {
    const int32_t place = Result();
    int32_t coins = 0;
    std::optional<platform::sdk::RewardRecord> reward;
    auto* app = AppController::Instance();
    if (place == 1) {
        const std::pair<CosmeticType, const char*> prize[] = {{CosmeticType::Glass, "glass-39"},
                                                              {CosmeticType::Veved, "veved-39"},
                                                              {CosmeticType::Pencil, "pencil-39"}};
        reward = platform::sdk::RewardRecord{"race_reward", {}};
        if (Ready()) {
            // All three items are unlocked before the first one is put to use.
            for (auto [type, id] : prize) Cosmetics::UnlockItem(type, id, "", true);
            for (auto [type, id] : prize) Cosmetics::UseItem(type, id);
        }
        for (auto [type, id] : prize) reward->products.push_back({id, "item", 1});
        AppController::ApplyVevedColor();
    } else if (place == 2 || place == 3) {
        coins = place == 2 ? 2000 : 1000;
        if (app) app->AddCoins(coins, "race");
        reward = platform::sdk::RewardRecord{"race_reward", {{"coin", "coin", coins}}};
    }
    ReportMission(platform::sdk::MissionStep::Completed, place, reward);
    // Deleting the place marks the result as claimed, so HasResult turns false and the race button
    // stops offering it.
    if (Ready()) SecurePrefs::DeleteKey(PrefsRaceResult);
    return coins;
}

// The coins were added when the panel opened; this only flies them to the counter and leaves two
// seconds for the flight. With no coins there is nothing to wait for.
void RaceController::ButtonClaim_OnClick() {
    if (currentRewardCoins <= 0) return ClosePanelResultWithFade();
    auto* fx = CurrencyEffectController::Instance();
    auto* button = panelWinClaimButton.Get();
    if (fx && button)
        fx->SpawnCoins(currentRewardCoins, button->position(), PanelCoins::Instance());
    ClosePanelResultWithFadeWithDelay(2);
}

void RaceController::ButtonClaimDouble_OnClick() {
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Ref<RaceController> self = this;
    // Copied now, so the advert's reward does not depend on the controller still existing when the
    // video ends.
    const int32_t coins = currentRewardCoins;
    AdvertPlacementArgs args;
    args.quantity = coins;
    app->ShowRewardedAd(
        "RaceController.ButtonClaimDouble_OnClick",
        [self, coins]() -> std::optional<platform::sdk::RewardRecord> {
            // Adds the same amount once more on top of the first payment. For second place that is
            // another 2000, while the effect below shows the full 4000.
            if (auto* a = AppController::Instance()) a->AddCoins(coins, "watch_video");
            if (auto* c = self.Get()) {
                auto* fx = CurrencyEffectController::Instance();
                auto* button = c->panelWinDoubleButton.Get();
                if (fx && button)
                    fx->SpawnCoins(2 * coins, button->position(), PanelCoins::Instance());
                c->ClosePanelResultWithFadeWithDelay(2);
            }
            return platform::sdk::RewardRecord{"race_double_rewards", {{"coin", "coin", coins}}};
        },
        args);
}

void RaceController::ClosePanelResultWithFadeWithDelay(float seconds) {
    // Locked during the wait, so a second tap on a claim button cannot start another payout or
    // close.
    moxo::MoxoController::DisableInput();
    StartRoutine(CloseLater(seconds));
}

engine::Routine RaceController::CloseLater(float seconds) {
    co_await engine::Wait::For(seconds);
    ClosePanelResultWithFade();
}

void RaceController::ClosePanelResultWithFade() {
    engine::Ref<RaceController> self = this;
    Covered(
        [self] {
            auto* c = self.Get();
            if (!c) return;
            Show(c->panelWin, false);
            Show(c->panelLose, false);
            // When the opener asked for a manual hide, the screen stays covered and the opener has
            // to uncover it.
            if (!c->manualResultHide) PanelFade::Hide();
        },
        false);
}

// ---- life ----

void RaceController::Start() {
    if (auto* services = moxo::MoxoController::Instance()) {
        engine::Ref<RaceController> self = this;
        saveListener_ = services->onBeforeSaveProgress.Add([self] {
            if (auto* c = self.Get()) c->OnBeforeSaveProgress();
        });
        // Remembers that the listener id is valid, so OnDestroy removes it only if it was added.
        listening_ = true;
    }
    if (!HasJoined()) return;
    std::string why;
    if (auto d = ParseData(SecurePrefs::GetString(PrefsRaceData), &why)) {
        data = std::move(*d);
        return;
    }
    engine::Log::Warning("The stored race record was dropped: " + why + ".");
    // Without the delete, HasJoined would stay true with no record in memory, and the same text
    // would fail again at each start.
    SecurePrefs::DeleteKey(PrefsRaceData);
}

void RaceController::OnDestroy() {
    SceneSingleton::OnDestroy();
    if (listening_)
        if (auto* services = moxo::MoxoController::Instance())
            services->onBeforeSaveProgress.Remove(saveListener_);
    listening_ = false;
}

void InstallRaceStep() {
    AppController::onRaceMainLevelCompleted = [](AppController&) {
        auto* race = RaceController::Instance();
        if (!race) {
            if (RaceController::HasJoined())
                engine::Log::Warning("A first main completion found no race to step.");
            return;
        }
        // The record already exists in memory during the offer, so the stored key is checked to
        // keep a race that was not joined from advancing.
        if (RaceController::HasJoined()) race->IncrementMainPlayerLevel();
    };
}

}  // namespace veved
