/*
 * Gives the level select its two kinds of tile, one for a chapter and one for a level. The
 * builders at the end assemble each kind and store the parts that change in the tile's fields; the
 * methods then fill those parts, show or hide the lock and pass taps to whoever set onClick. Saved
 * pictures are released when a tile is destroyed. RegisterLevelsItemTemplates has to run before
 * the first tile is asked for, because tiles are made by template name.
 */
#include "menus/level_select/levels_items.h"

#include "app/app_controller.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/screen_kit.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {

constexpr const char* kThumbs = AppController::DefaultThumbnailPrefix;

// A saved picture is the tile's own: it goes with the tile (a built-in one is only a copy).
void ReleaseSaved(int64_t level, const engine::Ref<RawImage>& image) {
    if (!AppController::HasCustomLevelPreview(level, kThumbs)) return;
    if (auto* i = image.Get(); i && i->hasTexture()) i->Clear();
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

}  // namespace

void ShowPreview(RawImage* image, engine::GameObject* placeholder,
                 std::optional<engine::Picture> picture) {
    // Without a picture the placeholder is switched on, and the image is still handed the empty
    // value so that it does not keep an earlier picture.
    if (placeholder) placeholder->SetActive(!picture);
    if (image) image->SetPicture(std::move(picture));
}

void LevelsCategoryItem::SetContent(int32_t chapter_, std::optional<engine::Picture> picture,
                                    const std::string& rangeText, const std::string& starsText,
                                    int32_t startLevel_, bool unlocked) {
    chapter = chapter_;
    startLevel = startLevel_;
    ShowPreview(previewImage.Get(), previewPlaceholder.Get(), std::move(picture));
    SetText(levelText, rangeText);
    SetText(starText, starsText);
    if (auto* p = panelLocked.Get()) p->SetActive(!unlocked);
    // Written for open chapters too: the label is a child of the lock cover and is hidden along
    // with it. It reads chapter, which must be set by now.
    SetText(starNeededText, std::to_string(AppController::GetStarsNeededInChapter(chapter)));
}

void LevelsCategoryItem::OnClick() {
    // Unlike a level tile, a chapter tile does not look at its lock: the receiver decides what a
    // tap on a closed chapter does.
    if (onClick) onClick(chapter);
}

// The picture shown is that of the chapter's first level, so that level is the one asked about.
void LevelsCategoryItem::OnDestroy() { ReleaseSaved(startLevel, previewImage); }

void LevelsItem::SetStar(int32_t stars) {
    // With 2 stars, images 0 and 1 are filled and image 2 is empty; the check mark needs just 1
    // star.
    for (size_t i = 0; i < starImages.size(); ++i)
        if (auto* img = starImages[i].Get())
            img->sprite = int32_t(i) < stars ? starActive : starInactive;
    if (auto* c = checkImage.Get()) c->SetActive(stars > 0);
    SetText(levelText, std::to_string(level));
}

void LevelsItem::SetUnlocked(bool unlocked) {
    if (auto* p = panelLocked.Get()) p->SetActive(!unlocked);
}

void LevelsItem::OnClick() {
    // The cover's active flag is the tile's only record of being locked, and a tile without a
    // cover counts as open.
    auto* lock = panelLocked.Get();
    if (!lock || !lock->activeSelf()) {
        if (onClick) onClick(level);
        return;
    }
    if (auto* alert = PopupAlert::Create(Localization::GetText("locked"),
                                         Localization::GetText("locked_description")))
        alert->AddAction(Localization::GetText("ok"), [] {})->Show();
}

void LevelsItem::OnDestroy() {
    // When the whole app closes, the AppController can be gone before the tiles; the release is
    // then skipped.
    if (AppController::Instance()) ReleaseSaved(level, previewImage);
}

// ---- the templates ----

namespace {

constexpr engine::Vec2 kChapterSize{480, 170};
constexpr engine::Vec2 kLevelSize{150, 205};
constexpr const char* kThumbBack = "Art/UI/Thumb_back.svg";
constexpr const char* kThumbBuiltIn = "Art/UI/Level_thumb.svg";

// The picture of a level: its frame, the built-in art and, over both, the saved picture.
template <typename Tile>
void Preview(Tile* tile, engine::ui::RectTransform* rt) {
    // Works for both tile types because they share the field names. The three layers are added
    // from back to front.
    kit::Picture(rt, kThumbBack, kit::Fit::Stretch);
    auto* builtIn = kit::Picture(kit::Fill("BuiltIn", rt, 6), kThumbBuiltIn);
    tile->previewPlaceholder = builtIn->gameObject();
    auto* raw = kit::Fill("Picture", rt, 4)->gameObject()->AddComponent<RawImage>();
    // The picture lies over the tile's button and would otherwise take its taps.
    raw->raycastTarget = false;
    tile->previewImage = raw;
}

// The lock cover: dims the tile and shows the padlock; the tap still reaches the tile, which
// explains why it is closed.
engine::ui::RectTransform* LockCover(engine::GameObject& root) {
    auto* cover = kit::Fill("PanelLocked", &root, 4);
    kit::Panel(cover, style::art::kPanel, style::palette::kDim)->raycastTarget = false;
    return cover;
}

engine::ui::RectTransform* Root(engine::GameObject& root, engine::Vec2 size) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSize(size);
    return rt;
}

void BuildChapterTile(engine::GameObject& root) {
    auto* rt = Root(root, kChapterSize);
    auto* item = root.AddComponent<LevelsCategoryItem>();
    kit::OnClick(kit::Button(rt, {kChapterSize, style::art::kPanel, style::palette::kPlain, false}),
                 item, &LevelsCategoryItem::OnClick);
    Preview(item, kit::Place("Preview", &root, kit::anchor::kLeft, {90, 0}, {140, 140}));
    item->levelText = kit::Label(
        kit::Place("LevelText", &root, kit::anchor::kLeft, {320, 30}, {270, 60}), style::kTitle);
    kit::Picture(kit::Place("Star", &root, kit::anchor::kLeft, {225, -35}, {44, 44}),
                 "Art/UI/Star_filled.svg");
    item->starText = kit::Label(
        kit::Place("StarText", &root, kit::anchor::kLeft, {295, -35}, {100, 44}), style::kReading);

    // Added after the tile's other parts so that it lies over them. It is left on here, because
    // SetContent sets it either way.
    auto* cover = LockCover(root);
    kit::Picture(kit::Place("Lock", cover, kit::anchor::kLeft, {90, 0}, {90, 90}),
                 "Art/UI/Lock.svg");
    // What it takes to open it, clear of the tile's own stars.
    kit::Picture(kit::Place("Star", cover, kit::anchor::kRight, {-100, -35}, {44, 44}),
                 "Art/UI/Star_filled.svg");
    item->starNeededText =
        kit::Label(kit::Place("StarNeededText", cover, kit::anchor::kRight, {-45, -35}, {70, 44}),
                   style::kReading);
    item->panelLocked = cover->gameObject();
}

void BuildLevelTile(engine::GameObject& root) {
    auto* rt = Root(root, kLevelSize);
    auto* item = root.AddComponent<LevelsItem>();
    kit::OnClick(kit::Button(rt, {kLevelSize, style::art::kPanel, style::palette::kPlain, false}),
                 item, &LevelsItem::OnClick);
    item->levelText = kit::Label(
        kit::Place("LevelText", &root, kit::anchor::kTop, {0, -26}, {130, 36}), style::kReading);
    Preview(item, kit::Place("Preview", &root, kit::anchor::kCenter, {0, 4}, {118, 118}));
    // Both sprite names are kept in the tile, since SetStar swaps them; starInactive has to be set
    // before the loop uses it.
    item->starActive = "Art/UI/Star_filled.svg";
    item->starInactive = "Art/UI/Star_empty.svg";
    for (int i = 0; i < 3; ++i) {
        // Gives (-40, 30), (0, 35) and (40, 30): the middle star stands 5 higher.
        const engine::Vec2 at{-40 + 40 * float(i), 30 + (i == 1 ? 5.f : 0.f)};
        auto* star = kit::Place("Star", &root, kit::anchor::kBottom, at, {38, 38});
        // Stored from left to right, the order in which SetStar fills them.
        item->starImages.emplace_back(kit::Picture(star, item->starInactive));
    }
    auto* check = kit::Place("Check", &root, kit::anchor::kTopRight, {-20, -22}, {38, 38});
    kit::Picture(check, "Art/UI/Check.svg");
    item->checkImage = check->gameObject();
    check->gameObject()->SetActive(false);

    auto* cover = LockCover(root);
    kit::Picture(kit::Place("Lock", cover, kit::anchor::kCenter, {0, 4}, {70, 70}),
                 "Art/UI/Lock.svg");
    item->panelLocked = cover->gameObject();
    // A new level tile starts open; SetUnlocked puts the cover back where it is needed.
    cover->gameObject()->SetActive(false);
}

}  // namespace

void RegisterLevelsItemTemplates() {
    engine::Templates::Register(LevelsCategoryItem::kTemplate, BuildChapterTile);
    engine::Templates::Register(LevelsItem::kTemplate, BuildLevelTile);
}

}  // namespace veved
