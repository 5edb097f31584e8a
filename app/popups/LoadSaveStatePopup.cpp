/*
 * Wires the text-entry popup on its own instead of through WirePopup: the buttons run the given
 * actions and leave result untouched. Init ends with confirm disabled over an empty field, and
 * SetInteractable then switches it by the text it is given.
 */
#include "app/popups/LoadSaveStatePopup.h"

#include "app/ShellHooks.h"

void LoadSaveStatePopup::Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                              bool velinaEqualsCancel, bool, bool) {
    auto wire = [this](platform::Button* button, const Action& action) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        // The action is captured by copy, as the click comes after Init has returned.
        button->onClick.AddListener(*this, [action] {
            if (action) action();
        });
    };
    wire(confirmButton.Get(), confirmAction);
    wire(cancelButton.Get(), cancelAction);
    wire(quitButton.Get(), cancelAction);
    if (velinaEqualsCancel) wire(backgroundButton.Get(), cancelAction);

    if (confirm) confirm->SetText(Shell::Localized(setup.confirm));
    if (cancel) cancel->SetText(Shell::Localized(setup.cancel));
    if (inputField) {
        // Cleared without a change notice; confirm is disabled explicitly below.
        inputField->SetTextWithoutNotify("");
        if (inputField->textComponent) inputField->textComponent->gameObject().SetActive(true);
    }
    if (confirmButton) confirmButton->SetInteractable(false);
    if (warning) warning->SetActive(false);
}

void LoadSaveStatePopup::SetInteractable(std::string value) {
    if (confirmButton) confirmButton->SetInteractable(!value.empty());
}
