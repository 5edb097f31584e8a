#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

// The name of the menu's theme expansion, following language changes.
class MenuExpansionLabel : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    template <class V>
    void VisitFields(V& v) {
        v("label", label);
    }

    void UpdateLocalizedValue();

protected:
    void Start() override;
};
