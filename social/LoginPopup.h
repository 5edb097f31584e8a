#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/PelkorErrorOccurence.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The account popup of the online features: login, sign-up, password recovery in two steps and account
// recovery, on the template "Popups/Proto/LoginPopup".
//
// Opening it: instantiate the template (under a popup slot of the screen, or through
// MenuLogic::OpenTypedPopup<LoginPopup>), then call Init and Show, in that order. With a remembered login
// Show logs in without showing anything; the post-login action runs once after a successful login and the
// popup then destroys itself. The quit and backdrop buttons destroy it without running the action.
class LoginPopup : public platform::Component {
public:
    static constexpr const char* kTemplate = "Popups/Proto/LoginPopup";

    // Everything visible; the component sits on the root above it, so its routines (a throttled login's
    // resend) keep running while a silent login keeps the popup hidden.
    platform::Ref<platform::GameObject> content;

    // --- panels ---
    platform::Ref<platform::GameObject> loginParent;
    platform::Ref<platform::GameObject> signupParent;
    platform::Ref<platform::GameObject> passwordRecoveryParent;
    platform::Ref<platform::GameObject> accountRecoveryParent;
    platform::Ref<platform::GameObject> phase1Parent;  // both inside passwordRecoveryParent
    platform::Ref<platform::GameObject> phase2Parent;

    // --- login ---
    platform::Ref<platform::InputField> loginUsername;  // the e-mail address
    platform::Ref<platform::InputField> loginPassword;
    platform::Ref<platform::Text> loginErrorText;  // its parent is the error box
    platform::Ref<platform::Button> loginButton;
    platform::Ref<platform::Button> forgotPasswordButton;
    platform::Ref<platform::Button> quitLoginButton;
    platform::Ref<platform::Button> velinaLoginButton;
    platform::Ref<platform::GameObject> loadingLogin;

    // --- sign-up ---
    platform::Ref<platform::InputField> signupUsername;
    platform::Ref<platform::InputField> signupPassword;
    platform::Ref<platform::InputField> signupEmail;
    platform::Ref<platform::InputField> signupConfirmEmail;
    platform::Ref<platform::Text> signupErrorText;
    platform::Ref<platform::Button> signupButton;
    platform::Ref<platform::Button> quitSignupButton;
    platform::Ref<platform::Toggle> privacyToggle;
    platform::Ref<platform::GameObject> loadingSignup;

    // --- password recovery ---
    platform::Ref<platform::InputField> recoveryPhase1Email;
    platform::Ref<platform::Button> sendEmailButton;
    platform::Ref<platform::Button> quitPhase1Button;
    platform::Ref<platform::Button> velinaPhase1Button;
    platform::Ref<platform::InputField> recoveryPhase2Token;
    platform::Ref<platform::InputField> recoveryPhase2Password;
    platform::Ref<platform::Text> recoveryPhase2ErrorText;
    platform::Ref<platform::Button> changePasswordButton;
    platform::Ref<platform::Button> quitPhase2Button;
    platform::Ref<platform::Button> velinaPhase2Button;
    platform::Ref<platform::GameObject> loadingPhase2;

    // --- account recovery ---
    platform::Ref<platform::Button> recoverAccountButton;
    platform::Ref<platform::InputField> accountRecoveryEmail;
    platform::Ref<platform::Button> sendEmailAccRecoveryButton;
    platform::Ref<platform::Button> velinaAccRecoveryButton;
    platform::Ref<platform::Button> quitAccountRecoveryButton;

    // --- links: each link's id is a web address ---
    platform::Ref<platform::Text> termsAndConditionsText;
    platform::Ref<platform::Text> mailingSignup;
    platform::Ref<platform::EventTrigger> trigger;
    platform::Ref<platform::EventTrigger> triggerMailing;

    template <class V>
    void VisitFields(V& v) {
        v("content", content);
        v("loginParent", loginParent);
        v("signupParent", signupParent);
        v("passwordRecoveryParent", passwordRecoveryParent);
        v("accountRecoveryParent", accountRecoveryParent);
        v("phase1Parent", phase1Parent);
        v("phase2Parent", phase2Parent);
        v("loginUsername", loginUsername);
        v("loginPassword", loginPassword);
        v("loginErrorText", loginErrorText);
        v("loginButton", loginButton);
        v("forgotPasswordButton", forgotPasswordButton);
        v("quitLoginButton", quitLoginButton);
        v("velinaLoginButton", velinaLoginButton);
        v("loadingLogin", loadingLogin);
        v("signupUsername", signupUsername);
        v("signupPassword", signupPassword);
        v("signupEmail", signupEmail);
        v("signupConfirmEmail", signupConfirmEmail);
        v("signupErrorText", signupErrorText);
        v("signupButton", signupButton);
        v("quitSignupButton", quitSignupButton);
        v("privacyToggle", privacyToggle);
        v("loadingSignup", loadingSignup);
        v("recoveryPhase1Email", recoveryPhase1Email);
        v("sendEmailButton", sendEmailButton);
        v("quitPhase1Button", quitPhase1Button);
        v("velinaPhase1Button", velinaPhase1Button);
        v("recoveryPhase2Token", recoveryPhase2Token);
        v("recoveryPhase2Password", recoveryPhase2Password);
        v("recoveryPhase2ErrorText", recoveryPhase2ErrorText);
        v("changePasswordButton", changePasswordButton);
        v("quitPhase2Button", quitPhase2Button);
        v("velinaPhase2Button", velinaPhase2Button);
        v("loadingPhase2", loadingPhase2);
        v("recoverAccountButton", recoverAccountButton);
        v("accountRecoveryEmail", accountRecoveryEmail);
        v("sendEmailAccRecoveryButton", sendEmailAccRecoveryButton);
        v("velinaAccRecoveryButton", velinaAccRecoveryButton);
        v("quitAccountRecoveryButton", quitAccountRecoveryButton);
        v("termsAndConditionsText", termsAndConditionsText);
        v("mailingSignup", mailingSignup);
        v("trigger", trigger);
        v("triggerMailing", triggerMailing);
    }

    // Pre-fills the login panel from the remembered login (first call only) and wires the buttons.
    // backToMainScreen: leaving by the quit or backdrop button also takes the menus to "MainScreen".
    void Init(bool backToMainScreen);
    // Logs in silently with the remembered login, else shows the popup on its login panel. The action runs
    // once after a successful login, then the popup is destroyed.
    void Show(std::function<void()> postLoginAction);
    // Destroys the popup without running the action.
    void Hide();
    void Hide(bool backToMainScreen);

    void HandleAuthentication(PelkorResult error, bool fromSignup, std::function<void()> postLoginEvent);
    void HandleRegistration(PelkorResult error);
    // A random avatar (0 to 24) for an account without one: stored and sent to the backend.
    void setRandomAvatar();

    // Panel switches: each shows its panel and hides the others.
    void GoLogin();
    void GoSignup();
    void GoRecovery();
    void GoAccountRecovery();
    void GoPhase1();
    void GoPhase2();
    // The sign-up button can be pressed once the privacy terms are accepted.
    void OnPrivacyToggle(bool accepted);

    void OpenTermsAndConditions(const platform::PointerEventData& data);
    void OpenMailingListSignup(const platform::PointerEventData& data);

    // The remembered login's cipher, the one of this install (the same on every carrier).
    static std::vector<uint8_t> GetHashKey(std::string_view hashKey);
    static std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt);
    // Throws RememberedLogin::CipherError when the text does not decipher.
    static std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString);

    // The action Show was given; empty before Show and after Hide.
    const std::function<void()>& PostLoginEvent() const { return postLoginEvent_; }

private:
    void Login();
    void SignUp();
    void SendRecoveryEmail(platform::Button* pressed, std::string email);
    void ChangePassword();
    void ShowError(platform::Text* label, PelkorError error);
    static void HideError(platform::Text* label);
    void LockSignup(bool locked);
    void LockPhase2(bool locked);
    void ShowPanels(bool login, bool signup, bool recovery, bool accountRecovery);
    void OpenLink(platform::Text* label, const platform::PointerEventData& data);

    bool backToMainScreen_ = false;
    bool linksAdded_ = false;        // the terms link's entry is in (the first Init)
    bool mailingLinkAdded_ = false;  // the mailing link's entry is in
    std::function<void()> postLoginEvent_;
};
