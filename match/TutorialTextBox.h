#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The tutorial's text box: its title and description, typed in, and the button that leaves the step (absent
// on boxes that wait for the player).
class TutorialTextBox : public platform::Component {
public:
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Button> button;

    template <class V>
    void VisitFields(V& v) {
        v("title", title);
        v("description", description);
        v("button", button);
    }
};
