/*
 * Runs the level select as two panels, of which one shows at a time. Start fills the chapter list
 * once; a tap on an open chapter fades to OpenChapter, which throws away the old level tiles,
 * makes the new ones and totals their stars. Panel changes and exits are handed to PanelFade as
 * callbacks, so they can run later than the tap; those that touch the controller hold a Ref to it
 * and check it first. Both lists get their scroll position a frame after their tiles are made.
 */
#include "menus/level_select/levels_controller.h"

#include <algorithm>
#include <cmath>

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"

namespace veved {

using brisvel::Localization;

namespace {

constexpr const char* kThumbs = AppController::DefaultThumbnailPrefix;
constexpr int64_t kPerChapter = AppController::LevelsPerChapter;
constexpr int64_t kStarsPerChapter = 3 * kPerChapter;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// The scroll view's content is sized by its layout at the canvas's next layout pass: do it now
// so the position set next is measured against the tiles just made.
void SetListPosition(const engine::Ref<engine::ui::ScrollRect>& list, float position) {
    auto* scroll = list.Get();
    if (!scroll) return;
    if (auto* canvas = engine::ui::CanvasOf(scroll->gameObject())) canvas->Layout();
    // Leftover scrolling speed would carry the list away from the position set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(position);
}

std::optional<engine::Picture> Preview(int64_t level) {
    auto* app = AppController::Instance();
    return app ? app->GetLevelPreview(level, kThumbs) : std::nullopt;
}

}  // namespace

float LevelsController::ChapterSnap(int64_t openChapters, int64_t chapters) {
    // With one chapter the division is by zero and the list simply starts at the top.
    if (chapters <= 1) return 1;
    // With 10 chapters and 4 open this is 1 - 2.5 / 9, about 0.72, where 1 is the top. With one
    // open it is about 1.06, hence the clamp.
    const float p = 1 - (float(openChapters) - 1.5f) / float(chapters - 1);
    return std::clamp(p, 0.f, 1.f);
}

float LevelsController::LevelSnap(int64_t levelsWithStars) {
    // Levels with stars are counted, not stars: 3 gives the top, 4 or 5 the middle, 6 the bottom.
    if (levelsWithStars <= 3) return 1;
    if (levelsWithStars <= 5) return 0.5f;
    return 0;
}

std::string LevelsController::RangeText(int64_t chapter) {
    // Chapters count from 1: with ten levels each, chapter 3 starts at 30 - 10 + 1 = 21 and gives
    // "21-30".
    return std::to_string(kPerChapter * chapter - kPerChapter + 1) + "-" +
           std::to_string(kPerChapter * chapter);
}

void LevelsController::Start() {
    PanelFade::Hide();
    SetActive(panelCategory, true);
    SetActive(panelLevels, false);

    auto* app = AppController::Instance();
    const int64_t chapters = app ? app->ChapterCount() : 0;
    const int64_t levels = app ? app->LevelCount() : 0;
    auto* content = categoryContent.Get();
    int64_t open = 0;
    for (int64_t c = 1; c <= chapters && content; ++c) {
        const int64_t first = kPerChapter * c - kPerChapter + 1;
        int64_t stars = 0;
        for (int64_t l = first; l < first + kPerChapter; ++l)
            stars += AppController::GetLevelStars(l);
        const bool unlocked = AppController::IsChapterUnlocked(c);
        auto* tile = engine::Templates::Instantiate(categoryPrefab, content);
        auto* item = tile ? tile->GetComponent<LevelsCategoryItem>() : nullptr;
        // A tile that could not be made is left out of the open count as well, so the count fits
        // the list on screen.
        if (!item) continue;
        tile->SetActive(true);
        item->SetContent(int32_t(c), Preview(first), RangeText(c),
                         std::to_string(stars) + "/" + std::to_string(kStarsPerChapter),
                         int32_t(first), unlocked);
        engine::Ref<LevelsController> self(this);
        item->onClick = [self](int32_t chapter) {
            if (auto* s = self.Get()) s->Item_onClick(chapter);
        };
        if (unlocked) ++open;
    }
    SetText(levelText, "1-" + std::to_string(levels));
    SetText(starText,
            std::to_string(AppController::CurrentStars()) + "/" + std::to_string(3 * levels));
    if (auto* soon = comingSoon.Get(); soon && content) {
        // Taking the notice out and putting it back makes it the last child, so it ends up below
        // the chapters just added.
        soon->SetParent(nullptr, false);
        soon->SetParent(content, false);
    }
    StartRoutine(SnapChapter(open));
}

void LevelsController::Update() {
    if (!engine::Input::GetBackUp()) return;
    // The chapter panel's own active flag tells which panel is showing; no other state is kept for
    // it.
    auto* chapters = panelCategory.Get();
    if (chapters && chapters->activeSelf()) Home();
    else BackToChapter();
}

engine::Routine LevelsController::SnapChapter(int64_t openChapters) {
    co_await engine::Wait::NextFrame();
    auto* app = AppController::Instance();
    SetListPosition(categoryScrollRect, ChapterSnap(openChapters, app ? app->ChapterCount() : 0));
}

engine::Routine LevelsController::SnapLevel(int64_t levelsWithStars) {
    co_await engine::Wait::NextFrame();
    SetListPosition(levelScrollRect, LevelSnap(levelsWithStars));
}

void LevelsController::Item_onClick(int32_t chapter) {
    // Closed chapters can be tapped too: the tile passes on its taps, and the lock is checked here
    // with AppController, not by the tile's look.
    if (!AppController::IsChapterUnlocked(chapter)) {
        const auto needed = AppController::GetStarsNeededInChapter(chapter);
        if (auto* alert = PopupAlert::Create(
                Localization::GetText("not_enough_stars"),
                Localization::GetText("collect_stars_to_unlock", {{"0", std::to_string(needed)}})))
            alert->AddAction(Localization::GetText("ok"), [] {})->Show();
        return;
    }
    engine::Ref<LevelsController> self(this);
    PanelFade::Show([self, chapter] {
        if (auto* s = self.Get()) s->OpenChapter(chapter);
    });
}

void LevelsController::OpenChapter(int32_t chapter) {
    PanelFade::Hide();
    SetActive(panelCategory, false);
    SetActive(panelLevels, true);
    // Without this, tiles of a chapter opened before could stay in the list beside the new ones.
    ClearLevels();
    SetText(levelText, Localization::ToUpper(
                           Localization::GetText("level_title", {{"0", RangeText(chapter)}})));
    const int64_t first = kPerChapter * chapter - kPerChapter + 1;
    int64_t stars = 0, withStars = 0;
    for (int64_t l = first; l < first + kPerChapter; ++l) {
        const int32_t s = AppController::GetLevelStars(l);
        stars += s;
        // Two totals run side by side: levels with 3, 2 and 0 stars add 5 to stars but 2 to
        // withStars, which drives the bar and the scroll position.
        if (s > 0) ++withStars;
        AddLevel(l);
    }
    SetText(levelStarText, std::to_string(stars) + "/" + std::to_string(kStarsPerChapter));
    if (auto* bar = levelCompletedBar.Get()) {
        // The range is set before the value, so that the value is not held to an older maximum.
        bar->maxValue = float(kPerChapter);
        bar->SetValueWithoutNotify(float(withStars));
    }
    SetText(levelCompletedText, std::to_string(withStars) + "/" + std::to_string(kPerChapter));
    StartRoutine(SnapLevel(withStars));
}

void LevelsController::AddLevel(int64_t level) {
    auto* content = levelContent.Get();
    auto* tile = content ? engine::Templates::Instantiate(levelPrefab, content) : nullptr;
    auto* item = tile ? tile->GetComponent<LevelsItem>() : nullptr;
    if (!item) return;
    tile->SetActive(true);
    // Has to come before SetStar, which also writes the tile's number from level.
    item->level = level;
    ShowPreview(item->previewImage.Get(), item->previewPlaceholder.Get(), Preview(level));
    item->SetStar(AppController::GetLevelStars(level));
    item->SetUnlocked(AppController::IsLevelUnlocked(level));
    engine::Ref<LevelsController> self(this);
    item->onClick = [self](int64_t l) {
        if (auto* s = self.Get()) s->ChooseLevel(l);
    };
    levelItems.emplace_back(item);
}

void LevelsController::ClearLevels() {
    for (auto& item : levelItems)
        if (auto* i = item.Get()) engine::GameObject::Destroy(i->gameObject());
    levelItems.clear();
}

// Reads the tiles from the list's children, as no separate list of them is kept. Children without
// the component are passed over, and so are destroyed tiles that are still attached.
std::vector<LevelsCategoryItem*> LevelsController::chapterItems() const {
    std::vector<LevelsCategoryItem*> out;
    if (auto* content = categoryContent.Get())
        for (auto* child : content->children())
            if (auto* item = child->GetComponent<LevelsCategoryItem>();
                item && !child->IsDestroyed())
                out.push_back(item);
    return out;
}

void LevelsController::ChooseLevel(int64_t level) {
    AppController::ChooseLevel(level);
    // Input stays off until the fade's callback runs, so a second tap cannot start another change
    // meanwhile.
    Steps().disableInput();
    // Captures just the level number: the callback unloads the scene this controller belongs to.
    PanelFade::Show([level] {
        Steps().enableInput();
        if (Steps().isLoaded(scenes::kLevels)) Steps().unload(scenes::kLevels);
        if (auto* home = MainController::Instance()) home->ReloadGameScene("main", level);
    });
}

void LevelsController::BackToChapter() {
    engine::Ref<LevelsController> self(this);
    PanelFade::Show([self] {
        // Called before the check, so that the fade is lifted even if the controller has gone.
        PanelFade::Hide();
        auto* s = self.Get();
        if (!s) return;
        SetActive(s->panelCategory, true);
        SetActive(s->panelLevels, false);
        s->ClearLevels();
    });
}

void LevelsController::Home() {
    brisvel::SecurePrefs::AddLong("tracker_home_push", 1);
    Steps().disableInput();
    // Leaves the same way as ChooseLevel, with nothing of the controller captured, but hands over
    // to the home screen's start sequence.
    PanelFade::Show([] {
        Steps().enableInput();
        if (Steps().isLoaded(scenes::kLevels)) Steps().unload(scenes::kLevels);
        if (auto* home = MainController::Instance()) home->StartEnumerator();
    });
}

}  // namespace veved
