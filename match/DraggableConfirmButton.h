#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"

// A slide-to-confirm control: a tap only half confirms (the plain button myButton then confirms), a drag
// released beyond 80 % of the track confirms at once, an earlier release falls back to the start. It takes
// over the slider's six handlers.
class DraggableConfirmButton : public platform::Slider {
public:
    static constexpr float kConfirmAt = 0.8f;   // a value above this confirms
    static constexpr float kTapPixels = 20.0f;  // a press that moved no further is a tap
    static constexpr float kDragConfirmSeconds = 0.1f;

    bool preConfirmed = false;  // half confirmed: pointer and drag input are ignored
    float startMousePosX = 0;
    int diff = 0;            // pixels from the drag start to the right end of the track
    bool animating = false;  // a fall-back or completion runs: input is ignored
    platform::UiEvent<> onClick;
    platform::UiEvent<> onComplete;
    platform::UiEvent<> onCancel;
    platform::Ref<platform::GameObject> myButton;      // shown once half confirmed
    platform::Ref<platform::GameObject> rightSide;     // the track's right end, found at creation
    platform::Ref<platform::GameObject> toDeactivate;  // hidden once a drag confirmed
    platform::UiEvent<float> onDrag;                   // every value change; listeners read the value
    platform::UiEvent<> onBeginDrag;
    platform::Vector2 startClickPos;
    float timeToFallback = 0.5f;

    template <class V>
    void VisitFields(V& v) {
        Slider::VisitFields(v);
        v("onClick", onClick);
        v("onComplete", onComplete);
        v("onCancel", onCancel);
        v("myButton", myButton);
        v("toDeactivate", toDeactivate);
        v("onDrag", onDrag);
        v("onBeginDrag", onBeginDrag);
        v("timeToFallback", timeToFallback);
    }

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

    // Back to 0 in timeToFallback seconds, then onCancel.
    platform::Routine FallbackCO();
    // On to 1 in duration seconds, then onComplete; with autoConfirm onClick twice (half confirm, then
    // confirm) and toDeactivate hidden, else myButton shown. Whoever starts it owns it.
    platform::Routine CompleteCO(float duration, bool autoConfirm, platform::Ref<platform::GameObject> hide);
    // At rest: value 0, myButton hidden, not half confirmed.
    void ResetGraphic();

protected:
    void Awake() override;

private:
    bool Ignored() const { return animating || preConfirmed; }
};

// Marks the right end of a slider's track.
class QuickRef : public platform::Component {};

// Tells its animator whether the pointer is down on this node ("pressed").
class OnPressedListener : public platform::Component, public platform::PointerHandler {
public:
    platform::Ref<platform::Animator> normalAnimator;

    template <class V>
    void VisitFields(V& v) {
        v("normalAnimator", normalAnimator);
    }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
};
