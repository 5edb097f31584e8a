/*
 * Turns a pointer position along a track into a value and shows that value through the anchors of
 * the fill and handle. Presses and drags go through UpdateDrag to SetNormalizedValue, and every
 * change ends in Set, which limits, rounds, stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectLayout.h"

namespace platform {

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value within the limits without telling listeners.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs ordered bounds, so minValue may be the larger one.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The limits may have changed although the value did not, which moves the handle.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Avoids dividing by an empty range.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (GameObject* fill = fillRect.Get()) {
        fill->transform.anchorMin.x = 0;
        fill->transform.anchorMax.x = n;
    }
    if (GameObject* handle = handleRect.Get()) {
        handle->transform.anchorMin.x = n;
        handle->transform.anchorMax.x = n;
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The track is the area the handle (or the fill) moves in.
    const GameObject* track = &gameObject();
    if (GameObject* handle = handleRect.Get(); handle && handle->parent()) {
        track = handle->parent();
    } else if (GameObject* fill = fillRect.Get(); fill && fill->parent()) {
        track = fill->parent();
    }
    Vector2 local;
    if (!rect::ScreenPointToLocalPoint(*track, data.position, local)) return;
    const Rect area = rect::LocalRect(*track);
    if (area.width <= 0) return;
    // On a track from -100 with width 200, a pointer at 50 gives 0.75; positions past the ends are
    // clamped.
    SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(data);
    GameObject* handle = handleRect.Get();
    // A press on the handle leaves the value alone, so grabbing it off centre causes no jump until
    // a drag follows.
    if (!handle || !rect::ContainsScreenPoint(*handle, data.position)) UpdateDrag(data);
}

void Slider::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
    if (!MayDrag()) return;
    UpdateDrag(data);
}

void Slider::OnEndDrag(PointerEventData&) {}

}  // namespace platform
