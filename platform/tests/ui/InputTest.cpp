/*
 * Drives simulated keys, touches, the mouse and the wheel through the engine and checks what the
 * static Input queries report afterwards. Each test follows one cycle: queue events, run a 0.02
 * second engine step, then read the state that step left behind. The reads depend on that order,
 * because edges such as key down, key up and wheel movement show for a single step, while held
 * state lasts until a release. Fingers carry small ids and appear as touches, whereas
 * Input::kMouse drives the mouse queries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

using testing::EngineTest;

class InputTest : public EngineTest {};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::SimulateKeyDown(KeyCode::Escape);
    engine.Step(0.02);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Nothing new is queued here, so this step has to clear the down edge while the key stays
    // held.
    engine.Step(0.02);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SimulateKeyUp(KeyCode::Escape);
    engine.Step(0.02);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    Input::SimulateKeyPress(KeyCode::Escape);  // down and up in one frame still reads as pressed
    engine.Step(0.02);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, AnyKeyDownCountsKeysTouchesAndTheMouseForOneFrame) {
    // Only the kind is set, so the event names no key. It has to count for anyKeyDown without
    // making KeyCode::None read as held.
    InputSystem::QueuedEvent unread;
    unread.kind = InputSystem::QueuedEvent::Kind::KeyDown;  // a key the game does not read
    engine.input().Queue(unread);
    engine.Step(0.02);
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    engine.Step(0.02);
    EXPECT_FALSE(Input::anyKeyDown());

    Input::SimulateKeyDown(KeyCode::LeftControl);
    engine.Step(0.02);
    EXPECT_TRUE(Input::anyKeyDown());
    engine.Step(0.02);
    EXPECT_FALSE(Input::anyKeyDown());  // held, not newly down
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));

    Input::SimulateTap({5, 5}, 0);
    engine.Step(0.02);
    EXPECT_TRUE(Input::anyKeyDown());
    Input::SimulatePress({5, 5}, Input::kMouse);
    engine.Step(0.02);
    EXPECT_TRUE(Input::anyKeyDown());
    // The mouse button is still held from the press above, so a move adds no new press and
    // anyKeyDown falls back to false.
    Input::SimulateMove({6, 6}, Input::kMouse);
    engine.Step(0.02);
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, WheelAxisCountsTenthsPerNotchForOneFrame) {
    // Notches queued before one step add up: 1 + 0.5 = 1.5 notches, at a tenth each, gives 0.15.
    Input::SimulateWheel(1);
    Input::SimulateWheel(0.5f);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.15f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, TwoFingersGiveAPinchThroughTheirTouches) {
    Input::SimulatePress({400, 500}, 0);
    Input::SimulatePress({600, 500}, 1);
    engine.Step(0.02);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    auto distance = [] {
        const Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    EXPECT_FLOAT_EQ(distance(), 200);
    // Both fingers move 100 pixels outwards, from x 400 and 600 to 300 and 700, so the gap doubles
    // from 200 to 400.
    Input::SimulateMove({300, 500}, 0);
    Input::SimulateMove({700, 500}, 1);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(distance(), 400);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.x, 100);
    engine.Step(0.02);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SimulateRelease({300, 500}, 0);
    engine.Step(0.02);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the step that reports it and is dropped by this one. Finger
    // 1 is then the one touch left, at index 0, so index 1 is out of range.
    engine.Step(0.02);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, MouseButtonFollowsPressAndRelease) {
    Input::SimulatePress({10, 20}, Input::kMouse);
    engine.Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    // The mouse is not counted among the touches, so code that handles both sees a press once.
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SimulateRelease({15, 20}, Input::kMouse);
    engine.Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace platform
