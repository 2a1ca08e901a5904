#pragma once
// Layout groups place the active children that have a rectangle: in a row, in a column, or in a
// grid of cells, with padding, spacing and an alignment of the whole block. A content size
// fitter sizes its own rectangle to what its layout group (or label) needs, as a scroll view's
// content does.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;
    // Places the children in this object's rectangle.
    virtual void Arrange() = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // The group sets the child's width or height to fill its share of the space.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vec2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    // Horizontal fills rows first.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for the current children and rectangle.
    void GridSize(int& columns, int& rows) const;
    Vec2 PreferredSize() const override;
    void Arrange() override;
};

class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    void Fit();
};

}  // namespace engine::ui
