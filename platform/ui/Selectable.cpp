/*
 * Tracks whether a control is pressed and usable, and tints its target graphic to match after each
 * change and in every Update.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Drops the press, so the control does not come back looking pressed when made interactable
    // again.
    if (!value) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupEffectOn(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

// Unlike a press, a release is accepted in any state, so pressed_ cannot stick.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Disabled takes precedence over pressed.
    const Color c = !IsInteractable() ? colors.disabledColor
                    : pressed_        ? colors.pressedColor
                                      : colors.normalColor;
    const float m = colors.colorMultiplier;
    graphic->tint = Color{c.r * m, c.g * m, c.b * m, c.a * m};
}

}  // namespace platform
