#pragma once

#include "platform/Component.h"

// The language control: each press moves to the next language, after the last back to the first.
class LanguagePopup : public platform::Component {
public:
    void ChangeLanguage();
};
