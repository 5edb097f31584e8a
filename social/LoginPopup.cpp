/*
 * Drives the account popup from its first appearance to its destruction, one backend request at a
 * time. Init fills the login fields and wires the buttons, then Show either logs in silently or
 * makes the popup visible. Each request hands Auth a callback, and LoginPlan::Classify sorts the
 * answer into success, resend or error. A successful sign-up continues with a login, so both
 * routes end in HandleAuthentication, which stores the login, runs the action kept in
 * postLoginEvent_ if there is one, and then destroys the popup. Callbacks hold a Ref to the popup
 * and do nothing once it is gone.
 */
#include "social/LoginPopup.h"

#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/RememberedLogin.h"
#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/DirectCalls.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "social/LoginPlan.h"

using Auth = OnlineManager::Authentication;

namespace {

// Exclusive upper bound of the draw in setRandomAvatar: 25 gives the indexes 0 to 24.
constexpr int kAvatarCount = 25;

// An empty Ref reads as "" here and is skipped by the setters below, so callers need no null check
// of their own.
std::string TextOf(const platform::Ref<platform::InputField>& field) {
    return field ? field->text() : std::string();
}

void SetText(const platform::Ref<platform::InputField>& field, std::string text) {
    if (field) field->SetTextWithoutNotify(std::move(text));
}

void SetActive(const platform::Ref<platform::GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

template <class T>
void SetInteractable(const platform::Ref<T>& control, bool interactable) {
    if (control) control->SetInteractable(interactable);
}

// An empty result carries no error and becomes nullopt, the form LoginPlan::Classify takes. The
// ShowError branches dereference the result after classifying it, so they rely on nullopt never
// being classified as ShowError.
std::optional<PelkorError> Kind(const PelkorResult& result) {
    if (!result) return std::nullopt;
    return result->type;
}

// The remembered password, "" when there is none. One that does not decipher forgets the whole login.
std::string RememberedPassword() {
    try {
        return RememberedLogin::Password();
    } catch (const RememberedLogin::CipherError& error) {
        platform::Debug::LogWarning(std::string("The remembered login is forgotten: ") + error.what());
        // Without this the same undecipherable text would be met again at the next opening. On a
        // first Init the failure is handled here before Show reads the login, so Show already
        // finds it cleared.
        RememberedLogin::Clear();
        return "";
    }
}

}  // namespace

// The cipher functions use no state of the popup. Only the salt is added here; a CipherError from
// Decrypt passes on to the caller, unlike in RememberedPassword, which catches it.
std::vector<uint8_t> LoginPopup::GetHashKey(std::string_view hashKey) {
    return RememberedLogin::GetHashKey(hashKey, RememberedLogin::Salt());
}

std::string LoginPopup::Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
    return RememberedLogin::Encrypt(key, dataToEncrypt);
}

std::string LoginPopup::Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
    return RememberedLogin::Decrypt(key, encryptedString);
}

// Must run before Show: even a silent login reads these input fields later, for a resend and for
// storing the login after success.
void LoginPopup::Init(bool backToMainScreen) {
    backToMainScreen_ = backToMainScreen;
    if (!linksAdded_) {
        // Only the first time: a second Init keeps what the player typed.
        SetText(loginUsername, RememberedLogin::Email());
        // Read after the address on purpose or not, the order shows: a password that does not
        // decipher clears the stored login, while the address is already in its field.
        SetText(loginPassword, RememberedPassword());
        if (trigger) {
            // Entries are appended, so adding them on every Init would open the link once per Init
            // for a single release. The linksAdded_ flag prevents that; the mailing link has a
            // flag of its own.
            trigger->triggers.emplace_back();
            trigger->triggers.back().eventID = platform::EventTriggerType::PointerUp;
            trigger->triggers.back().callback.AddListener(
                *this, [this](const platform::PointerEventData& data) { OpenTermsAndConditions(data); });
        }
        linksAdded_ = true;
    }
    if (!mailingLinkAdded_) {
        if (triggerMailing) {
            triggerMailing->triggers.emplace_back();
            triggerMailing->triggers.back().eventID = platform::EventTriggerType::PointerUp;
            triggerMailing->triggers.back().callback.AddListener(
                *this, [this](const platform::PointerEventData& data) { OpenMailingListSignup(data); });
        }
        mailingLinkAdded_ = true;
    }

    // Each Init starts with the terms not accepted. The button stays disabled until
    // OnPrivacyToggle(true) enables it.
    SetInteractable(signupButton, false);
    if (privacyToggle) privacyToggle->SetIsOn(false);

    // Wired anew on every Init: the handlers this popup added before go first, so no press runs twice.
    const auto bind = [this](const platform::Ref<platform::Button>& button, std::function<void()> handler) {
        if (!button) return;
        // Removes just the listeners registered under this popup as owner, so handlers that others
        // put on the same button stay.
        button->onClick.RemoveListeners(*this);
        button->onClick.AddListener(*this, std::move(handler));
    };
    bind(loginButton, [this] { Login(); });
    bind(forgotPasswordButton, [this] {
        // GoRecovery shows the recovery panel but leaves its two inner steps as they were.
        // GoPhase1 then makes sure it opens on the first step, even if the second was showing
        // last.
        GoRecovery();
        GoPhase1();
    });
    // The member is read when the button is pressed, so a later Init with another value also
    // changes where this leads.
    bind(velinaLoginButton, [this] { Hide(backToMainScreen_); });
    bind(quitLoginButton, [this] { Hide(backToMainScreen_); });
    bind(signupButton, [this] { SignUp(); });
    bind(quitSignupButton, [this] { GoLogin(); });
    // The address is read into a string before SendRecoveryEmail starts, which matters because
    // that method empties the field.
    bind(sendEmailButton, [this] { SendRecoveryEmail(sendEmailButton.Get(), TextOf(recoveryPhase1Email)); });
    bind(changePasswordButton, [this] { ChangePassword(); });
    bind(quitPhase1Button, [this] { GoLogin(); });
    bind(velinaPhase1Button, [this] { GoLogin(); });
    bind(quitPhase2Button, [this] { GoLogin(); });
    bind(velinaPhase2Button, [this] { GoLogin(); });
    bind(recoverAccountButton, [this] { GoAccountRecovery(); });
    bind(sendEmailAccRecoveryButton,
         [this] { SendRecoveryEmail(sendEmailAccRecoveryButton.Get(), TextOf(accountRecoveryEmail)); });
    bind(velinaAccRecoveryButton, [this] { GoLogin(); });
    bind(quitAccountRecoveryButton, [this] { GoLogin(); });
}

void LoginPopup::Show(std::function<void()> postLoginAction) {
    const std::string email = RememberedLogin::Email();
    const std::string password = RememberedPassword();
    // Stored before the login starts, because the callback reads the member when the answer
    // arrives.
    postLoginEvent_ = std::move(postLoginAction);
    if (LoginPlan::LogsInSilently(email, password)) {
        // Only the visible part is switched off. The component sits above it and stays active, so
        // the coroutine that waits for a resend can still run.
        SetActive(content, false);
        platform::Ref<LoginPopup> self(this);
        Auth::Login(email, password, [self](PelkorResult result) {
            if (self) self->HandleAuthentication(result, false, self->postLoginEvent_);
        });
    } else {
        SetActive(content, true);
    }
    // Needed in the silent case too: if that login fails, content is switched on and the login
    // panel is already the one in front.
    GoLogin();
}

// Ignores the value given to Init: closing this way leaves the menus where they are.
void LoginPopup::Hide() {
    Hide(false);
}

void LoginPopup::Hide(bool backToMainScreen) {
    if (backToMainScreen) {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo("MainScreen");
    }
    // Dropped without being run. When HandleAuthentication calls Hide, the action has already run
    // from its own copy.
    postLoginEvent_ = nullptr;
    platform::Object::Destroy(&gameObject());
}

void LoginPopup::Login() {
    // Stays on through a resend; HandleAuthentication turns it off on success or on an error.
    SetActive(loadingLogin, true);
    platform::Ref<LoginPopup> self(this);
    Auth::Login(TextOf(loginUsername), TextOf(loginPassword), [self](PelkorResult result) {
        if (self) self->HandleAuthentication(result, false, self->postLoginEvent_);
    });
}

// The action comes by value, so it stays valid while it runs even if it calls Hide, which empties
// postLoginEvent_. fromSignup tells which pair of fields the login was made from, and is passed on
// through every resend.
void LoginPopup::HandleAuthentication(PelkorResult error, bool fromSignup,
                                      std::function<void()> postLoginEvent) {
    platform::Ref<LoginPopup> self(this);
    switch (LoginPlan::Classify(Kind(error))) {
        case LoginPlan::Answer::Resend:
            // The request is repeated after the wait and its answer comes back to this method, so
            // a second Resend simply waits again. The texts are read from the fields after the
            // wait, not kept from the first attempt.
            StartCoroutine(OnlineManager::WaitForResend([self, fromSignup] {
                if (!self) return;
                const auto& email = fromSignup ? self->signupEmail : self->loginUsername;
                const auto& password = fromSignup ? self->signupPassword : self->loginPassword;
                Auth::Login(TextOf(email), TextOf(password), [self, fromSignup](PelkorResult result) {
                    if (self) self->HandleAuthentication(result, fromSignup, self->postLoginEvent_);
                });
            }));
            HideError(loginErrorText.Get());
            return;
        case LoginPlan::Answer::ShowError:
            SetActive(loadingLogin, false);
            SetActive(loadingSignup, false);
            // A login that follows a sign-up can fail as well. The message goes to the login error
            // text, so the login panel has to replace the sign-up panel for the player to see it.
            GoLogin();
            ShowError(loginErrorText.Get(), error->type);
            // A silent login that fails asks the player after all.
            SetActive(content, true);
            return;
        case LoginPlan::Answer::Success:
            break;
    }
    // Taken from the fields, since the answer does not carry the credentials. For a silent login
    // these are the texts Init filled in.
    const std::string email = TextOf(fromSignup ? signupEmail : loginUsername);
    const std::string password = TextOf(fromSignup ? signupPassword : loginPassword);
    if (!RememberedLogin::Store(email, password))
        platform::Debug::LogWarning("The login cannot be remembered: the settings are not writable");
    SetActive(loadingLogin, false);
    // An account that already has an avatar code keeps it; only one without a code gets a random
    // avatar.
    if (!OnlineManager::AuthenticatedPlayerAvatarCode()) setRandomAvatar();
    if (postLoginEvent) {
        postLoginEvent();
        // The action may have closed the popup's screen already.
        if (self) Hide(false);
    }
}

void LoginPopup::SignUp() {
    // Checked locally first. A mismatch is wrapped as an error and takes the same path as a
    // backend answer, before the form is locked or a request is sent.
    if (auto mismatch = LoginPlan::SignUpMismatch(TextOf(signupEmail), TextOf(signupConfirmEmail))) {
        HandleRegistration(PelkorErrorOccurence(*mismatch));
        return;
    }
    SetActive(loadingSignup, true);
    // Keeps the fields unchanged while the request is pending, so a resend that reads them again
    // sends the same registration.
    LockSignup(true);
    platform::Ref<LoginPopup> self(this);
    Auth::RegisterPlayer(TextOf(signupUsername), TextOf(signupPassword), TextOf(signupEmail),
                         [self](PelkorResult result) {
                             if (self) self->HandleRegistration(result);
                         });
}

// Takes both backend answers and the local mismatch from SignUp. Success and ShowError unlock the
// form; Resend leaves it locked with the loading sign on, because the registration is still under
// way.
void LoginPopup::HandleRegistration(PelkorResult error) {
    platform::Ref<LoginPopup> self(this);
    switch (LoginPlan::Classify(Kind(error))) {
        case LoginPlan::Answer::Success:
            // The loading sign is left on here, as the login below is still to come. If that login
            // fails, HandleAuthentication turns the sign off.
            LockSignup(false);
            HideError(signupErrorText.Get());
            // The popup opened nothing of its own, so it closes nothing: the menus' current popup belongs to
            // the screen that opened this one.
            Auth::Login(TextOf(signupEmail), TextOf(signupPassword), [self](PelkorResult result) {
                if (self) self->HandleAuthentication(result, true, self->postLoginEvent_);
            });
            return;
        case LoginPlan::Answer::Resend:
            StartCoroutine(OnlineManager::WaitForResend([self] {
                if (!self) return;
                Auth::RegisterPlayer(TextOf(self->signupUsername), TextOf(self->signupPassword),
                                     TextOf(self->signupEmail), [self](PelkorResult result) {
                                         if (self) self->HandleRegistration(result);
                                     });
            }));
            return;
        case LoginPlan::Answer::ShowError:
            ShowError(signupErrorText.Get(), error->type);
            SetActive(loadingSignup, false);
            LockSignup(false);
            return;
    }
}

// Serves both recovery panels. The address is a parameter and is captured by value, because both
// fields are emptied before the request goes out and a resend could not read it from them.
void LoginPopup::SendRecoveryEmail(platform::Button* pressed, std::string email) {
    if (pressed) pressed->SetInteractable(false);
    SetText(accountRecoveryEmail, "");
    SetText(recoveryPhase1Email, "");
    platform::Ref<LoginPopup> self(this);
    Auth::RecoverPassword(email, [self, email](PelkorResult result) {
        if (!self) return;
        if (LoginPlan::Classify(Kind(result)) == LoginPlan::Answer::Resend) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, email] {
                // No button is passed on a resend: the one pressed at first is still disabled.
                if (self) self->SendRecoveryEmail(nullptr, email);
            }));
            return;
        }
        // Reached on success and on an error alike. Both buttons are enabled without asking which
        // panel sent the request; enabling one that was never disabled changes nothing.
        SetInteractable(self->sendEmailAccRecoveryButton, true);
        SetInteractable(self->sendEmailButton, true);
        SetText(self->accountRecoveryEmail, "");
        SetText(self->recoveryPhase1Email, "");
    });
}

// Also its own resend: the second call reads the token and the new password again, which
// LockPhase2 has kept from being edited. The lock and the loading sign end on success or on an
// error, not on Resend.
void LoginPopup::ChangePassword() {
    SetActive(loadingPhase2, true);
    LockPhase2(true);
    platform::Ref<LoginPopup> self(this);
    Auth::ResetPassword(TextOf(recoveryPhase2Token), TextOf(recoveryPhase2Password),
                        [self](PelkorResult result) {
                            if (!self) return;
                            switch (LoginPlan::Classify(Kind(result))) {
                                case LoginPlan::Answer::Success:
                                    HideError(self->recoveryPhase2ErrorText.Get());
                                    SetActive(self->loadingPhase2, false);
                                    self->LockPhase2(false);
                                    self->GoLogin();
                                    return;
                                case LoginPlan::Answer::Resend:
                                    self->StartCoroutine(OnlineManager::WaitForResend([self] {
                                        if (self) self->ChangePassword();
                                    }));
                                    return;
                                case LoginPlan::Answer::ShowError:
                                    SetActive(self->loadingPhase2, false);
                                    self->LockPhase2(false);
                                    self->ShowError(self->recoveryPhase2ErrorText.Get(), result->type);
                                    return;
                            }
                        });
}

// The index is kept in the local preferences before the backend is told. A failed call is only
// logged, so the local choice remains; a draw of 7 is stored as 7 and sent as "7".
void LoginPopup::setRandomAvatar() {
    const int index = platform::Random::Range(0, kAvatarCount);
    DataManager::GamePlayerPrefs::LastAvatarOnline(index);
    backend::api::UpdateAvatarUrl(
        BackendConnection::Client(), std::to_string(index),
        [index] { platform::Debug::Log("AVATAR - avatar address set to " + std::to_string(index)); },
        [](const backend::api::CallError& error) {
            platform::Debug::LogWarning("AVATAR - avatar address not set: " + error.name);
        });
}

// The text is set before its box, the label's parent, is switched on, so an earlier message does
// not show. The error is turned into a localization key first and then into the player's language.
void LoginPopup::ShowError(platform::Text* label, PelkorError error) {
    if (!label) return;
    label->SetText(LocalizationManager::LocalizedString(LoginPlan::ErrorKey(error)));
    if (platform::GameObject* box = label->gameObject().parent()) box->SetActive(true);
}

// Switches off the box but leaves the old text in the label; ShowError replaces it before the box
// shows again.
void LoginPopup::HideError(platform::Text* label) {
    if (!label) return;
    if (platform::GameObject* box = label->gameObject().parent()) box->SetActive(false);
}

// Includes the two buttons that would leave the form, so the player cannot close the popup or go
// back to login through them while the registration is pending.
void LoginPopup::LockSignup(bool locked) {
    SetInteractable(signupEmail, !locked);
    SetInteractable(signupConfirmEmail, !locked);
    SetInteractable(signupPassword, !locked);
    SetInteractable(signupUsername, !locked);
    SetInteractable(velinaLoginButton, !locked);
    SetInteractable(quitSignupButton, !locked);
    SetInteractable(privacyToggle, !locked);
}

void LoginPopup::LockPhase2(bool locked) {
    SetInteractable(quitPhase2Button, !locked);
    SetInteractable(recoveryPhase2Password, !locked);
    SetInteractable(recoveryPhase2Token, !locked);
    SetInteractable(velinaPhase2Button, !locked);
}

// Sets the four main panels together from one set of flags. The two steps inside password recovery
// are not touched; GoPhase1 and GoPhase2 switch those.
void LoginPopup::ShowPanels(bool login, bool signup, bool recovery, bool accountRecovery) {
    SetActive(loginParent, login);
    SetActive(signupParent, signup);
    SetActive(passwordRecoveryParent, recovery);
    SetActive(accountRecoveryParent, accountRecovery);
}

void LoginPopup::GoLogin() {
    const auto panels = LoginPlan::PanelsFor(LoginPlan::Panel::Login);
    ShowPanels(panels.login, panels.signup, panels.passwordRecovery, panels.accountRecovery);
}

void LoginPopup::GoSignup() {
    const auto panels = LoginPlan::PanelsFor(LoginPlan::Panel::Signup);
    ShowPanels(panels.login, panels.signup, panels.passwordRecovery, panels.accountRecovery);
}

void LoginPopup::GoRecovery() {
    const auto panels = LoginPlan::PanelsFor(LoginPlan::Panel::PasswordRecovery);
    ShowPanels(panels.login, panels.signup, panels.passwordRecovery, panels.accountRecovery);
}

void LoginPopup::GoAccountRecovery() {
    const auto panels = LoginPlan::PanelsFor(LoginPlan::Panel::AccountRecovery);
    ShowPanels(panels.login, panels.signup, panels.passwordRecovery, panels.accountRecovery);
}

// Switches only the inner step. Both steps lie inside passwordRecoveryParent, so nothing appears
// unless GoRecovery has shown that panel.
void LoginPopup::GoPhase1() {
    SetActive(phase1Parent, true);
    SetActive(phase2Parent, false);
    SetActive(accountRecoveryParent, false);
}

void LoginPopup::GoPhase2() {
    SetActive(phase1Parent, false);
    SetActive(phase2Parent, true);
    SetActive(accountRecoveryParent, false);
}

// The template reaches this method by its registered name, as it does GoSignup and GoPhase2, so
// Init does not wire it.
void LoginPopup::OnPrivacyToggle(bool accepted) {
    SetInteractable(signupButton, accepted);
}

void LoginPopup::OpenTermsAndConditions(const platform::PointerEventData& data) {
    OpenLink(termsAndConditionsText.Get(), data);
}

void LoginPopup::OpenMailingListSignup(const platform::PointerEventData& data) {
    OpenLink(mailingSignup.Get(), data);
}

// The pointer position is looked up in the label's text. A release beside the links gives an empty
// id and opens nothing, and so does a missing menu.
void LoginPopup::OpenLink(platform::Text* label, const platform::PointerEventData& data) {
    if (!label) return;
    const std::string address = platform::LinkIdAt(*label, data.position);
    if (address.empty()) return;
    if (MenuLogic* menu = MenuLogic::Instance()) menu->GoToHttp(address);
}
