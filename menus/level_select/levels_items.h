#pragma once
// The two tiles of the level select: a chapter (its first level's picture, its range of ten
// levels, its stars out of 30, and a lock showing the stars it needs) and a level (its picture,
// number, stars and a tick once it has stars, and a lock). Each tile owns a picture read from a
// saved thumbnail and lets it go with itself.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/level_select/raw_image.h"

namespace veved {

// Shows picture on the tile's image, or the built-in art behind it when there is none.
void ShowPreview(RawImage* image, engine::GameObject* placeholder,
                 std::optional<engine::Picture> picture);

class LevelsCategoryItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "LevelsCategoryItem";

    int32_t chapter = 0;
    int32_t startLevel = 0;
    engine::Ref<RawImage> previewImage;
    engine::Ref<engine::GameObject> previewPlaceholder;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> starText;
    engine::Ref<engine::ui::Text> starNeededText;
    engine::Ref<engine::GameObject> panelLocked;
    std::function<void(int32_t chapter)> onClick;

    void SetContent(int32_t chapter, std::optional<engine::Picture> picture,
                    const std::string& rangeText, const std::string& starsText, int32_t startLevel,
                    bool unlocked);
    void OnClick();
    void OnDestroy() override;
};

class LevelsItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "LevelsItem";

    int64_t level = 0;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<RawImage> previewImage;
    engine::Ref<engine::GameObject> previewPlaceholder;
    std::vector<engine::Ref<engine::ui::Image>> starImages;
    std::string starActive;
    std::string starInactive;
    engine::Ref<engine::GameObject> checkImage;
    engine::Ref<engine::GameObject> panelLocked;
    std::function<void(int64_t level)> onClick;

    void SetStar(int32_t stars);
    void SetUnlocked(bool unlocked);
    // Opens the level, or says it is locked.
    void OnClick();
    void OnDestroy() override;
};

// The templates "LevelsCategoryItem" and "LevelsItem".
void RegisterLevelsItemTemplates();

}  // namespace veved
