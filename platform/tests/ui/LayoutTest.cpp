/*
 * Checks how layout groups and size fitters place and size nodes on a 1000 × 1000 canvas whose
 * centre is (500, 500). Each test builds a small tree, sets layout fields, triggers a layout pass,
 * and compares screen rectangles, whose y grows upwards from the bottom edge. Three tests force
 * the pass with LayoutRebuilder, and the last lets an engine step run it. Sizes given to Node are
 * mostly placeholders that the layout must override.
 */
#include <gtest/gtest.h>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using testing::UiTest;

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, ColumnWithFitterStacksFromTheTopAndGrows) {
    GameObject* list = Node("List", canvas, {0, 0}, {300, 10});
    list->transform.pivot = {0.5f, 1};  // its top stays at y 500
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->padding.top = 5;
    column->childControlHeight = true;
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (float height : {100.0f, 50.0f, 80.0f}) {
        GameObject* row = Node("Row", list, {0, 0}, {10, 10});
        row->AddComponent<LayoutElement>()->preferredHeight = height;
    }
    // The height of 999 would be obvious in the total if the group counted this node, or the
    // inactive one below.
    GameObject* skipped = Node("Skipped", list, {0, 0}, {10, 999});
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    Node("Hidden", list, {0, 0}, {10, 999})->SetActive(false);

    // The rebuild is asked for on a row, yet the checks need the list itself resized, so it has to
    // reach up to the parent that owns the layout.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetChild(0));
    EXPECT_FLOAT_EQ(rect::Size(*list).y, 5 + 100 + 10 + 50 + 10 + 80);
    // The top is at 500, less 5 of padding, so the first row spans 495 down to 395. A gap of 10
    // puts the second at 385 to 335, and another puts the third at 325 to 245.
    EXPECT_EQ(rect::WorldBounds(*list->GetChild(0)), (Rect{350, 395, 300, 100}));
    EXPECT_EQ(rect::WorldBounds(*list->GetChild(1)), (Rect{350, 335, 300, 50}));
    EXPECT_EQ(rect::WorldBounds(*list->GetChild(2)), (Rect{350, 245, 300, 80}));
}

TEST_F(LayoutTest, RowSharesSpareWidthByFlexibility) {
    GameObject* bar = Node("Bar", canvas, {0, 0}, {400, 50});  // x 300..700
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childForceExpandWidth = false;
    GameObject* fixed = Node("Fixed", bar, {0, 0}, {10, 10});
    fixed->AddComponent<LayoutElement>()->preferredWidth = 100;
    GameObject* stretchy = Node("Stretchy", bar, {0, 0}, {10, 10});
    auto* element = stretchy->AddComponent<LayoutElement>();
    element->preferredWidth = 100;
    element->flexibleWidth = 1;
    // The two preferred widths use 200 of the 400 pixels. The spare 200 goes to the one flexible
    // element, which becomes 300 wide and starts at 300 + 100 = 400.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
    EXPECT_FLOAT_EQ(rect::WorldBounds(*fixed).width, 100);
    EXPECT_FLOAT_EQ(rect::WorldBounds(*stretchy).x, 400);
    EXPECT_FLOAT_EQ(rect::WorldBounds(*stretchy).width, 300);
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
    GameObject* grid = Node("Grid", canvas, {0, 0}, {400, 400});  // top left corner at (300, 700)
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {100, 50};
    cells->spacing = {10, 10};
    cells->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 2;
    cells->padding.left = 5;
    for (int i = 0; i < 5; ++i) Node("Cell", grid, {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // Cell 1 is in the second column: x is 300 + 5 + 100 + 10 = 415, and its bottom is 700 - 50 =
    // 650.
    EXPECT_EQ(rect::WorldBounds(*grid->GetChild(1)), (Rect{415, 650, 100, 50}));
    // Cell 4 starts the third row, two steps of 50 + 10 below the top: 700 - 120 - 50 = 530.
    EXPECT_EQ(rect::WorldBounds(*grid->GetChild(4)), (Rect{305, 530, 100, 50}));
    // Five cells in two columns need three rows, so the preferred height is 3 × 50 + 2 × 10 = 170.
    EXPECT_FLOAT_EQ(LayoutSizesOf(*grid, 1).preferred, 170);
}

TEST_F(LayoutTest, FitterSizesALabelToItsText) {
    GameObject* node = Node("Label", canvas, {0, 0}, {10, 10});
    auto* label = node->AddComponent<Text>();
    label->fontSize = 20;
    label->SetText("<b>twelve</b> chars");
    auto* fitter = node->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    engine.Step(0.02);  // layout runs in the input phase
    // The tags take no room: "twelve chars" is 12 characters of half the font size, 12 × 10 = 120,
    // and one line is 1.2 × 20 = 24 high.
    EXPECT_FLOAT_EQ(rect::Size(*node).x, 120);
    EXPECT_FLOAT_EQ(rect::Size(*node).y, 24);
}

}  // namespace
}  // namespace platform
