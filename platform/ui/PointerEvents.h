#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

// What the event system tells a handler about one pointer.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // now, screen pixels
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel notches (scroll events only)
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;           // the node that took the press
    Ref<GameObject> pointerDrag;            // the node that takes the drag
    Ref<GameObject> pointerCurrentRaycast;  // the topmost node under the pointer
};

// Pointer entry points of an interface component. The event system calls them on every enabled component
// of the receiving node that declares the event in pointerEvents(). A handler is looked for from the node
// under the pointer up to the root; the first node with one receives the event.
class PointerHandler {
public:
    enum Events : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8, kScroll = 16 };

    virtual ~PointerHandler() = default;
    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace platform
