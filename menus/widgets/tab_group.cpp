/*
 * Opens a page by walking all the tabs, setting each one's look and page from a single comparison
 * with the index.
 */
#include "menus/widgets/tab_group.h"

namespace veved {

namespace {

// The button's own picture: its target graphic, else the graphic on its object.
engine::ui::Graphic* PictureOf(engine::ui::Button* button) {
    if (auto* g = button->targetGraphic.Get()) return g;
    return button->gameObject()->GetComponent<engine::ui::Graphic>();
}

}  // namespace

void TabGroup::OpenTab(int32_t index) {
    for (size_t j = 0; j < pages.size(); ++j) {
        const TabbedPage& p = pages[j];
        bool open = index >= 0 && size_t(index) == j;
        if (auto* image = p.image.Get()) {
            image->sprite = open ? p.activeSprite : p.inactiveSprite;
        } else if (auto* tab = p.tab.Get()) {
            if (auto* picture = PictureOf(tab)) picture->color = open ? activeColor : inactiveColor;
        }
        if (auto* page = p.page.Get()) page->SetActive(open);
    }
    // Stored before the event, so a listener that reads activeTab sees the new tab.
    activeTab = index;
    onTabChanged.Raise(index);
}

void TabGroup::Start() {
    // This raises onTabChanged too; a listener added after the start misses that first call.
    OpenTab(activeTab);
    engine::Ref<TabGroup> self(this);
    for (size_t j = 0; j < pages.size(); ++j) {
        auto* tab = pages[j].tab.Get();
        if (!tab) continue;
        // The position is captured by value, so reordering pages later would make a tab open
        // whichever page now stands there.
        tab->onClick.Add([self, j] {
            if (auto* group = self.Get()) group->OpenTab(int32_t(j));
        });
    }
}

}  // namespace veved
