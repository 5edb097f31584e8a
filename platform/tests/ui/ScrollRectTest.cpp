#include <gtest/gtest.h>

#include "platform/tests/ui/UiTestSupport.h"
#include "platform/ui/ScrollRect.h"

namespace platform {
namespace {

using testing::UiTest;

// Stops content moves while `blocked`, as a zooming view does during a pinch.
class GuardedScrollRect : public ScrollRect {
public:
    bool blocked = false;
    int moves = 0;

protected:
    void SetContentAnchoredPosition(Vector2 position) override {
        if (blocked) return;
        ++moves;
        ScrollRect::SetContentAnchoredPosition(position);
    }
};

class ScrollRectTest : public UiTest {
protected:
    // A 400 × 400 view (x and y 300 to 700) over a 400 × 1200 column, top aligned.
    template <class T = ScrollRect>
    T* MakeView() {
        GameObject* view = Node("View", canvas, {0, 0}, {400, 400});
        view->AddComponent<Image>();
        GameObject* content = GameObject::Create("Content", view);
        content->transform.anchorMin = {0, 1};
        content->transform.anchorMax = {1, 1};
        content->transform.pivot = {0.5f, 1};
        content->transform.sizeDelta = {0, 1200};
        content->AddComponent<Image>();
        auto* scroll = view->AddComponent<T>();
        scroll->content = Ref<GameObject>(content);
        scroll->horizontal = false;
        return scroll;
    }

    // Drags one step per frame, so the view measures the speed.
    void DragOverFrames(Vector2 from, Vector2 to, int steps) {
        Input::SimulatePress(from);
        engine.Step(0.02);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            Input::SimulateMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            engine.Step(0.02);
        }
        Input::SimulateRelease(to);
        engine.Step(0.02);
    }

    static float Y(const ScrollRect& scroll) { return scroll.content->transform.anchoredPosition.y; }
};

TEST_F(ScrollRectTest, PulledPastTheTopItSpringsBackAndSettles) {
    ScrollRect* scroll = MakeView();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
    Input::SimulateDrag({500, 500}, {500, 300}, 4);  // pull the content down: a gap opens above it
    engine.Step(0.02);
    EXPECT_LT(Y(*scroll), 0);
    EXPECT_GT(Y(*scroll), -200);  // the rubber band gives less than the pointer moved
    Frames(100, 0.02);
    EXPECT_NEAR(Y(*scroll), 0, 1e-3);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollRectTest, FlickCoastsAndSettlesWithinTheBounds) {
    ScrollRect* scroll = MakeView();
    // Push the content up quickly; the drag starts once the pointer is 50 pixels on, so it follows 250.
    DragOverFrames({500, 350}, {500, 650}, 6);
    EXPECT_GT(scroll->velocity.y, 1000);
    EXPECT_GT(Y(*scroll), 250);  // the release frame already coasts
    Frames(300, 0.02);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
    EXPECT_NEAR(Y(*scroll), 800, 1e-3);  // it coasted past the bottom and sprang back to it
    const Vector2 n = scroll->normalizedPosition();
    EXPECT_GE(n.y, -1e-4);
    EXPECT_LE(n.y, 1 + 1e-4);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentRange) {
    ScrollRect* scroll = MakeView();
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(*scroll), 800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(*scroll), 600);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScrollRectTest, ClampedViewNeverLeavesItsBounds) {
    ScrollRect* scroll = MakeView();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Input::SimulateDrag({500, 500}, {500, 100}, 4);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 0);
    Input::SimulateDrag({500, 300}, {500, 1500}, 4);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 800);
}

TEST_F(ScrollRectTest, ContentMovesPassThroughTheOverridableSetter) {
    auto* scroll = MakeView<GuardedScrollRect>();
    scroll->blocked = true;
    Input::SimulateDrag({500, 350}, {500, 550}, 4);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 0);
    scroll->blocked = false;
    Input::SimulateDrag({500, 350}, {500, 550}, 4);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 150);  // from where the drag began, 50 pixels after the press
    EXPECT_GT(scroll->moves, 0);
}

TEST_F(ScrollRectTest, DisabledViewIgnoresDragsAndButtonsInsideLoseTheirClickToADrag) {
    ScrollRect* scroll = MakeView();
    int clicks = 0;
    Button* row = MakeButton("Row", scroll->content.Get(), {0, -100}, {400, 100}, &clicks);
    row->gameObject().transform.anchorMin = row->gameObject().transform.anchorMax = {0.5f, 1};  // y 550..650
    scroll->SetEnabled(false);
    Input::SimulateDrag({500, 600}, {500, 650}, 2);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 0);
    EXPECT_EQ(clicks, 1);  // nothing took the drag, so the press stayed a click

    scroll->SetEnabled(true);
    Input::SimulateDrag({500, 600}, {500, 650}, 2);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Y(*scroll), 25);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
