/*
 * A slider that confirms by being dragged far enough, and also accepts a plain tap. Pointer down
 * and begin-drag record the start positions, each drag event turns the distance into a value, and
 * the end of the drag starts a coroutine that eases the value to 0 or to 1. The value and the
 * animating flag are shared by the drag handlers and the coroutines, and listeners follow through
 * the onBeginDrag, onDrag, onComplete, onCancel and onClick events.
 */
#include "match/DraggableConfirmButton.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "platform/Time.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/ui/RectLayout.h"

namespace {

float Ease(float t) {
    // The curve is built once and shared. Clamping keeps the eased value within 0 to 1.
    static const platform::AnimationCurve curve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
}

void SetShown(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (platform::GameObject* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void DraggableConfirmButton::Awake() {
    Slider::Awake();
    // The QuickRef child marks the track's right end, which OnBeginDrag measures to.
    if (auto* marker = GetComponentInChildren<QuickRef>(true)) rightSide = &marker->gameObject();
}

void DraggableConfirmButton::OnPointerDown(platform::PointerEventData& data) {
    if (Ignored() || !IsInteractable()) return;
    Slider::OnPointerDown(data);
    startClickPos = data.pressPosition;
}

void DraggableConfirmButton::OnPointerUp(platform::PointerEventData& data) {
    if (Ignored() || !IsInteractable()) return;
    Slider::OnPointerUp(data);
    const float dx = data.position.x - startClickPos.x, dy = data.position.y - startClickPos.y;
    // A release within kTapPixels of the press counts as a tap; anything longer is left to the
    // drag handlers. A tap raises onBeginDrag first, so listeners see the same opening event as
    // for a drag.
    if (std::sqrt(dx * dx + dy * dy) > kTapPixels) return;
    onBeginDrag.Invoke();
    onClick.Invoke();
}

void DraggableConfirmButton::OnBeginDrag(platform::PointerEventData& data) {
    if (Ignored()) return;
    onBeginDrag.Invoke();
    AudioManager::PlayOneShootAudio("UISelect");
    startMousePosX = data.position.x;
    // Without a right-end marker the distance becomes 0, and OnDrag then leaves the value alone.
    const float right = rightSide ? platform::rect::WorldPosition(*rightSide).x : startMousePosX;
    // Both ends are cut to whole pixels: a start at 110.6 and an end at 310.2 give 200, so moving
    // on to 210.6 sets the value to 0.5.
    diff = static_cast<int>(right) - static_cast<int>(startMousePosX);
}

void DraggableConfirmButton::OnDrag(platform::PointerEventData& data) {
    if (Ignored() || !IsInteractable()) return;
    // A drag that starts at the track's end has no way to go.
    if (diff > 0) SetValueWithoutNotify((data.position.x - startMousePosX) / static_cast<float>(diff));
    // One of the two events fires on every drag event, not just on crossing the threshold, so
    // listeners must cope with repeats.
    if (value() > kConfirmAt)
        onComplete.Invoke();
    else
        onCancel.Invoke();
    onDrag.Invoke(0);
}

void DraggableConfirmButton::OnEndDrag(platform::PointerEventData&) {
    if (Ignored()) return;
    // A value exactly at kConfirmAt falls back, matching the strict comparison in OnDrag.
    // Interactability isn't checked, so a slider locked in mid-drag still settles at one end.
    if (value() <= kConfirmAt) {
        StartCoroutine(FallbackCO());
        AudioManager::PlayOneShootAudio("UISelect");
    } else {
        StartCoroutine(CompleteCO(kDragConfirmSeconds, true, toDeactivate));
    }
}

platform::Routine DraggableConfirmButton::FallbackCO() {
    // The component may be destroyed while the coroutine waits, so this reference is tested after
    // each frame before any member is touched.
    const platform::Ref<DraggableConfirmButton> self(this);
    animating = true;
    SetShown(myButton, false);
    const float start = value();
    for (float t = 0; t <= timeToFallback; t += platform::Time::deltaTime()) {
        // A duration of 0 gives one pass with the end value instead of a division by zero. From a
        // start of 0.6, an eased 0.5 gives 0.3.
        SetValue(start + (0 - start) * Ease(timeToFallback > 0 ? t / timeToFallback : 1));
        onDrag.Invoke(0);
        co_await platform::NextFrame{};
        if (!self) co_return;
    }
    // The loop rarely lands exactly on its last moment, so the end value is set outright. The flag
    // clears before the event, so listeners find the slider at rest.
    SetValue(0);
    animating = false;
    onCancel.Invoke();
}

// Taking hide by value gives the coroutine its own copy, which stays valid across the waits.
platform::Routine DraggableConfirmButton::CompleteCO(float duration, bool autoConfirm,
                                                     platform::Ref<platform::GameObject> hide) {
    const platform::Ref<DraggableConfirmButton> self(this);
    animating = true;
    const float start = value();
    for (float t = 0; t <= duration; t += platform::Time::deltaTime()) {
        SetValue(start + (1 - start) * Ease(duration > 0 ? t / duration : 1));
        onDrag.Invoke(0);
        co_await platform::NextFrame{};
        if (!self) co_return;
    }
    SetValue(1);
    animating = false;
    onComplete.Invoke();
    if (autoConfirm) {
        // A finished drag counts as two clicks, where a tap raises onClick once. That lets one
        // drag go through both the first confirmation and the final one.
        onClick.Invoke();
        onClick.Invoke();
        SetShown(hide, false);
    } else {
        // Without automatic confirmation, the plain button appears so the player can finish with
        // it.
        SetShown(myButton, true);
    }
}

void DraggableConfirmButton::ResetGraphic() {
    SetValue(0);
    animating = false;
    SetShown(myButton, false);
    preConfirmed = false;
    // Listeners that follow the value are told last, once everything is back at rest.
    onDrag.Invoke(0);
}

void OnPressedListener::OnPointerDown(platform::PointerEventData&) {
    if (normalAnimator) normalAnimator->SetBool("pressed", true);
}

void OnPressedListener::OnPointerUp(platform::PointerEventData&) {
    if (normalAnimator) normalAnimator->SetBool("pressed", false);
}
