/*
 * Runs the account actions of the profile: the password recovery mail, logout and account
 * deletion. Each starts with a question popup, then a backend call, and ends in another popup or
 * in LeaveProfile, which signs out on this device and destroys the screen. The generic popups
 * belong to the menu and may outlive the screen, so callbacks hold a platform::Ref and test it
 * before touching members. Deletion has its own popup inside the page and retries by itself when
 * the backend throttles it.
 */
#include <nlohmann/json.hpp>

#include "app/LocalizationManager.h"
#include "app/RememberedLogin.h"
#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/DirectCalls.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/AccountPopups.h"
#include "social/FriendList.h"

using nlohmann::json;
using platform::GameObject;
using platform::Object;

namespace {

// Captures nothing, so it can serve as a popup's action even after the profile has been destroyed.
void CloseMenuPopup() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

// Without a menu nothing opens, and then neither action ever runs; no caller may count on one of
// them being called.
void OpenGeneric(const PopupSetup& setup, std::function<void()> confirm, std::function<void()> cancel) {
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
                        std::move(confirm), std::move(cancel), true);
}

void ShowError(PelkorError kind) {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(kind, CloseMenuPopup);
}

// Signed out on this device: no session, no remembered login, back to the main page.
void LeaveProfile(platform::Ref<FriendList> screen) {
    // The sign-out steps need no screen and run even if it has already been destroyed. Only the
    // last step looks at the reference, and it comes last because it ends the screen's life.
    RememberedLogin::Clear();
    OnlineManager::LogoutPlayFabSes();
    CloseMenuPopup();
    if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo("MainScreen");
    if (FriendList* open = screen.Get()) Object::Destroy(&open->gameObject());
}

}  // namespace

// --- password -----------------------------------------------------------------------------------------

void FriendList::OpenChangePasswordPopup() {
    platform::Ref<FriendList> self(this);
    OpenGeneric(
        {"PROFILE_CHANGEPASSWORD_TITLE", "PROFILE_CHANGEPASSWORD_MESSAGE", "", "POPUP_FORGOTPSW_BTN_SEND",
         "POPUP_BTN_CANCEL"},
        [self] {
            // The question is closed before the mail is requested, so this close cannot hit the
            // confirmation or error popup that SendEmail opens later.
            CloseMenuPopup();
            if (FriendList* screen = self.Get()) screen->SendEmail(true);
        },
        CloseMenuPopup);
}

// Asks the same question with an empty cancel label, and sends with the flag off: success is only
// logged, while a failure still opens an error popup.
void FriendList::ActivateChangePassword(bool) {
    platform::Ref<FriendList> self(this);
    OpenGeneric(
        {"PROFILE_CHANGEPASSWORD_TITLE", "PROFILE_CHANGEPASSWORD_MESSAGE", "", "POPUP_FORGOTPSW_BTN_SEND",
         ""},
        [self] {
            if (FriendList* screen = self.Get()) screen->SendEmail(false);
            CloseMenuPopup();
        },
        CloseMenuPopup);
}

// Works in two steps: a cloud function returns the player's address, then the recovery mail is
// requested for it. The callbacks capture only the flag and never the screen, so the result is
// still reported after the profile has closed.
void FriendList::SendEmail(bool tellWhenSent) {
    CallRunner::CallFunction(
        "GetUserEmail", json::object(),
        [tellWhenSent](const json& answer) {
            // Reading an absent key from a const json object is undefined behaviour, so each level
            // is tested with contains before it is read. A missing result, one that is not an
            // object and an address that is not text all end in MISSING_RECOVERY_MAIL.
            const json* result = answer.contains("FunctionResult") ? &answer["FunctionResult"] : nullptr;
            if (!result || !result->is_object() || !result->contains("email") ||
                !(*result)["email"].is_string()) {
                platform::Debug::LogError("No e-mail address for the recovery mail");
                return ShowError(PelkorError::MISSING_RECOVERY_MAIL);
            }
            backend::api::SendAccountRecoveryEmailRequest request;
            request.Email = (*result)["email"].get<std::string>();
            request.TitleId = OnlineManager::Configuration().titleId;
            backend::api::SendAccountRecoveryEmail(
                BackendConnection::Client(), request,
                [tellWhenSent] {
                    platform::Debug::Log("Email template sent!");
                    if (tellWhenSent)
                        OpenGeneric({"POPUP_EMAILSENT_TITLE", "POPUP_EMAILSENT_PRE", "", "POPUP_BTN_OK", ""},
                                    CloseMenuPopup, CloseMenuPopup);
                },
                [](const backend::api::CallError& error) {
                    ShowError(CallRunner::Classify(error).Or(PelkorError::UNKNOWN_RECOVERY));
                });
        },
        [](const CallFailure& failure) { ShowError(failure.Or(PelkorError::UNKNOWN_RECOVERY)); });
}

void FriendList::ChangePassword() {
    SetActiveIf(changePasswordLoading, true);
    for (const auto& button : {velinaChangePassword, changePasswordButton, quitChangePassword})
        if (button) button->SetInteractable(false);
}

// --- logout -------------------------------------------------------------------------------------------

void FriendList::OpenLogoutPopup() {
    platform::Ref<FriendList> self(this);
    OpenGeneric(
        {"LOGOUT_TITLE", "LOGOUT_DESCR", OnlineManager::AuthenticatedDisplayedName().value_or(""),
         "LOGOUT_BTN_LOGOUT", "POPUP_BTN_CANCEL"},
        [self] {
            // The question stays open while the logout runs; LeaveProfile closes it when the
            // answer arrives.
            if (FriendList* screen = self.Get()) screen->Logout();
        },
        CloseMenuPopup);
}

void FriendList::Logout() {
    platform::Ref<FriendList> self(this);
    StartCoroutine(OnlineManager::Authentication::Logout([self](PelkorResult error) {
        // Runs on success and on failure alike. It has to precede ShowError, because it closes the
        // menu's popup and could take the error message down with it.
        LeaveProfile(self);
        // Shown over the main page, where the player now is.
        if (error) ShowError(error->type);
    }));
}

// --- account deletion ---------------------------------------------------------------------------------

void FriendList::OpenDeleteAccountPopup(Action confirm, Action cancel, const std::string& title,
                                        const std::string& description, const std::string& confirmLabel,
                                        const std::string& cancelLabel, const std::string& playerName) {
    DeleteAccountPopup* popup = deleteAccountPopup.Get();
    if (!popup) return;
    popup->gameObject().SetActive(true);
    // The popup is hidden and reused rather than created anew, so the message and the text of an
    // earlier attempt are wiped here. The input is cleared without notifying, so its change
    // handlers do not run.
    if (popup->feedback) popup->feedback->SetText("");
    if (popup->inputField) popup->inputField->SetTextWithoutNotify("");
    // The setup is filled by position, and its order differs from the parameters: the player's
    // name comes third, before the two button labels.
    popup->Init(std::move(confirm), std::move(cancel),
                {title, description, playerName, confirmLabel, cancelLabel}, true, false, false);
}

// Calls with true and false form a pair: while waiting, the input, the background and the quit
// button are locked so the popup cannot be dismissed through them. The confirm button is not
// handled here.
void FriendList::DeleteAccountWaiting(bool waiting) {
    DeleteAccountPopup* popup = deleteAccountPopup.Get();
    if (!popup) return;
    if (popup->addfriendLoading) popup->addfriendLoading->SetActive(waiting);
    if (popup->inputField) popup->inputField->SetInteractable(!waiting);
    if (popup->backgroundButton) popup->backgroundButton->SetInteractable(!waiting);
    if (popup->quitButton) popup->quitButton->SetInteractable(!waiting);
}

// Also the entry point for retries after throttling. Setting the waiting state again is then
// harmless, since it is already on.
void FriendList::DeleteAccount() {
    DeleteAccountWaiting(true);
    platform::Ref<FriendList> self(this);
    OnlineManager::Authentication::DeleteAccount([self](PelkorResult error) {
        if (FriendList* screen = self.Get()) screen->ManageDeleteAccountCallback(error);
    });
}

void FriendList::ManageDeleteAccountCallback(PelkorResult error) {
    if (!error) {
        platform::Debug::Log("Deleted account callback");
        platform::Ref<FriendList> self(this);
        StartCoroutine(OnlineManager::Authentication::Logout([self](PelkorResult logoutError) {
            if (logoutError) return ShowError(logoutError->type);
            platform::Debug::Log("Logout callback after deleted account callback");
            // The popup belongs to the screen, so it is released and hidden before LeaveProfile
            // destroys that screen.
            if (FriendList* screen = self.Get()) {
                screen->DeleteAccountWaiting(false);
                screen->CloseDeleteAccountPopup();
            }
            LeaveProfile(self);
        }));
        return;
    }
    // Returns before the waiting state is lifted, so the popup stays locked until the next attempt
    // answers. This repeats for as long as the answer is GS_THROTTLE.
    if (error->type == PelkorError::GS_THROTTLE) {
        platform::Ref<FriendList> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (FriendList* screen = self.Get()) screen->DeleteAccount();
        }));
        return;
    }
    DeleteAccountWaiting(false);
    DeleteAccountPopup* popup = deleteAccountPopup.Get();
    if (!popup) return;
    // The localisation key is ONLINE_ERROR_ followed by the name of the error kind, so a new kind
    // that can arrive here needs a matching entry.
    if (popup->feedback)
        popup->feedback->SetText(
            LocalizationManager::LocalizedString("ONLINE_ERROR_" + ZEV::Rules::EnumName(error->type)));
    // The waiting state was just lifted, which lets the player edit or quit, but confirm is
    // switched off after a failure.
    if (popup->confirmButton) popup->confirmButton->SetInteractable(false);
}

// Hides the popup without destroying it, because OpenDeleteAccountPopup shows the same object
// again.
void FriendList::CloseDeleteAccountPopup() {
    if (deleteAccountPopup) deleteAccountPopup->gameObject().SetActive(false);
}
