#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

// A menu button that opens the profile over the menu; a signed-out player signs in first.
class ProfileButton : public platform::Component {
public:
    platform::Ref<platform::Button> button;

    template <class V>
    void VisitFields(V& v) {
        v("button", button);
    }

    void Start() override;
    void Open();
};
