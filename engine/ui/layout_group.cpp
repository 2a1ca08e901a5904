/*
 * Measures and places child rectangles, working in distances right and down from the parent's
 * top-left corner until Place turns them into anchored positions. PreferredSize adds up what the
 * children or cells need; Arrange divides or aligns the space there is. The fitter feeds the
 * preferred size back into the object's own rectangle, so it has to run before Arrange on the same
 * object, which reads that size. Placing only changes the rectangle's fields: the object itself
 * moves at the next RectTransform::Apply.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {
std::vector<RectTransform*> LaidOutChildren(const GameObject* o) {
    std::vector<RectTransform*> out;
    for (auto* ch : o->children())
        if (!ch->IsDestroyed() && ch->activeSelf())
            if (auto* rt = RectOf(ch)) out.push_back(rt);
    return out;
}

// Puts a child's rectangle with its top-left corner at (x, down) from the parent's top-left.
void Place(RectTransform* rt, float x, float down, Vec2 size) {
    // With both anchors on one point the parent's size no longer counts, so sizeDelta is the size
    // itself.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = size;
    // The anchored position is that of the pivot, and y points up. A 40 by 20 child with a centred
    // pivot at x 10, down 5 gets (30, -15).
    rt->anchoredPosition = {x + size.x * rt->pivot.x, -(down + size.y * (1 - rt->pivot.y))};
}
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LaidOutChildren(gameObject());
    float main = 0, cross = 0;
    for (auto* k : kids) {
        Vec2 s = k->size();
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // Gaps lie only between children, one fewer than their number; without the test an empty group
    // would subtract one spacing.
    if (!kids.empty()) main += spacing * float(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return vertical_ ? Vec2{cross + pad.x, main + pad.y} : Vec2{main + pad.x, cross + pad.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = RectOf(gameObject());
    if (!self) return;
    auto kids = LaidOutChildren(gameObject());
    if (kids.empty()) return;
    Vec2 inner{self->size().x - padding.left - padding.right,
               self->size().y - padding.top - padding.bottom};
    float n = float(kids.size());
    float innerMain = vertical_ ? inner.y : inner.x;
    float innerCross = vertical_ ? inner.x : inner.y;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each. When the gaps
    // alone exceed the space the share is 0, not negative.
    float share = std::max((innerMain - spacing * (n - 1)) / n, 0.f);

    std::vector<Vec2> sizes;
    float total = 0;
    for (auto* k : kids) {
        // Read before Place replaces the child's anchors, as a stretched child's size still
        // depends on them here. The references below let one loop serve rows and columns.
        Vec2 s = k->size();
        float& m = vertical_ ? s.y : s.x;
        float& c = vertical_ ? s.x : s.y;
        if (expandMain) m = share;
        if (expandCross) c = innerCross;
        sizes.push_back(s);
        total += m;
    }
    total += spacing * (n - 1);

    // The block sits in the inner area by the alignment; each child across it likewise.
    float alongMain = vertical_ ? AnchorDown(childAlignment) : AnchorX(childAlignment);
    float alongCross = vertical_ ? AnchorX(childAlignment) : AnchorDown(childAlignment);
    // The spare space times the alignment fraction: 30 spare units at 0.5 start the block at 15. A
    // block too large for the area gives a negative start, so it overflows by the same fraction.
    float cursor = (innerMain - total) * alongMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        float m = vertical_ ? s.y : s.x, c = vertical_ ? s.x : s.y;
        float crossAt = (innerCross - c) * alongCross;
        if (vertical_) Place(kids[i], padding.left + crossAt, padding.top + cursor, s);
        else Place(kids[i], padding.left + cursor, padding.top + crossAt, s);
        cursor += m + spacing;
    }
}

// PreferredSize and Arrange both take their grid from here, so the measured and the placed block
// agree. Without children the result is 1 by 1, which makes an empty grid ask for one cell plus
// padding.
void GridLayoutGroup::GridSize(int& columns, int& rows) const {
    int n = int(LaidOutChildren(gameObject()).size());
    auto* self = RectOf(gameObject());
    int count = std::max(constraintCount, 1);
    columns = rows = 1;
    if (n == 0) return;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        float w = self ? self->size().x - padding.left - padding.right : 0;
        // k cells need k - 1 gaps, so one spacing is added to the width before dividing: 320 units
        // with cells of 100 and spacing 10 give 330 / 110 = 3. The small addend keeps an exact fit
        // from rounding down to 2.
        columns = std::max(1, int(std::floor((w + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
        // Columns that would stay empty are dropped, so the alignment centres only the cells in
        // use.
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
    } else {
        float h = self ? self->size().y - padding.top - padding.bottom : 0;
        rows = std::max(1, int(std::floor((h + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
        rows = std::min(rows, n);
        columns = (n + rows - 1) / rows;
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int cols, rows;
    GridSize(cols, rows);
    return {padding.left + padding.right + float(cols) * cellSize.x + float(cols - 1) * spacing.x,
            padding.top + padding.bottom + float(rows) * cellSize.y + float(rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    auto* self = RectOf(gameObject());
    if (!self) return;
    auto kids = LaidOutChildren(gameObject());
    if (kids.empty()) return;
    int cols, rows;
    GridSize(cols, rows);
    Vec2 block{float(cols) * cellSize.x + float(cols - 1) * spacing.x,
               float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    Vec2 inner{self->size().x - padding.left - padding.right,
               self->size().y - padding.top - padding.bottom};
    float x0 = padding.left + (inner.x - block.x) * AnchorX(childAlignment);
    float y0 = padding.top + (inner.y - block.y) * AnchorDown(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        int col, row;
        // The start axis runs fastest: with 3 columns child 4 lands in column 1, row 1; filled
        // down first with 3 rows, it lands there as well, but child 1 goes to row 1 instead of
        // column 1.
        if (startAxis == Axis::Horizontal) {
            col = int(i) % cols;
            row = int(i) / cols;
        } else {
            row = int(i) % rows;
            col = int(i) / rows;
        }
        Place(kids[i], x0 + float(col) * (cellSize.x + spacing.x),
              y0 + float(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void ContentSizeFitter::Fit() {
    auto* rt = RectOf(gameObject());
    if (!rt || (!fitWidth && !fitHeight)) return;
    Vec2 want = rt->size();
    // Starts as the current size, so an object with neither an enabled group nor an enabled label
    // keeps it. The group is asked first; the label counts only when no enabled group is found.
    Vec2 pref = want;
    if (auto* g = gameObject()->GetComponent<LayoutGroup>(); g && g->enabled())
        pref = g->PreferredSize();
    else if (auto* t = gameObject()->GetComponent<Text>(); t && t->enabled())
        pref = t->PreferredSize();
    if (fitWidth) want.x = pref.x;
    if (fitHeight) want.y = pref.y;
    // Goes through SetSize because the size delta depends on the anchors; the axis that is not
    // fitted gets its present size back.
    rt->SetSize(want);
}

}  // namespace engine::ui
