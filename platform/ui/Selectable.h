#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

// Tints of a control by state, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    template <class V>
    void VisitFields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

// Base of the controls a player presses. It takes input only while interactable, its node active, itself
// enabled and every canvas group above interactable.
class Selectable : public Component, public PointerHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // Applies the colour of the current state to the target graphic.
    void RefreshTint();

    template <class V>
    void VisitFields(V& v) {
        v("interactable", interactable_);
        v("targetGraphic", targetGraphic);
        v("colors", colors);
    }

protected:
    void Awake() override;
    void Update() override { RefreshTint(); }
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
