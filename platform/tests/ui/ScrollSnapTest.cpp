/*
 * Checks that a paged carousel comes to rest on whole pages, both when told to and after a drag.
 * The fixture builds a view whose content is a row sized by its pages, and records the current
 * index whenever a snap finishes. Tests start a snap, run frames until the motion has ended, then
 * compare the content's x, the index and the recorded list. With three pages of 300 pixels, page i
 * rests at x = -300 × i.
 */
#include <gtest/gtest.h>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollSnap.h"

namespace platform {
namespace {

using testing::UiTest;

// A 300 × 300 carousel at the screen's centre with three pages of its width.
class ScrollSnapTest : public UiTest {
protected:
    ScrollSnapTest() {
        GameObject* view = Node("Carousel", canvas, {0, 0}, {300, 300});
        GameObject* content = GameObject::Create("Content", view);
        // Anchored to the view's left edge with a left pivot, the content grows to the right and
        // page 0 is in view at x 0.
        content->transform.anchorMin = {0, 0};
        content->transform.anchorMax = {0, 1};
        content->transform.pivot = {0, 0.5f};
        content->transform.sizeDelta = {0, 0};
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->childControlWidth = true;
        row->childForceExpandWidth = false;
        content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        snap = view->AddComponent<ScrollSnap>();
        snap->content = Ref<GameObject>(content);
        snap->movementType = ScrollRect::MovementType::Clamped;
        snap->onSnapFinished.AddListener([this] { finished.push_back(snap->CurrentIndex()); });
        for (int i = 0; i < 3; ++i) {
            // Pages are made without a parent, and AddElement is what brings them into the row.
            GameObject* page = Node("Page" + std::to_string(i), nullptr, {0, 0}, {300, 300});
            page->AddComponent<Image>();
            snap->AddElement(*page->AddComponent<LayoutElement>());
            page->GetComponent<LayoutElement>()->preferredWidth = 300;
        }
        // This has to follow the loop, since the preferred widths are set after each page is
        // added. The fitter then makes the content 3 × 300 = 900 wide.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }

    float X() const { return snap->content->transform.anchoredPosition.x; }

    ScrollSnap* snap = nullptr;
    std::vector<int> finished;
};

TEST_F(ScrollSnapTest, SnapToIndexMovesThereAndReportsOnce) {
    EXPECT_EQ(snap->ElementCount(), 3);
    EXPECT_FLOAT_EQ(rect::Size(*snap->content).x, 900);
    snap->SnapToIndex(2);
    EXPECT_EQ(snap->CurrentIndex(), 2);  // at once, before the content arrives
    // Three frames are too few for the content to arrive, so nothing may be reported yet.
    Frames(3, 0.02);
    EXPECT_TRUE(finished.empty());
    Frames(100, 0.02);
    EXPECT_FLOAT_EQ(X(), -600);
    EXPECT_EQ(finished, (std::vector<int>{2}));

    snap->SnapToIndex(7);  // clamped to the last page, already in view: still reported
    Frames(2, 0.02);
    EXPECT_EQ(finished, (std::vector<int>{2, 2}));
}

TEST_F(ScrollSnapTest, ReleaseSnapsToTheNearestOrTheSwipedToPage) {
    struct Case {
        const char* name;
        float releaseX;  // drag from x 600 (the right page edge area) leftwards
        int index;
    };
    // 60 pixels left is nearer to page 0 but counts as a swipe, while 10 pixels does not. Dragging
    // 440 pixels moves the content by less than one and a half pages, so page 1 is nearest.
    const Case cases[] = {
        {"short swipe left turns one page", 540, 1},
        {"tiny move stays", 590, 0},
        {"long drag lands on the nearest", 160, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts at rest on page 0. The list is cleared once this snap has settled, so
        // it holds just the drag's own report.
        snap->SnapToIndex(0);
        Frames(100, 0.02);
        finished.clear();
        Input::SimulateDrag({600, 500}, {c.releaseX, 500}, 4);
        Frames(100, 0.02);
        EXPECT_EQ(snap->CurrentIndex(), c.index);
        EXPECT_FLOAT_EQ(X(), -300.0f * static_cast<float>(c.index));
        // Staying on the same page is reported too, so the tiny move expects one entry of 0.
        EXPECT_EQ(finished, (std::vector<int>{c.index}));
    }
}

}  // namespace
}  // namespace platform
