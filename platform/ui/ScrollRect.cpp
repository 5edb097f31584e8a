/*
 * Moves a content node under a viewport by changing its anchoredPosition. Dragging, the wheel and
 * the per-frame spring or inertia each propose a position, CalculateOffset measures how far that
 * lies outside the allowed range, and SetContentAnchoredPosition writes it with locked axes held
 * still. NotifyIfMoved then compares with the last reported position and raises onValueChanged.
 * OnDrag does nothing until OnBeginDrag has mapped the pointer into the viewport. During a drag
 * Update only measures velocity, which inertia or the spring uses up after the release.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Time.h"

namespace platform {

namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Resistance past the edge: the further out, the less the content follows the pointer.
float RubberDelta(float overStretch, float viewSize) {
    // Guards the division by viewSize below.
    if (viewSize <= 0) return 0;
    const float magnitude = std::fabs(overStretch);
    // The result approaches viewSize but stays below it, with the sign of overStretch. With a view
    // of 400 and 200 of overstretch, (1 - 1 / 1.275) * 400 gives about 86.
    return (1 - 1 / (magnitude * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The comparison is true when output has reached or passed target from the side current was
    // on; clearing the speed then stops the spring from swinging back.
    if ((target - current > 0) == (output > target) || std::fabs(output - target) < 0.01f) {  // arrived
        output = target;
        speed = 0;
    }
    return output;
}

}  // namespace

GameObject& ScrollRect::viewNode() const {
    if (GameObject* node = viewport.Get()) return *node;
    return gameObject();
}

Rect ScrollRect::ViewRect() const {
    return rect::LocalRect(viewNode());
}

// With no content the view itself is returned, so nothing counts as hidden and normalizedPosition
// reads 0.
Rect ScrollRect::ContentBounds() const {
    GameObject* node = content.Get();
    if (!node) return ViewRect();
    return rect::RectIn(*node, viewNode());
}

// Tries delta without moving anything. With a view of 0 to 100 and content of 0 to 300, a delta of
// 20 gives -20, and a delta of -250 puts the right edge at 50 and gives 50. Disabled axes and
// Unrestricted views give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    const Vector2 pivot = content->transform.pivot;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = Axis(bounds.min(), axis) + Axis(delta, axis);
        float hi = Axis(bounds.max(), axis) + Axis(delta, axis);
        const float viewLo = Axis(view.min(), axis), viewHi = Axis(view.max(), axis);
        const float spare = (viewHi - viewLo) - (hi - lo);
        if (spare > 0) {  // content smaller than the view: it keeps its place around its pivot
            // Widens the bounds to the view's size on paper. Content 60 wide in a view of 100 has
            // 40 to spare: pivot 0 adds it all on the right, which holds the content at the left
            // edge, and pivot 0.5 centres it.
            lo -= spare * Axis(pivot, axis);
            hi += spare * (1 - Axis(pivot, axis));
        }
        if (lo > viewLo) {
            Axis(offset, axis) = viewLo - lo;
        } else if (hi < viewHi) {
            Axis(offset, axis) = viewHi - hi;
        }
    }
    return offset;
}

// Reads content unchecked, so callers test it first.
Vector2 ScrollRect::ClampedIfAsked(Vector2 position) const {
    if (movementType != MovementType::Clamped) return position;
    const Vector2 current = content->transform.anchoredPosition;
    const Vector2 back = CalculateOffset({position.x - current.x, position.y - current.y});
    return {position.x + back.x, position.y + back.y};
}

// Needs content to be set, and does not notify: callers follow it with NotifyIfMoved.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!horizontal) position.x = content->transform.anchoredPosition.x;
    if (!vertical) position.y = content->transform.anchoredPosition.y;
    content->transform.anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    velocity = {};
    // The drag starts only if the screen point could be mapped, since OnDrag measures from
    // pointerStartLocal_.
    dragging_ = rect::ScreenPointToLocalPoint(viewNode(), data.position, pointerStartLocal_);
    contentStartPosition_ = content->transform.anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vector2 local;
    if (!rect::ScreenPointToLocalPoint(viewNode(), data.position, local)) return;
    // Measured from the start of the drag, not from the last event, so the resistance applied
    // below does not pile up from one event to the next.
    Vector2 position{contentStartPosition_.x + local.x - pointerStartLocal_.x,
                     contentStartPosition_.y + local.y - pointerStartLocal_.y};
    // CalculateOffset works from where the content stands now, so the proposal is passed as a
    // difference from that.
    const Vector2 current = content->transform.anchoredPosition;
    const Vector2 offset = CalculateOffset({position.x - current.x, position.y - current.y});
    // This puts the content exactly at the edge; an elastic view then lets part of the excess back
    // out, so a pointer 200 past the edge of a 400 wide view shows about 86.
    position.x += offset.x;
    position.y += offset.y;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    Vector2 delta{data.scrollDelta.x,
                  -data.scrollDelta.y};  // the wheel away from the user shows what is above
    // A view with one axis takes the stronger of the two wheel directions, so a sideways delta of
    // 3 beats a vertical 1 and scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->transform.anchoredPosition;
    position.x += delta.x * scrollSensitivity;
    position.y += delta.y * scrollSensitivity;
    SetContentAnchoredPosition(ClampedIfAsked(position));
    NotifyIfMoved();
}

void ScrollRect::Update() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 position = content->transform.anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity, axis);
            const float out = Axis(offset, axis);
            if (movementType == MovementType::Elastic && out != 0) {
                float& p = Axis(position, axis);
                // The spring starts from the velocity left by the drag and updates it in place
                // through the reference.
                p = SmoothDamp(p, p + out, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second however many frames that took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        SetContentAnchoredPosition(ClampedIfAsked(position));
    }
    const Vector2 now = content->transform.anchoredPosition;
    // Smooths the drag speed over several frames. With dt 0.02 the blend is 0.2, so a move of 10
    // pixels, 500 per second, lifts a velocity of 0 to 100. The first Update has no earlier
    // position to measure from.
    if (dragging_ && inertia && hasFramePosition_) {
        const float blend = std::min(1.0f, dt * 10);
        velocity.x += ((now.x - framePosition_.x) / dt - velocity.x) * blend;
        velocity.y += ((now.y - framePosition_.y) / dt - velocity.y) * blend;
    }
    framePosition_ = now;
    hasFramePosition_ = true;
    // Also reports moves that other code made to anchoredPosition since the last check.
    NotifyIfMoved();
}

// Needs content to be set. The first call reports even without a move. The position is stored
// before the event runs, so a listener that moves the content again is compared with the new
// place.
void ScrollRect::NotifyIfMoved() {
    const Vector2 now = content->transform.anchoredPosition;
    const bool moved = !hasPrevious_ || now.x != previousPosition_.x || now.y != previousPosition_.y;
    previousPosition_ = now;
    hasPrevious_ = true;
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

// A view of 0 to 100 over content from -50 to 250 hides 200 and is shifted by 50, which reads
// 0.25. The result is not clamped, so overscrolled content reads below 0 or above 1.
Vector2 ScrollRect::normalizedPosition() const {
    Vector2 result;
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        const float shift = Axis(view.min(), axis) - Axis(bounds.min(), axis);
        if (hidden > 0) {
            Axis(result, axis) = shift / hidden;
        } else {
            Axis(result, axis) = shift > 0 ? 1.0f : 0.0f;
        }
    }
    return result;
}

// The inverse of normalizedPosition: with 200 hidden, 0.25 asks for a left edge 50 before the
// view's. It writes the position directly, so the axis switches and overrides of
// SetContentAnchoredPosition do not apply.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    if (!content) return;
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    Vector2& position = content->transform.anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        const float wantedMin = Axis(view.min(), axis) - Axis(value, axis) * hidden;
        Axis(position, axis) += wantedMin - Axis(bounds.min(), axis);
    }
    NotifyIfMoved();
}

// SetNormalizedPosition writes both axes, so the other one is given its current reading.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

}  // namespace platform
