/*
 * Connects a popup's buttons to its answers and then fills and hides its controls. WirePopup
 * attaches the listeners first, asks PopupText::For for a plan based on the shell's texts, and
 * applies that plan to the controls. The listeners and the popup share one result flag, which the
 * caller owns.
 */
#include "app/popups/PopupWiring.h"

#include "app/ShellHooks.h"
#include "app/popups/PopupText.h"
#include "platform/GameObject.h"

namespace {

PopupText::Lookup ShellLookup() {
    return {[](std::string_view key) { return Shell::Localized(key); },
            [](std::string_view key) { return Shell::HasText(key); }};
}

// The container of a button: the object two levels above it.
platform::GameObject* ContainerOf(const platform::Button& button) {
    // Null when the button has fewer than two ancestors; the callers then hide nothing.
    platform::GameObject* up = button.gameObject().parent();
    return up ? up->parent() : nullptr;
}

}  // namespace

// Null controls are skipped, so a template may lack some. Containers are hidden here but never
// shown again, so the template must start with them active.
void WirePopup(platform::Component& owner, bool& result, const PopupControls& controls,
               const PopupSetup& setup, const PopupAnswers& answers) {
    // Copied because the listeners outlive the answers object, which a caller may pass as a
    // temporary.
    const auto confirmAction = answers.confirm;
    const auto cancelAction = answers.cancel;
    bool* answer = &result;  // the listeners die with owner, which holds result
    if (controls.confirmButton) {
        controls.confirmButton->onClick.RemoveAllListeners();
        // The flag is set before the action runs, so the action can already read the new answer.
        controls.confirmButton->onClick.AddListener(owner, [answer, confirmAction] {
            *answer = true;
            if (confirmAction) confirmAction();
        });
    }
    if (controls.cancelButton) {
        controls.cancelButton->onClick.RemoveAllListeners();
        controls.cancelButton->onClick.AddListener(owner, [answer, cancelAction] {
            *answer = false;
            if (cancelAction) cancelAction();
        });
    }
    // Here the action runs first and false is written last: during the action result still holds
    // its earlier value, and whatever the action sets is overwritten.
    auto cancelThenClear = [answer, cancelAction] {
        if (cancelAction) cancelAction();
        *answer = false;
    };
    if (controls.quitButton) {
        controls.quitButton->onClick.RemoveAllListeners();
        controls.quitButton->onClick.AddListener(owner, cancelThenClear);
    }
    if (controls.backgroundButton && answers.velinaEqualsCancel) {
        controls.backgroundButton->onClick.RemoveAllListeners();
        controls.backgroundButton->onClick.AddListener(owner, cancelThenClear);
    }

    const PopupText::Plan plan =
        PopupText::For(setup, answers.hideConfirm, answers.alreadyLocalized, ShellLookup());
    if (controls.title) controls.title->SetText(plan.title);
    if (controls.description) controls.description->SetText(plan.description);
    if (controls.playerName) controls.playerName->SetText(plan.playerName);
    if (controls.confirm) controls.confirm->SetText(plan.confirm);
    if (controls.cancel) controls.cancel->SetText(plan.cancel);
    if (plan.hideCancel && controls.cancelButton) {
        if (platform::GameObject* container = ContainerOf(*controls.cancelButton))
            container->SetActive(false);
    }
    if (controls.playerName) {
        controls.playerName->gameObject().SetActive(plan.showPlayerName);
        // The frame is shown and hidden together with the name, so an empty name leaves no empty
        // frame, unless the popup asks to keep it.
        if (!answers.keepsPlayerNameFrame) {
            if (platform::GameObject* frame = controls.playerName->gameObject().parent())
                frame->SetActive(plan.showPlayerName);
        }
    }
    if (plan.hideConfirm && controls.confirmButton) {
        if (platform::GameObject* container = ContainerOf(*controls.confirmButton))
            container->SetActive(false);
    }
}
