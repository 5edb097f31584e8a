#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A control that runs onClick when a press is released over it.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("onClick", onClick);
    }
};

}  // namespace platform
