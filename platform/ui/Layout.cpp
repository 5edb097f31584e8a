/*
 * Measures and places interface nodes in rows, columns and grids. A rebuild walks a tree twice:
 * first it fits nodes from the leaves up, then from the top down it fits each node again, lets its
 * group place the children and descends into them. Measuring recurses, because a row or column
 * asks LayoutSizesOf about each child, which in turn asks that child's own group. Results are
 * stored only in the nodes' RectTransforms, so later steps read what earlier ones wrote, and both
 * the order of the passes and x before y matter.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Measuring and arranging both take their children from here, so they agree on the set and its
// order. A disabled LayoutElement cannot exclude its node.
std::vector<GameObject*> LayoutChildren(const GameObject& node) {
    std::vector<GameObject*> children;
    for (int i = 0; i < node.childCount(); ++i) {
        GameObject* child = node.GetChild(i);
        if (!child->activeInHierarchy()) continue;
        LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        children.push_back(child);
    }
    return children;
}

// A disabled group counts as none, so its node is measured by its text instead and its children
// stay where they are.
LayoutGroup* GroupOf(const GameObject& node) {
    LayoutGroup* group = node.GetComponent<LayoutGroup>();
    return group && group->enabled() ? group : nullptr;
}

float Get(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Fraction of the free space before the children: 0 left/top, 0.5 centre, 1 right/bottom.
float AlignmentFraction(TextAnchor anchor, int axis) {
    // The enum runs row by row, three anchors to a row: MiddleRight is 5, giving 5 % 3 = 2, so 1.0
    // along x, and 5 / 3 = 1, so 0.5 along y. Reordering TextAnchor would break this.
    const int index = static_cast<int>(anchor);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// Places a child along one axis, measured from the parent's left edge (x) or top edge (y).
void SetChildAlongAxis(GameObject& child, int axis, float position, float size, bool setSize) {
    RectTransform& t = child.transform;
    // Read the size before the anchors change below, because it depends on the distance between
    // them.
    if (!setSize) size = Get(rect::Size(child), axis);
    At(t.anchorMin, axis) = axis == 0 ? 0.0f : 1.0f;
    At(t.anchorMax, axis) = axis == 0 ? 0.0f : 1.0f;
    At(t.sizeDelta, axis) = size;  // also keeps the size of an uncontrolled child now that its anchors meet
    // anchoredPosition locates the pivot, not the edge. At position 10 with size 100 and pivot
    // 0.5, x becomes 60; y becomes -60, since y points up while position counts down from the top.
    if (axis == 0) {
        t.anchoredPosition.x = position + size * t.pivot.x;
    } else {
        t.anchoredPosition.y = -position - size * (1 - t.pivot.y);
    }
}

float PaddingAlong(const RectOffset& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

float PaddingStart(const RectOffset& p, int axis) {
    return axis == 0 ? p.left : p.top;
}

}  // namespace

// Sources in rising priority: the group, or failing that the text, gives the computed sizes, then
// each non-negative LayoutElement value replaces its counterpart. Text supplies only a preferred
// size, so its minimum and flexible weight stay 0.
LayoutSizes LayoutSizesOf(const GameObject& node, int axis) {
    LayoutSizes sizes;
    if (LayoutGroup* group = GroupOf(node)) {
        sizes = group->Measure(axis);
    } else if (Text* text = node.GetComponent<Text>(); text && text->enabled()) {
        sizes.preferred = Get(text->preferredSize(), axis);
    }
    if (LayoutElement* e = node.GetComponent<LayoutElement>(); e && e->enabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // A minimum of 80 with a preferred size of 50 yields 80. Arrange relies on this order, since
    // std::clamp needs its lower bound not to exceed the upper.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// --- rows and columns ---------------------------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(int axis) const {
    // Along the group's direction the children's sizes add up; across it the largest child
    // decides.
    const int along = vertical_ ? 1 : 0;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes total;
    const auto children = LayoutChildren(gameObject());
    for (GameObject* child : children) {
        LayoutSizes s = LayoutSizesOf(*child, axis);
        // The group may not resize this child, so its current size serves as both minimum and
        // preferred.
        if (!control) s.min = s.preferred = Get(rect::Size(*child), axis), s.flexible = 0;
        // Forced expansion gives even a rigid child a weight of 1, while a larger weight of its
        // own is kept.
        if (expand) s.flexible = std::max(s.flexible, 1.0f);
        if (axis == along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // Three children with spacing 10 add 20. The size check also keeps the unsigned subtraction
    // from wrapping when there are no children.
    if (axis == along && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingAlong(padding, axis);
    total.preferred += PaddingAlong(padding, axis);
    return total;
}

// Handles x before y, because a child's height can depend on the width just given to it: a nested
// grid derives its row count from its current width.
void HorizontalOrVerticalLayoutGroup::Arrange() {
    const int along = vertical_ ? 1 : 0;
    const auto children = LayoutChildren(gameObject());
    const Vector2 size = rect::Size(gameObject());
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float available = Get(size, axis) - PaddingAlong(padding, axis);
        const float fraction = AlignmentFraction(childAlignment, axis);
        if (axis != along) {
            for (GameObject* child : children) {
                LayoutSizes s = LayoutSizesOf(*child, axis);
                float childSize = Get(rect::Size(*child), axis);
                if (control) {
                    // A stretched child fills the space inside the padding but does not go below
                    // its minimum. Otherwise, with 100 available, a child of minimum 20 and
                    // preferred 60 gets 60, and centring puts 20 of the remaining 40 before it.
                    childSize = (expand || s.flexible > 0) ? std::max(available, s.min)
                                                           : std::clamp(available, s.min, s.preferred);
                }
                SetChildAlongAxis(*child, axis,
                                  PaddingStart(padding, axis) + (available - childSize) * fraction, childSize,
                                  control);
            }
            continue;
        }
        // These totals already contain padding and gaps, so they are compared with the full size
        // of the node, not with the available space.
        const LayoutSizes total = Measure(axis);
        const float surplus = Get(size, axis) - total.preferred;
        // 0 gives every controlled child its minimum, 1 its preferred size. At width 150 with
        // totals of 100 and 200 it is 0.5, so a child of 40 to 80 gets 60. Equal totals take the
        // other branch to avoid dividing by zero.
        const float shrink =
            total.preferred > total.min
                ? std::clamp((Get(size, axis) - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                : 1.0f;
        float position = PaddingStart(padding, axis);
        // Alignment moves the whole run only when the total flexible weight is zero.
        if (total.flexible <= 0 && surplus > 0) position += surplus * fraction;
        for (GameObject* child : children) {
            LayoutSizes s = LayoutSizesOf(*child, axis);
            // Must match the floor applied in Measure, or the weights would not add up to
            // total.flexible.
            if (expand) s.flexible = std::max(s.flexible, 1.0f);
            float childSize = Get(rect::Size(*child), axis);
            if (control) {
                childSize = s.min + (s.preferred - s.min) * shrink;
                // A surplus of 90 over weights 1 and 2 adds 30 and 60. With a surplus, shrink is
                // 1, so the share comes on top of the preferred size.
                if (surplus > 0 && total.flexible > 0) childSize += surplus * s.flexible / total.flexible;
            }
            SetChildAlongAxis(*child, axis, position, childSize, control);
            position += childSize + spacing;
        }
    }
}

// --- grid ---------------------------------------------------------------------------------------

int GridLayoutGroup::Columns(int count) const {
    // Keeps the clamp at the end valid for an empty grid and the result at least 1, since callers
    // divide by it.
    if (count <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            // Rounds up: 7 cells in 3 rows need 3 columns. The row count is an upper bound, as 4
            // cells in 3 rows give 2 columns and so only 2 rows.
            return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible:
            break;
    }
    const float width = rect::Size(gameObject()).x - padding.left - padding.right;
    // n cells have n - 1 gaps, so one extra gap is added to the width before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term stops rounding error
    // from losing a column that fits exactly.
    const int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, count);
}

LayoutSizes GridLayoutGroup::Measure(int axis) const {
    const int count = static_cast<int>(LayoutChildren(gameObject()).size());
    LayoutSizes sizes;
    if (axis == 0) {
        // A flexible grid cannot use its current width to say what width it wants, so it asks for
        // a roughly square block: 10 cells ask for 4 columns. Its minimum is a single column.
        int columns = constraint == Constraint::Flexible
                          ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                          : Columns(count);
        columns = std::max(columns, 1);
        sizes.preferred = padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x;
        sizes.min =
            constraint == Constraint::Flexible ? padding.left + padding.right + cellSize.x : sizes.preferred;
    } else {
        // The height follows from the columns that fit the present width, so the width has to be
        // settled before this axis is measured.
        const int columns = Columns(count);
        const int rows = std::max(1, (count + columns - 1) / columns);
        sizes.preferred = sizes.min =
            padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
    }
    return sizes;
}

// Fills row by row, so with 3 columns child 5 lands in column 2 of row 1. Alignment shifts the
// block as a whole; a short last row still begins at the block's left edge.
void GridLayoutGroup::Arrange() {
    const auto children = LayoutChildren(gameObject());
    const int count = static_cast<int>(children.size());
    const int columns = Columns(count);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const Vector2 size = rect::Size(gameObject());
    const float usedWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = padding.left + (size.x - padding.left - padding.right - usedWidth) *
                                            AlignmentFraction(childAlignment, 0);
    const float startY = padding.top + (size.y - padding.top - padding.bottom - usedHeight) *
                                           AlignmentFraction(childAlignment, 1);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns, row = i / columns;
        // Passing true forces the cell size on the child, whatever size it had or asks for.
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, startX + column * (cellSize.x + spacing.x),
                          cellSize.x, true);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, startY + row * (cellSize.y + spacing.y),
                          cellSize.y, true);
    }
}

// --- rebuilding ---------------------------------------------------------------------------------

namespace {

void Fit(GameObject& node) {
    ContentSizeFitter* fitter = node.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    const ContentSizeFitter::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == ContentSizeFitter::FitMode::Unconstrained) continue;
        // Measured inside the loop, so the height is computed after a fitted width has been
        // applied.
        const LayoutSizes s = LayoutSizesOf(node, axis);
        rect::SetSizeWithCurrentAnchors(
            node, axis, modes[axis] == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
    }
}

// Children's own sizes first, so a parent measures what they became.
void FitBottomUp(GameObject& node) {
    if (!node.activeInHierarchy()) return;
    for (int i = 0; i < node.childCount(); ++i) FitBottomUp(*node.GetChild(i));
    Fit(node);
}

// Fits again because the parent's Arrange may have changed this node's size; on a constrained axis
// the fitter therefore has the last word. The group must run before the descent, so that children
// fit and arrange within the sizes they were given.
void ArrangeTopDown(GameObject& node) {
    if (!node.activeInHierarchy()) return;
    Fit(node);
    if (LayoutGroup* group = GroupOf(node)) group->Arrange();
    for (int i = 0; i < node.childCount(); ++i) ArrangeTopDown(*node.GetChild(i));
}

bool TakesPartInLayout(const GameObject& node) {
    return GroupOf(node) || node.GetComponent<ContentSizeFitter>();
}

}  // namespace

// Climbs while the parent has an enabled group or a fitter, because a size change here can alter
// those ancestors and move siblings. The climb stops at the first parent with neither.
void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& node) {
    GameObject* root = &node;
    while (root->parent() && TakesPartInLayout(*root->parent())) root = root->parent();
    FitBottomUp(*root);
    ArrangeTopDown(*root);
}

// Starts at the live roots, so there is no need to climb.
void LayoutRebuilder::RebuildAll() {
    for (GameObject* root : AllLiveRoots()) {
        FitBottomUp(*root);
        ArrangeTopDown(*root);
    }
}

}  // namespace platform
