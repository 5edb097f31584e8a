#pragma once

#include <functional>

#include "app/popups/PopupSetup.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The controls every modal popup may have, and how a popup's Init wires them: each button's listeners
// replaced (owned by the popup), the answer recorded in result, the texts filled from the setup.
struct PopupControls {
    platform::Ref<platform::Button> confirmButton;
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::Button> quitButton;
    platform::Ref<platform::Button> backgroundButton;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> confirm;
    platform::Ref<platform::Text> cancel;
};

struct PopupAnswers {
    std::function<void()> confirm;  // either may be empty: nothing runs
    std::function<void()> cancel;
    bool velinaEqualsCancel = true;  // the background runs cancel; else it keeps its template's calls
    bool hideConfirm = false;
    bool alreadyLocalized = false;      // the description is final text
    bool keepsPlayerNameFrame = false;  // the object above the player name keeps its template state
};

void WirePopup(platform::Component& owner, bool& result, const PopupControls& controls,
               const PopupSetup& setup, const PopupAnswers& answers);
