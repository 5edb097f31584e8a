/*
 * Turns queued events into one frame of input state. RunFrame clears what lasted a single frame,
 * applies the queue in order and then runs the interface phase on the result. Held keys, the held
 * mouse button, the mouse position and unfinished touches carry over between frames. Pointer
 * events pass through a filter that keeps the touch list and the events sent on to the interface
 * in step.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"

namespace platform {

void InputSystem::RunFrame() {
    down.clear();
    up.clear();
    anyKeyDown = false;
    mouseDown = mouseUp = false;
    wheel = 0;
    typed.clear();
    pointerEvents.clear();
    // A finished touch stays listed for the whole frame in which it ended and is removed here, at
    // the start of the next.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A finger that sends nothing this frame has to read as still, with no movement left from the
    // last one.
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // The queue is taken out before it is applied, so events queued during the interface phase
    // wait for the next frame.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const auto& event : queue) Apply(event);

    RunUiInputPhase(*this);
}

void InputSystem::Apply(const QueuedEvent& event) {
    switch (event.kind) {
        case QueuedEvent::Kind::Pointer:
            ApplyPointer(event.pointer);
            break;
        case QueuedEvent::Kind::KeyDown:
            anyKeyDown = true;
            // insert reports false for a key already held, so a repeated KeyDown does not enter
            // down again, though it still sets anyKeyDown.
            if (event.key != KeyCode::None && held.insert(event.key).second) down.insert(event.key);
            break;
        case QueuedEvent::Kind::KeyUp:
            // A release counts only for a key that was held.
            if (event.key != KeyCode::None && held.erase(event.key)) up.insert(event.key);
            break;
        case QueuedEvent::Kind::Wheel:
            wheel += event.wheel;
            break;
        case QueuedEvent::Kind::Text:
            typed += event.text;
            break;
    }
}

// The pointer goes into the touches vector, so adding or erasing touches invalidates it.
Touch* InputSystem::FindTouch(int fingerId) {
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

void InputSystem::ApplyPointer(const PointerInput& pointer) {
    if (pointer.pointerId == Input::kMouse) {
        mousePosition = pointer.position;
        if (pointer.action == PointerAction::Press) {
            mouseHeld = mouseDown = anyKeyDown = true;
        } else if (pointer.action == PointerAction::Release) {
            // mouseDown is left set, so a click within one frame shows both edges.
            mouseHeld = false;
            mouseUp = true;
        }
        pointerEvents.push_back(pointer);
        return;
    }

    Touch* touch = FindTouch(pointer.pointerId);
    if (pointer.action == PointerAction::Press) {
        // With multi-touch off, a second finger gets no touch entry, so its later moves and
        // release are dropped below as well.
        if (!multiTouchEnabled && primaryFinger_ != -2 && primaryFinger_ != pointer.pointerId) return;
        if (primaryFinger_ == -2) primaryFinger_ = pointer.pointerId;
        // An Ended entry is reused instead: a finger that lifts and lands again in one frame
        // starts over as Began.
        if (touch && touch->phase != TouchPhase::Ended) return;  // already down
        if (!touch) touch = &touches.emplace_back();
        *touch = Touch{pointer.pointerId, pointer.position, {}, TouchPhase::Began};
        anyKeyDown = true;
    } else {
        if (!touch || touch->phase == TouchPhase::Ended) return;
        // Adds up all moves of the frame: 10 to 15 to 30 gives a delta of 20.
        touch->deltaPosition.x += pointer.position.x - touch->position.x;
        touch->deltaPosition.y += pointer.position.y - touch->position.y;
        touch->position = pointer.position;
        if (pointer.action == PointerAction::Release) {
            touch->phase = TouchPhase::Ended;
            // Frees the slot, so the next finger to press becomes the one that counts.
            if (primaryFinger_ == pointer.pointerId) primaryFinger_ = -2;
        } else if (touch->phase != TouchPhase::Began) {
            // A touch that began this frame stays Began even if it also moved, so readers do not
            // miss its start.
            touch->phase = TouchPhase::Moved;
        }
    }
    pointerEvents.push_back(pointer);
}

}  // namespace platform
