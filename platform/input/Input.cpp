/*
 * Gives static access to the current engine's InputSystem. The readers return the state that its
 * last RunFrame built, while the Simulate calls only append events to its queue, so nothing they
 * feed is visible until the next RunFrame. Events are applied in the order they were queued.
 */
#include "platform/input/Input.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

InputSystem& State() {
    return Engine::Current().input();
}

void QueuePointer(PointerAction action, Vector2 position, int pointerId) {
    // The kind is left alone because a new event is a Pointer event by default.
    InputSystem::QueuedEvent event;
    event.pointer = PointerInput{action, pointerId, position};
    State().Queue(std::move(event));
}

void QueueKey(InputSystem::QueuedEvent::Kind kind, KeyCode key) {
    InputSystem::QueuedEvent event;
    event.kind = kind;
    event.key = key;
    State().Queue(std::move(event));
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    // A key pressed and released within one frame is no longer in held, but down still has it, so
    // the short press is seen.
    return State().held.contains(key) || State().down.contains(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().down.contains(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().up.contains(key);
}
bool Input::anyKeyDown() {
    return State().anyKeyDown;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& all = State().touches;
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range("Input::GetTouch: no such touch");
    // Returns a copy, which stays as it is when the next frame updates the touches.
    return all[static_cast<size_t>(index)];
}
// Refers to the live list, which RunFrame edits; copy it to keep touches across frames.
const std::vector<Touch>& Input::touches() {
    return State().touches;
}

Vector2 Input::mousePosition() {
    return State().mousePosition;
}
bool Input::GetMouseButton(int button) {
    // mouseDown covers a click that was pressed and released within one frame. Buttons other than
    // 0 read false.
    return button == 0 && (State().mouseHeld || State().mouseDown);
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().mouseUp;
}

float Input::GetAxis(std::string_view name) {
    // Three notches in a frame read as 0.3.
    return name == "Mouse ScrollWheel" ? State().wheel * 0.1f : 0.0f;
}

bool Input::multiTouchEnabled() {
    return State().multiTouchEnabled;
}
// Takes effect at once, not through the queue, so it also governs presses already queued but not
// yet applied. Touches that are down stay down.
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouchEnabled = enabled;
}

void Input::SimulatePress(Vector2 position, int pointerId) {
    QueuePointer(PointerAction::Press, position, pointerId);
}
void Input::SimulateMove(Vector2 position, int pointerId) {
    QueuePointer(PointerAction::Move, position, pointerId);
}
void Input::SimulateRelease(Vector2 position, int pointerId) {
    QueuePointer(PointerAction::Release, position, pointerId);
}
// The press has to be queued first, since a release for a finger without a touch is dropped. When
// one frame takes both, the touch shows up as Ended, never as Began.
void Input::SimulateTap(Vector2 position, int pointerId) {
    SimulatePress(position, pointerId);
    SimulateRelease(position, pointerId);
}
void Input::SimulateDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
    if (steps < 1) steps = 1;
    SimulatePress(from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last move lands on the target: from 0 to 100 in 5 steps
        // gives 20, 40, 60, 80, 100.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        SimulateMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, pointerId);
    }
    SimulateRelease(to, pointerId);
}
void Input::SimulateKeyDown(KeyCode key) {
    QueueKey(InputSystem::QueuedEvent::Kind::KeyDown, key);
}
void Input::SimulateKeyUp(KeyCode key) {
    QueueKey(InputSystem::QueuedEvent::Kind::KeyUp, key);
}
void Input::SimulateKeyPress(KeyCode key) {
    SimulateKeyDown(key);
    SimulateKeyUp(key);
}
// Notches of several wheel events in one frame add up.
void Input::SimulateWheel(float notches) {
    InputSystem::QueuedEvent event;
    event.kind = InputSystem::QueuedEvent::Kind::Wheel;
    event.wheel = notches;
    State().Queue(std::move(event));
}
// Text events are separate from key events: this appends to the frame's typed text and marks no
// key as down.
void Input::SimulateText(std::string utf8) {
    InputSystem::QueuedEvent event;
    event.kind = InputSystem::QueuedEvent::Kind::Text;
    event.text = std::move(utf8);
    State().Queue(std::move(event));
}

}  // namespace platform
