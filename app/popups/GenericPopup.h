#pragma once

#include <functional>

#include "app/popups/PopupSetup.h"
#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The base of the modal popups, on the root of a popup template. Init wires the buttons to the two
// answers and fills the texts.
class GenericPopup : public platform::Component {
public:
    using Action = std::function<void()>;

    bool result = false;  // true after confirm, false after cancel, close or background
    platform::Ref<platform::Button> confirmButton;
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::Button> quitButton;        // the close control
    platform::Ref<platform::Button> backgroundButton;  // covers the screen behind the dialog
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> confirm;
    platform::Ref<platform::Text> cancel;

    template <class V>
    void VisitFields(V& v) {
        v("confirmButton", confirmButton);
        v("cancelButton", cancelButton);
        v("quitButton", quitButton);
        v("backgroundButton", backgroundButton);
        v("title", title);
        v("description", description);
        v("playerName", playerName);
        v("confirm", confirm);
        v("cancel", cancel);
    }

    // velinaEqualsCancel: the background runs the cancel answer; alreadyLocalized: the description is final.
    virtual void Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                      bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized);
    bool GetResult() const { return result; }

protected:
    // Popups whose player-name line stands alone keep the object above it as the template has it.
    virtual bool KeepsPlayerNameFrame() const { return false; }
};
