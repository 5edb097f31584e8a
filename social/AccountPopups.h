#pragma once

#include <optional>
#include <string>

#include "app/popups/GenericPopup.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"

// The popups with one input field that sit inside their owner's screen. The owner shows one, initialises
// it and does what its confirm asks; the popup only decides when confirm can be pressed.
class InputPopup : public GenericPopup {
public:
    platform::Ref<platform::InputField> inputField;
    platform::Ref<platform::Text> feedback;                // the owner's result message
    platform::Ref<platform::GameObject> addfriendLoading;  // busy mark while the owner's request runs

    template <class V>
    void VisitFields(V& v) {
        GenericPopup::VisitFields(v);
        v("inputField", inputField);
        v("feedback", feedback);
        v("addfriendLoading", addfriendLoading);
    }

    // The caller's hideConfirm and alreadyLocalized are not used: the confirm row always shows and the
    // texts are keys. Confirm starts as SetInteractable of no text leaves it.
    void Init(Action confirmAction, Action cancelAction, const PopupSetup& setup, bool velinaEqualsCancel,
              bool hideConfirm, bool alreadyLocalized) override;
    // Follows the field's text (the template binds its changes here).
    virtual void SetInteractable(const std::optional<std::string>& name) = 0;
};

class AddFriendPopup : public InputPopup {
public:
    platform::Ref<platform::GameObject> warning;  // hidden by the owner when it closes the popup

    template <class V>
    void VisitFields(V& v) {
        InputPopup::VisitFields(v);
        v("warning", warning);
    }

    // Always pressable: the owner reports a name that is too short.
    void SetInteractable(const std::optional<std::string>& name) override;

protected:
    bool KeepsPlayerNameFrame() const override { return true; }
};

class DeleteAccountPopup : public InputPopup {
public:
    void Init(Action confirmAction, Action cancelAction, const PopupSetup& setup, bool velinaEqualsCancel,
              bool hideConfirm, bool alreadyLocalized) override;
    // Pressable only with the exact confirmation word.
    void SetInteractable(const std::optional<std::string>& name) override;
    void SetCaptcha();

protected:
    bool KeepsPlayerNameFrame() const override { return true; }
};

class CustomLoginPopup : public InputPopup {
public:
    // Pressable with any text that is not empty.
    void SetInteractable(const std::optional<std::string>& name) override;
    void SetName(const std::string& defaultName);
};
