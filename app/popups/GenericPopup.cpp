#include "app/popups/GenericPopup.h"

#include "app/ShellHooks.h"
#include "app/popups/PopupText.h"
#include "platform/GameObject.h"

namespace {

PopupText::Lookup ShellLookup() {
    return {[](std::string_view key) { return Shell::Localized(key); },
            [](std::string_view key) { return Shell::HasText(key); }};
}

}  // namespace

platform::GameObject* GenericPopup::ContainerOf(const platform::Button& button) {
    platform::GameObject* up = button.gameObject().parent();
    return up ? up->parent() : nullptr;
}

void GenericPopup::Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                        bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized) {
    if (confirmButton) {
        confirmButton->onClick.RemoveAllListeners();
        confirmButton->onClick.AddListener(*this, [this, confirmAction] {
            result = true;
            if (confirmAction) confirmAction();
        });
    }
    if (cancelButton) {
        cancelButton->onClick.RemoveAllListeners();
        cancelButton->onClick.AddListener(*this, [this, cancelAction] {
            result = false;
            if (cancelAction) cancelAction();
        });
    }
    if (quitButton) {
        quitButton->onClick.RemoveAllListeners();
        quitButton->onClick.AddListener(*this, [this, cancelAction] {
            if (cancelAction) cancelAction();
            result = false;
        });
    }
    if (backgroundButton && velinaEqualsCancel) {
        backgroundButton->onClick.RemoveAllListeners();
        backgroundButton->onClick.AddListener(*this, [this, cancelAction] {
            if (cancelAction) cancelAction();
            result = false;
        });
    }

    const PopupText::Plan plan = PopupText::For(setup, hideConfirm, alreadyLocalized, ShellLookup());
    if (title) title->SetText(plan.title);
    if (description) description->SetText(plan.description);
    if (playerName) playerName->SetText(plan.playerName);
    if (confirm) confirm->SetText(plan.confirm);
    if (cancel) cancel->SetText(plan.cancel);
    if (plan.hideCancel && cancelButton) {
        if (platform::GameObject* container = ContainerOf(*cancelButton)) container->SetActive(false);
    }
    if (playerName) {
        playerName->gameObject().SetActive(plan.showPlayerName);
        if (!KeepsPlayerNameFrame()) {
            if (platform::GameObject* frame = playerName->gameObject().parent())
                frame->SetActive(plan.showPlayerName);
        }
    }
    if (plan.hideConfirm && confirmButton) {
        if (platform::GameObject* container = ContainerOf(*confirmButton)) container->SetActive(false);
    }
}
