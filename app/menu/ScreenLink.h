#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

// A menu button that opens a screen of a higher layer by name ("Profile"). The layer that builds the screen
// installs its opener; in a program without it, the press only logs.
class ScreenLink : public platform::Component {
public:
    platform::Ref<platform::Button> button;
    std::string screen;

    template <class V>
    void VisitFields(V& v) {
        v("button", button);
        v("screen", screen);
    }

    static void SetOpener(const std::string& screen, std::function<void()> open);

    void Start() override;
    void Open();
};
