#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/ui/Text.h"

// A menu page whose screen comes in a later version: it names the screen it stands for.
class PlaceholderPage : public platform::Component {
public:
    static constexpr const char* kBodyKey = "MENU_PLACEHOLDER_BODY";

    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> body;

    template <class V>
    void VisitFields(V& v) {
        v("title", title);
        v("body", body);
    }

    // "MENU_TITLE_" and the page identifier in capitals, without its "#": "#NewGameOffline" →
    // "MENU_TITLE_NEWGAMEOFFLINE".
    static std::string TitleKey(std::string_view page);

protected:
    void Start() override;

private:
    void Show();
    std::string key_;
};
