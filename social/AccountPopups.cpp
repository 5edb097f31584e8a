/*
 * Popups with one text field whose confirm button follows what is typed. InputPopup::Init hooks
 * the field's changes to the virtual SetInteractable and calls it once with no text, so each
 * subclass decides both the starting state and the state after an edit. The delete popup also puts
 * the word to type into the field's hint.
 */
#include "social/AccountPopups.h"

#include "app/LocalizationManager.h"

void InputPopup::Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                      bool velinaEqualsCancel, bool, bool) {
    GenericPopup::Init(std::move(confirmAction), std::move(cancelAction), setup, velinaEqualsCancel, false,
                       false);
    if (inputField && inputField->textComponent) inputField->textComponent->gameObject().SetActive(true);
    if (inputField) {
        // Init can run again on the same popup; without this each run would add another handler.
        inputField->onValueChanged.RemoveAllListeners();
        inputField->onValueChanged.AddListener(*this, [this](std::string text) { SetInteractable(text); });
    }
    SetInteractable(std::nullopt);
}

void AddFriendPopup::SetInteractable(const std::optional<std::string>&) {
    if (confirmButton) confirmButton->SetInteractable(true);
}

void DeleteAccountPopup::Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                              bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized) {
    InputPopup::Init(std::move(confirmAction), std::move(cancelAction), setup, velinaEqualsCancel,
                     hideConfirm, alreadyLocalized);
    // The texts are set after the base Init, so they stand whatever it wrote.
    SetCaptcha();
    if (playerName) playerName->SetText(LocalizationManager::LocalizedString("DELETEACCOUNT_WRONG_CAPTCHA"));
}

// Compares with the same key that SetCaptcha shows as the hint, so the two must change together.
// If the word were DELETE, then delete, or DELETE with a trailing space, would keep confirm off.
void DeleteAccountPopup::SetInteractable(const std::optional<std::string>& name) {
    const bool exact =
        name && !name->empty() && *name == LocalizationManager::LocalizedString("DELETEACCOUNT_VALUE");
    if (confirmButton) confirmButton->SetInteractable(exact);
}

void DeleteAccountPopup::SetCaptcha() {
    if (!inputField || !inputField->placeholder) return;
    if (auto* hint = dynamic_cast<platform::Text*>(inputField->placeholder.Get()))
        hint->SetText(LocalizationManager::LocalizedString("DELETEACCOUNT_VALUE"));
}

void CustomLoginPopup::SetInteractable(const std::optional<std::string>& name) {
    if (confirmButton) confirmButton->SetInteractable(name && !name->empty());
}

void CustomLoginPopup::SetName(const std::string& defaultName) {
    if (inputField && inputField->textComponent) inputField->textComponent->SetText(defaultName);
}
