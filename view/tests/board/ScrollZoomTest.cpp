/*
 * Feeds simulated mouse, wheel and finger input to a zoomable scroll view and checks the zoom
 * target, the scale on screen and the return to the centre. Input sets the target _currentZoom at
 * once within 1 to 1.4, and the content's scale eases toward it over later frames, so the two are
 * checked separately. Simulated input takes effect on the next step, so a step follows it before
 * anything is read.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "view/board/ScrollZoom.h"
#include "view/tests/ViewTestSupport.h"

namespace ViewTest {
namespace {

using platform::Input;
using platform::Vector2;

// Make has to run first in each test: content and zoom are null until then. It is not done in a
// constructor so that a test can change the screen size beforehand.
class Zoom : public ViewEngineTest {
protected:
    // The board's scroll view in the middle of a 540 × 960 screen.
    void Make() {
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        GameObject* view = GameObject::Create("BoardScroll", canvas);
        view->transform.sizeDelta = {540, 540};
        view->AddComponent<platform::CanvasGroup>();
        content = GameObject::Create("Board", view);
        content->transform.sizeDelta = {504, 504};
        content->AddComponent<platform::Image>();
        zoom = view->AddComponent<ScrollZoom>();
        zoom->content = content;
        zoom->canMoveAndZoom = true;
        // One frame lets the new components start before the first input arrives.
        Step(1.0 / 60);
    }
    float Scale() const { return content->transform.localScale.x; }
    // The default of 120 frames is two seconds, long enough for the eased scale to come within
    // 0.002 of its target.
    void Settle(int frames = 120) { Step(1.0 / 60, frames); }

    const Vector2 centre{270, 480};
    GameObject* content = nullptr;
    ScrollZoom* zoom = nullptr;
};

TEST_F(Zoom, TheWheelZoomsAboutThePointerWithinOneToOnePointFour) {
    Make();
    Input::SimulateMove(centre, Input::kMouse);
    Input::SimulateWheel(1);  // axis 0.1: 1 × (1 + 0.1 × 2)
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.2f);
    EXPECT_NEAR(Scale(), 1 + 0.2f * 5 / 60, 1e-4);  // one step at 5 × frame time
    Settle();
    EXPECT_NEAR(Scale(), 1.2f, 0.002f);
    // Five notches would give 1.2 × (1 + 0.5 × 2) = 2.4, which is cut to 1.4. Twenty notches back
    // would even turn the product negative, and that is raised to 1.
    Input::SimulateWheel(5);
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.4f);
    Input::SimulateWheel(-20);
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.0f);
    Settle();
    EXPECT_NEAR(Scale(), 1.0f, 0.002f);
}

TEST_F(Zoom, PinchingClampsTheZoomAndBlocksPanningUntilEveryFingerLifts) {
    Make();
    Input::SimulatePress({220, 480}, 0);
    Input::SimulatePress({320, 480}, 1);
    Step(1.0 / 60);
    EXPECT_TRUE(zoom->_isPinching);
    EXPECT_TRUE(zoom->blockPan);
    // The fingers go from 100 to 500 pixels apart, five times the distance, so the target stops at
    // 1.4. Closing them to 20 pixels takes it down to 1.
    Input::SimulateMove({20, 480}, 0);
    Input::SimulateMove({520, 480}, 1);
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.4f);
    Input::SimulateMove({260, 480}, 0);
    Input::SimulateMove({280, 480}, 1);
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.0f);
    Input::SimulateRelease({280, 480}, 1);
    Step(1.0 / 60, 2);  // a lifted finger still counts in the frame it lifts
    EXPECT_FALSE(zoom->_isPinching);
    EXPECT_TRUE(zoom->blockPan);  // one finger still down
    Input::SimulateRelease({260, 480}, 0);
    Step(1.0 / 60, 2);
    EXPECT_FALSE(zoom->blockPan);
}

TEST_F(Zoom, AMovedBoardRecentresASecondAfterLettingGoOnlyNearZoomOne) {
    Make();
    Input::SimulatePress(centre, 0);
    // The drag covers 90 pixels in six frames, so the view sees a series of moves rather than one
    // jump.
    for (int i = 1; i <= 6; ++i) {
        Input::SimulateMove({centre.x + 15.0f * static_cast<float>(i), centre.y}, 0);
        Step(1.0 / 60);
    }
    Input::SimulateRelease({centre.x + 90, centre.y}, 0);
    Step(1.0 / 60);
    ASSERT_TRUE(zoom->hasMoved);
    ASSERT_GT(content->transform.anchoredPosition.x, 20);
    // With inertia off, speed left over from the drag cannot carry the board on while the delay is
    // being measured.
    zoom->inertia = false;
    Step(0.05, 18);  // 0.9 s after letting go
    EXPECT_FALSE(zoom->resetPositionCO);
    // 0.9 s plus three frames of 0.05 s passes the one-second wait, so the recentring routine is
    // now running. The 0.6 s after that are enough for it to finish.
    Step(0.05, 3);
    EXPECT_TRUE(zoom->resetPositionCO);
    Step(0.05, 12);
    EXPECT_NEAR(content->transform.anchoredPosition.x, 0, 0.5f);
    EXPECT_FALSE(zoom->hasMoved);
    EXPECT_FALSE(zoom->resetPositionCO);

    // Zoomed to 1.2 the board stays where it was moved.
    Input::SimulateMove(centre, Input::kMouse);
    Input::SimulateWheel(1);
    Settle();
    // No drag took place here, so the flag is set by hand to ask for a reset. The zoom of 1.2 must
    // hold it off for the full three seconds.
    zoom->hasMoved = true;
    Step(0.1, 30);
    EXPECT_FALSE(zoom->resetPositionCO);
    EXPECT_NEAR(Scale(), 1.2f, 0.002f);
}

TEST_F(Zoom, TheResetOfASmallZoomSetsTheTargetFirstAndDoesNotFightItself) {
    Make();
    Input::SimulateMove(centre, Input::kMouse);
    Input::SimulateWheel(0.25f);  // 1.05, within the reset's reach
    Settle();
    zoom->hasMoved = true;
    Step(0.05, 21);
    ASSERT_TRUE(zoom->resetZoomCO);
    // The target has to be 1 while the reset runs. Left at 1.05, the usual easing would pull the
    // scale back up as the reset lowers it.
    EXPECT_FLOAT_EQ(zoom->_currentZoom, 1.0f);
    Step(0.05, 12);
    EXPECT_FALSE(zoom->resetZoomCO);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(zoom->hasMoved);
}

TEST_F(Zoom, LandscapeScreensNeverZoomOrPan) {
    // The size must be set before Make, since the component has already switched itself off by the
    // end of its first frame.
    platform::Screen::SetResolution(960, 540);
    Make();
    EXPECT_FALSE(zoom->enabled());
    Input::SimulateMove({480, 270}, Input::kMouse);
    Input::SimulateWheel(3);
    Settle(30);
    EXPECT_EQ(zoom->_currentZoom, 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    zoom->hasMoved = true;
    Step(0.1, 20);
    EXPECT_FALSE(zoom->resetPositionCO);
}

}  // namespace
}  // namespace ViewTest
