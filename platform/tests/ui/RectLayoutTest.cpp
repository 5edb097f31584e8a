/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into screen rectangles, and how
 * screen points map back into a node. Nodes hang below the test canvas, and bounds are read
 * straight after the transform fields are set, with no engine step between. Expected rectangles
 * are x, y, width and height in pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/RectLayout.h"

namespace platform {
namespace {

using testing::UiTest;

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // screen pixels, inside the 1000 × 1000 canvas
    };
    // The size is the anchor span plus sizeDelta, so margins come out negative: 1000 - 100 = 900
    // wide and 1000 - 200 = 800 high. For the corner pivot, the top left corner lands at (0 + 10,
    // 1000 - 10), and a height of 50 puts the bottom at 940.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 450, 200, 100}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {500, 400, 200, 100}},
        {"corner pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, {10, 940, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 900, 800}},
        {"stretched across, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}, {0, 20, 1000, 80}},
    };
    for (const Case& c : cases) {
        GameObject* node = GameObject::Create(c.name, canvas);
        node->transform.anchorMin = c.anchorMin;
        node->transform.anchorMax = c.anchorMax;
        node->transform.pivot = c.pivot;
        node->transform.anchoredPosition = c.anchoredPosition;
        node->transform.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rect::WorldBounds(*node), c.expected) << c.name;
    }
}

TEST_F(RectLayoutTest, ScaleAndNestingCompose) {
    GameObject* panel = Node("Panel", canvas, {100, 0}, {400, 400});
    panel->transform.localScale = {2, 2, 1};
    GameObject* child = Node("Child", panel, {50, 50}, {20, 10});
    // The panel's pivot sits at (600, 500); the child's centre is 2 × (50, 50) from it and twice its size.
    EXPECT_EQ(rect::WorldBounds(*child), (Rect{680, 590, 40, 20}));

    Vector2 local;
    // (700, 600) is the centre of the child's bounds, and its pivot, so it maps to the local
    // origin.
    ASSERT_TRUE(rect::ScreenPointToLocalPoint(*child, {700, 600}, local));
    EXPECT_FLOAT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, 0);
    // The scaled child ends at x 720 and y 610, so this point is one pixel inside both edges and
    // the next is one pixel past the right one.
    EXPECT_TRUE(rect::ContainsScreenPoint(*child, {719, 609}));
    EXPECT_FALSE(rect::ContainsScreenPoint(*child, {721, 600}));
}

TEST_F(RectLayoutTest, TurnedNodeHitsInsideItsOwnRectangle) {
    GameObject* bar = Node("Bar", canvas, {0, 0}, {200, 20});
    bar->transform.localEulerAngles.z = 90;  // now tall and thin
    // Unturned, the bar covers x 400 to 600 and y 490 to 510. Turned by 90 degrees those ranges
    // swap, so the hit test has to undo the rotation before comparing.
    EXPECT_TRUE(rect::ContainsScreenPoint(*bar, {500, 590}));
    EXPECT_FALSE(rect::ContainsScreenPoint(*bar, {590, 500}));
}

TEST_F(RectLayoutTest, RootNodesFillTheScreen) {
    // The canvas has no parent, so its bounds come from the current resolution and must follow a
    // change at once.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(rect::WorldBounds(*canvas), (Rect{0, 0, 720, 1280}));
}

}  // namespace
}  // namespace platform
