#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class V>
    void VisitFields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Sizes a node asks of the layout group above it. A negative value leaves the computed one.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    template <class V>
    void VisitFields(V& v) {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
    }
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Places the active children of its node (those not ignoring layout), in sibling order.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual LayoutSizes Measure(int axis) const = 0;  // what the children need, padding included
    virtual void Arrange() = 0;

protected:
    template <class V>
    void VisitBase(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }
};

// A row (horizontal) or a column (vertical, from the top).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    LayoutSizes Measure(int axis) const override;
    void Arrange() override;

    template <class V>
    void VisitFields(V& v) {
        VisitBase(v);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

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

// Cells of one size in rows from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Measure(int axis) const override;
    void Arrange() override;

    template <class V>
    void VisitFields(V& v) {
        VisitBase(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }

private:
    int Columns(int count) const;
};

// Sizes its own node to what its layout group or text needs.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    template <class V>
    void VisitFields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }
};

// What a node asks of a layout along x (0) or y (1).
LayoutSizes LayoutSizesOf(const GameObject& node, int axis);

// Layout runs in the input phase of each frame and before drawing; a screen that reads positions right after
// changing a layout rebuilds it at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(GameObject& node);  // the layout the node belongs to
    static void RebuildAll();
};

}  // namespace platform
