#pragma once

#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The shell's own gameplay scene, for a game run without the match screen: it says so and offers the way
// back to the menu.
class GameplayPlaceholder : public platform::Component {
public:
    static constexpr const char* kTitleKey = "MENU_TITLE_GAMEPLAY";
    static constexpr const char* kBodyKey = "GAMEPLAY_PLACEHOLDER_BODY";
    static constexpr const char* kBackKey = "MENU_BTN_BACK";

    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> body;

    template <class V>
    void VisitFields(V& v) {
        v("backButton", backButton);
        v("title", title);
        v("body", body);
    }

protected:
    void Start() override;
};
