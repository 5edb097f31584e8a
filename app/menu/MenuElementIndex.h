#pragma once

#include <string>

#include "platform/Component.h"

// Names a menu scene element that pages, buttons and popups are placed under; also on the root of every
// page template. isSteam marks the landscape layout's copy, registered under "@" + identifier.
class MenuElementIndex : public platform::Component {
public:
    std::string identifier;
    bool isSteam = false;

    template <class V>
    void VisitFields(V& v) {
        v("identifier", identifier);
        v("isSteam", isSteam);
    }
};

// Marks an image of a button template that takes its sprite from the menu's button sprite table.
class CustomButtonLink : public platform::Component {};
