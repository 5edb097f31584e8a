#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/input/Input.h"

namespace platform {

enum class PointerAction { Press, Move, Release };

// One pointer event after the multi-touch filter, as the event system routes it.
struct PointerInput {
    PointerAction action = PointerAction::Press;
    int pointerId = 0;
    Vector2 position;
};

// Per-engine input state. Events queue until the input phase of a frame (RunFrame), which turns them into
// the frame's key, touch and mouse state and hands pointer events to the event system in arrival order.
class InputSystem {
public:
    struct QueuedEvent {
        enum class Kind { Pointer, KeyDown, KeyUp, Wheel, Text } kind = Kind::Pointer;
        PointerInput pointer;
        KeyCode key = KeyCode::None;
        float wheel = 0;
        std::string text;
    };

    void Queue(QueuedEvent event) { queue_.push_back(std::move(event)); }
    void RunFrame();

    Vector2 screenSize{1080, 1920};  // portrait phone by default; the window backend sets its own
    bool multiTouchEnabled = true;

    // This frame's state.
    std::set<KeyCode> held, down, up;
    bool anyKeyDown = false;  // a key (read or not), a touch or the mouse button went down
    std::vector<Touch> touches;
    Vector2 mousePosition;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    float wheel = 0;                          // notches this frame
    std::string typed;                        // text typed this frame
    std::vector<PointerInput> pointerEvents;  // this frame's, in order

private:
    void Apply(const QueuedEvent& event);
    void ApplyPointer(const PointerInput& pointer);
    Touch* FindTouch(int fingerId);

    std::vector<QueuedEvent> queue_;
    int primaryFinger_ = -2;  // the finger that counts while multi-touch is off; -2: none down
};

}  // namespace platform
