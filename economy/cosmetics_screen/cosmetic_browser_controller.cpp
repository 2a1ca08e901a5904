/*
 * Fills one container per cosmetic kind with a row for each catalogue item, whether or not the
 * player owns it. Start passes each kind's items, container, row maker and a small look function
 * to the shared Rows, which makes and labels the rows and lets the look function set the art.
 */
#include "economy/cosmetics_screen/cosmetic_browser_controller.h"

#include <string>

#include "economy/cosmetics/cosmetics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"

namespace veved {

namespace {

// Searches direct children only, and the first name match decides, even if it has no image;
// callers must accept null.
engine::ui::Image* ImageOn(engine::GameObject* row, const char* child) {
    for (auto* c : row->children())
        if (c->name == child) return c->GetComponent<engine::ui::Image>();
    return nullptr;
}

// For an image nested one level down; a matching child without children is passed over and the
// search goes on.
engine::ui::Image* FirstChildImage(engine::GameObject* row, const char* child) {
    for (auto* c : row->children())
        if (c->name == child && !c->children().empty())
            return c->children().front()->GetComponent<engine::ui::Image>();
    return nullptr;
}

template <typename T, typename Look>
void Rows(const std::vector<T>& items, engine::GameObject* container,
          const CosmeticBrowserController::RowTemplate& make, Look look,
          const std::function<void(engine::GameObject&)>& placed) {
    // A kind whose container or row maker is not set is skipped whole, including its placed
    // callback.
    if (!container || !make) return;
    for (const T& item : items) {
        engine::GameObject* row = make(*container);
        if (!row) continue;
        row->SetActive(true);
        if (auto* label = row->GetComponentInChildren<engine::ui::Text>(true))
            label->text = item.id;
        look(row, item);
    }
    // Runs once per container after its last row, and also when no row was made.
    if (placed) placed(*container);
}

}  // namespace

void CosmeticBrowserController::Start() {
    PanelFade::Hide();
    Rows(
        Cosmetics::allPencils(), contentPencil.Get(), itemPencil,
        [](engine::GameObject* row, const CosmeticPencil& p) {
            if (auto* image = ImageOn(row, "Image")) image->sprite = p.LoadSprite();
        },
        onRowsPlaced);
    Rows(
        Cosmetics::allGlasses(), contentGlass.Get(), itemGlass,
        [](engine::GameObject* row, const CosmeticGlass& g) {
            if (auto* image = ImageOn(row, "Glass")) {
                image->sprite = g.LoadGlassSprite();
                image->color = g.color;
            }
            // The face is the first child of the "Glass" image, so the order of children in the
            // row template matters.
            if (auto* face = FirstChildImage(row, "Glass")) face->sprite = g.LoadFaceHappySprite();
        },
        onRowsPlaced);
    Rows(
        Cosmetics::allWaters(), contentVeved.Get(), itemVeved,
        [](engine::GameObject* row, const CosmeticVeved& w) {
            if (auto* image = ImageOn(row, "Image")) image->color = w.color;
        },
        onRowsPlaced);
    Rows(
        Cosmetics::allInks(), contentInk.Get(), itemInk,
        [](engine::GameObject* row, const CosmeticInk& i) {
            if (auto* image = FirstChildImage(row, "Bottle")) image->color = i.color;
        },
        onRowsPlaced);
}

void CosmeticBrowserController::Home() {
    if (Steps().isLoaded(scenes::kCosmeticBrowser)) Steps().unload(scenes::kCosmeticBrowser);
}

}  // namespace veved
