/*
 * Reaches the template's nodes and animators through references, passing over any that resolve to
 * null.
 */
#include "view/board/BoardCellComponents.h"

platform::GameObject* ZEVGraphicCellBorder::ExitContainer() const {
    // Null when the wires' parent is unset, so callers must check the result.
    platform::GameObject* wires = exitRailsWireParent.Get();
    return wires ? wires->parent() : nullptr;
}

void ZEVGraphicStripe::ShowCrosses(bool shown) {
    for (const auto& cross : cactusXs)
        if (cross) cross->SetActive(shown);
}

void ZEVGraphicStripe::FireCactusTrigger(const char* trigger) {
    for (const auto& animator : cactusAnimators)
        if (animator) animator->SetTrigger(trigger);
}
