#pragma once
// The level select "Levels", loaded on top of the home screen (or a level) behind the fade: the
// chapter panel, one tile per chapter of ten main levels that opens at 24 more stars each, and
// the level panel with the ten tiles of the chapter opened. Choosing an open level makes it the
// current main level and plays it; Home (and the back key on the chapter panel) goes back to the
// home screen's start sequence, the back key on the level panel back to the chapters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menus/level_select/levels_items.h"

namespace veved {

class LevelsController : public engine::Component {
public:
    // The chapter list's start: the open chapters, the last but one and a half at the top.
    static float ChapterSnap(int64_t openChapters, int64_t chapters);
    // The level list's start by the chapter's levels with stars: top, middle or bottom.
    static float LevelSnap(int64_t levelsWithStars);
    // "first-last" of chapter c.
    static std::string RangeText(int64_t chapter);

    std::vector<engine::Ref<LevelsItem>> levelItems;
    engine::Ref<engine::ui::Text> starText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> panelCategory;
    std::string categoryPrefab = LevelsCategoryItem::kTemplate;
    engine::Ref<engine::ui::ScrollRect> categoryScrollRect;
    engine::Ref<engine::GameObject> categoryContent;
    engine::Ref<engine::GameObject> comingSoon;
    engine::Ref<engine::GameObject> panelLevels;
    std::string levelPrefab = LevelsItem::kTemplate;
    engine::Ref<engine::ui::ScrollRect> levelScrollRect;
    engine::Ref<engine::GameObject> levelContent;
    engine::Ref<engine::ui::Text> levelStarText;
    engine::Ref<engine::ui::Slider> levelCompletedBar;
    engine::Ref<engine::ui::Text> levelCompletedText;

    void Item_onClick(int32_t chapter);
    void AddLevel(int64_t level);
    void ClearLevels();
    engine::Routine SnapChapter(int64_t openChapters);
    engine::Routine SnapLevel(int64_t levelsWithStars);
    void BackToChapter();
    void Home();

    // The chapters on screen (the chapter tiles in list order).
    std::vector<LevelsCategoryItem*> chapterItems() const;

    void Start() override;
    void Update() override;

private:
    void OpenChapter(int32_t chapter);
    void ChooseLevel(int64_t level);
};

}  // namespace veved
