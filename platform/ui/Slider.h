#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A value between minValue and maxValue set by pressing or dragging along the track (left to right). The
// pointer handlers are virtual so a derived control can take them over.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<GameObject> fillRect;    // stretched from the left to the value
    Ref<GameObject> handleRect;  // placed at the value
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);  // clamped; notifies when it changes
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    unsigned pointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(PointerEventData& data) override;  // a press off the handle jumps to the pointer
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("onValueChanged", onValueChanged);
    }

protected:
    void Awake() override;
    bool MayDrag() const { return IsInteractable(); }
    // Sets the value (with notification) from where the pointer lies along the track.
    void UpdateDrag(const PointerEventData& data);
    void UpdateVisuals();

private:
    void Set(float value, bool notify);
    float value_ = 0;
};

}  // namespace platform
