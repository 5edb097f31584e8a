// The account area of the older online lobby: login, sign-up, guest login, a guest's conversion, the
// two-step password recovery and the logout.
#include <map>

#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/RememberedLogin.h"
#include "app/ZEVAchievementManager.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/OlderLobbyPlan.h"
#include "lobbies/OnlineLobby.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "social/AccountPopups.h"

using Auth = OnlineManager::Authentication;
using platform::GameObject;

namespace {

// Upper bound handed to the random pick in HandleAuthentication when an account has no avatar code
// yet.
constexpr int kAvatarCount = 25;

// An unassigned field reads as an empty string, so the requests below can be built without a null
// check at each call.
std::string TextOf(const platform::Ref<platform::InputField>& field) {
    return field ? field->text() : std::string();
}

void SetText(const platform::Ref<platform::InputField>& field, std::string text) {
    if (field) field->SetTextWithoutNotify(std::move(text));
}

void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// An empty optional means "leave this node as it is", which is different from false. A panel
// change can therefore touch some nodes and keep the state of the others.
void Apply(const platform::Ref<GameObject>& node, const std::optional<bool>& active) {
    if (node && active) node->SetActive(*active);
}

// Works for input fields, buttons and toggles alike; a control that is not assigned on the page is
// skipped, so the Lock methods can list them without checks.
template <class T>
void SetInteractable(const platform::Ref<T>& control, bool interactable) {
    if (control) control->SetInteractable(interactable);
}

// Lets a caller compare an answer with one error code without first testing that there is an
// error: success gives nullopt, which equals no PelkorError value.
std::optional<PelkorError> Kind(const PelkorResult& result) {
    if (!result) return std::nullopt;
    return result->type;
}

}  // namespace

void OnlineLobby::Init() {
    platform::Debug::Log("ONLINE LOBBY INIT");
    // eClick_ doubles as the sign of a first run. AddLink sets it just below, so a later Init does
    // not overwrite what the player has typed with the remembered login. If trigger is not
    // assigned the flag stays false and the fields are filled on each run.
    if (!eClick_) FillLoginFromRemembered();
    AddLink(trigger.Get(), eClick_, &OnlineLobby::OpenTermsAndConditions);
    AddLink(triggerGuest.Get(), eClickGuest_, &OnlineLobby::OpenTermsAndConditionsGuest);
    AddLink(triggerConvert.Get(), eClickConvert_, &OnlineLobby::OpenTermsAndConditionsConvert);
    AddLink(triggerConvertMailing.Get(), eClickConvertMailing_, &OnlineLobby::OpenMailingListConvert);
    AddLink(triggerMailing.Get(), eClickMailing_, &OnlineLobby::OpenMailingListSignup);

    // The sign-up button starts disabled to match the cleared privacy toggles;
    // ManageSignupInteractability is what enables it later.
    SetInteractable(signupButton, false);
    for (const auto* toggle : {&privacyToggle, &guestPrivacyToggle, &convertPrivacyToggle})
        if (*toggle) (*toggle)->SetIsOn(false);

    // Init runs again after the tutorial notice: the handlers this page added go first, so a tap never runs
    // twice; those bound on the template stay.
    const auto bind = [this](const platform::Ref<platform::Button>& button, std::function<void()> handler) {
        if (!button) return;
        // Listeners are registered with this page as their owner, so removing by owner takes away
        // just the ones from an earlier Init. Adding without this step would make one tap send two
        // requests after a second Init.
        button->onClick.RemoveListeners(*this);
        button->onClick.AddListener(*this, std::move(handler));
    };
    // The handler keeps the pointer, not a copy of the text, so pass string literals or other text
    // that outlives the button. The menu is looked up at the tap, not when the handler is bound.
    const auto go = [](const char* page) {
        return [page] {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(page);
        };
    };
    bind(customGameButton, go("#NewGameOnline"));
    bind(tutorialButton, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->StartTutorial();
    });
    bind(leaderboardButton, go("#Leaderboard"));
    bind(loginButton, [this] { Login(); });
    // Both calls are needed: the first shows the recovery panel, the second picks its e-mail step,
    // which may have been left on the token step by an earlier recovery.
    bind(forgotPasswordButton, [this] {
        GoRecovery();
        GoPhase1();
    });
    bind(quitLoginButton, go("Developer"));
    bind(backButton, go("Developer"));
    // Opening the guest popup clears its privacy toggle, so consent given in an earlier opening
    // does not carry over.
    bind(loginAsGuest, [this] {
        SetActive(guestPopup, true);
        if (guestPrivacyToggle) guestPrivacyToggle->SetIsOn(false);
    });
    bind(guestConfirm, [this] { GuestLogin(); });
    bind(signupButton, [this] { SignUp(); });
    bind(quitSignupButton, [this] { GoLogin(); });
    bind(convertButton, [this] { Convert(); });
    bind(convertQuitButton, [this] { GoLobby(); });
    // Unlike the other buttons, this one also loses the handlers bound on the template, so a tap
    // does nothing but open the confirmation popup.
    if (convertLogoutButton) convertLogoutButton->onClick.RemoveAllListeners();
    bind(convertLogoutButton, [] {
        PopupSetup setup;
        setup.playerName = OnlineManager::AuthenticatedDisplayedName().value_or("");
        setup.title = "LOGOUT_TITLE";
        setup.description = "LOGOUT_DESCR";
        setup.confirm = "LOGOUT_BTN_LOGOUT";
        setup.cancel = "POPUP_BTN_CANCEL";
        MenuLogic* menu = MenuLogic::Instance();
        if (!menu) return;
        menu->OpenPopup(
            platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
            [] {
                // The page is looked up again when the player confirms, because the popup may
                // outlive the page that opened it. Confirming does not close the popup here: the
                // answer handler in Logout does that.
                if (auto* page = OnlineLobby::Find()) page->Logout();
            },
            [] {
                if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
            },
            true, false, false);
    });
    // Loading sign and lock are set in the button handler and not in RecoverPasswordCallback,
    // because that method calls itself again after throttling and the panel simply stays locked
    // meanwhile.
    bind(sendEmailButton, [this] {
        SetActive(loadingPhase1, true);
        LockPhase1(true);
        RecoverPasswordCallback();
    });
    bind(changePasswordButton, [this] {
        SetActive(loadingPhase2, true);
        LockPhase2(true);
        ChangePasswordCallback();
    });
    bind(quitPhase1Button, [this] { GoLogin(); });
    bind(velinaPhase1Button, [this] { GoLogin(); });
    DestroyRows();
}

// Copies the stored login into the login fields, on the first Init and after a conversion. The
// e-mail is filled in before the password is deciphered, so when deciphering fails the address
// stays visible while the password field becomes empty and the store is cleared.
void OnlineLobby::FillLoginFromRemembered() {
    SetText(loginUsername, RememberedLogin::Email());
    std::string password;
    try {
        password = RememberedLogin::Password();
    } catch (const RememberedLogin::CipherError& error) {
        // A stored password that does not decipher counts as none: the whole login is forgotten.
        platform::Debug::LogWarning(std::string("The remembered login is forgotten: ") + error.what());
        RememberedLogin::Clear();
    }
    SetText(loginPassword, password);
}

// Attaches a pointer-up handler to a text's trigger at most once. The flag belongs to the caller
// and is set only after the listener is in place, so a target missing on one Init can still be
// linked on a later one.
void OnlineLobby::AddLink(platform::EventTrigger* target, bool& added,
                          void (OnlineLobby::*handler)(const platform::PointerEventData&)) {
    if (added || !target) return;
    target->triggers.emplace_back();
    target->triggers.back().eventID = platform::EventTriggerType::PointerUp;
    target->triggers.back().callback.AddListener(
        *this, [this, handler](const platform::PointerEventData& data) { (this->*handler)(data); });
    added = true;
}

// --- panels -------------------------------------------------------------------------------------------

void OnlineLobby::ApplyPanels(int panel) {
    // The plan returns one optional per panel parent; those it leaves empty keep their present
    // state, so the result can depend on which panel was shown before.
    const auto p = OlderLobbyPlan::PanelsFor(static_cast<OlderLobbyPlan::Panel>(panel));
    Apply(loginSignupParent, p.loginSignup);
    Apply(lobbyParent, p.lobby);
    Apply(loginParent, p.login);
    Apply(signupParent, p.signup);
    Apply(convertParent, p.convert);
    Apply(passwordRecoveryParent, p.recovery);
}

void OnlineLobby::GoSignupLogin() {
    ApplyPanels(static_cast<int>(OlderLobbyPlan::Panel::SignupLogin));
}
void OnlineLobby::GoLogin() {
    ApplyPanels(static_cast<int>(OlderLobbyPlan::Panel::Login));
}
void OnlineLobby::GoSignup() {
    ApplyPanels(static_cast<int>(OlderLobbyPlan::Panel::Signup));
}
void OnlineLobby::GoConvert() {
    ApplyPanels(static_cast<int>(OlderLobbyPlan::Panel::Convert));
}
void OnlineLobby::GoRecovery() {
    ApplyPanels(static_cast<int>(OlderLobbyPlan::Panel::Recovery));
}
// The two recovery steps exclude each other. ApplyPanels does not switch them, so whoever opens
// the recovery panel must also choose a step.
void OnlineLobby::GoPhase1() {
    SetActive(phase1Parent, true);
    SetActive(phase2Parent, false);
}
void OnlineLobby::GoPhase2() {
    SetActive(phase1Parent, false);
    SetActive(phase2Parent, true);
}

// --- requests -----------------------------------------------------------------------------------------

void OnlineLobby::Login() {
    SetActive(loadingLogin, true);
    platform::Ref<OnlineLobby> self(this);
    Auth::Login(TextOf(loginUsername), TextOf(loginPassword), [self](PelkorResult error) {
        if (self) self->HandleAuthentication(error, LoginMethod::Gamesparks, false, false);
    });
}

void OnlineLobby::GuestLogin() {
    SetActive(loadingLogin, true);
    platform::Ref<OnlineLobby> self(this);
    OnlineManager::AuthenticateDevice([self](const EventAnswer&, PelkorResult error) {
        if (!self) return;
        // The popup closes whatever the answer is, so that an error message on the login panel is
        // not hidden behind it.
        SetActive(self->guestPopup, false);
        self->HandleAuthentication(error, LoginMethod::Gamesparks, false, false);
    });
}

// Locking is kept apart from sending: after throttling only SendRegistration runs again, with the
// fields still locked and thus holding the same text.
void OnlineLobby::SignUp() {
    SetActive(loadingSignup, true);
    LockSignup(true);
    SendRegistration();
}

void OnlineLobby::SendRegistration() {
    platform::Ref<OnlineLobby> self(this);
    Auth::RegisterPlayer(TextOf(signupUsername), TextOf(signupPassword), TextOf(signupEmail),
                         [self](PelkorResult error) {
                             if (self) self->HandleRegistration(error);
                         });
}

void OnlineLobby::Convert() {
    SetActive(convertLoading, true);
    LockConvert(true);
    SendConvert();
}

void OnlineLobby::SendConvert() {
    platform::Ref<OnlineLobby> self(this);
    // One typed name serves as both the first and the second argument of the conversion.
    const std::string name = TextOf(convertUsername);
    Auth::ConvertFromGuest(name, name, TextOf(convertPassword), TextOf(convertEmail),
                           [self](PelkorResult error) {
                               if (self)
                                   self->HandleAuthentication(error, LoginMethod::Gamesparks, true, true);
                           });
}

// Common end of login, guest login, the login after a sign-up and the conversion. The flags tell
// them apart: (false, false) for the first two, (true, false) after a sign-up, (true, true) for a
// conversion. Because a conversion sets both, fromConvert has to be tested before fromSignup.
// Throttling schedules a resend, another error goes to a label, and success stores the login,
// settles the avatar and opens the lobby.
void OnlineLobby::HandleAuthentication(PelkorResult errorOccurence, LoginMethod, bool fromSignup,
                                       bool fromConvert) {
    platform::Ref<OnlineLobby> self(this);
    if (errorOccurence) {
        const PelkorError type = errorOccurence->type;
        platform::Debug::LogError("Authentication failed: " + std::string(ZEV::Rules::EnumName(type)));
        // Throttling is not treated as a refusal: this branch returns before the stored login is
        // cleared and leaves loading signs and locks on, since the same request goes out again
        // after the wait.
        if (type == PelkorError::GS_THROTTLE) {
            StartCoroutine(OnlineManager::WaitForResend([self, fromSignup, fromConvert] {
                if (!self) return;
                // A conversion has to repeat the conversion call; an ordinary login would not turn
                // the guest into an account.
                if (fromConvert) return self->SendConvert();
                // The backend logs in by e-mail: after a sign-up that is the sign-up's address.
                const auto& name = fromSignup ? self->signupEmail : self->loginUsername;
                const auto& password = fromSignup ? self->signupPassword : self->loginPassword;
                Auth::Login(TextOf(name), TextOf(password), [self, fromSignup](PelkorResult error) {
                    // fromSignup is passed on so that a success after the wait still remembers the
                    // sign-up fields. fromConvert is false here because conversions have already
                    // returned above.
                    if (self) self->HandleAuthentication(error, LoginMethod::Gamesparks, fromSignup, false);
                });
            }));
            // Hides a message left from an earlier attempt while the resend is pending.
            SetErrorBox(loginErrorText.Get(), false);
            return;
        }
        // From here on the error is final for this attempt. The stored login is forgotten, so the
        // next fill from the store does not offer it again.
        RememberedLogin::Clear();
        SetActive(convertLoading, false);
        LockConvert(false);
        platform::Text* label = convertErrorText.Get();
        // A failed conversion stays on its own panel with its own label. The other paths return to
        // the login panel, including a login that follows a sign-up, so their message belongs on
        // the login label.
        if (!fromConvert) {
            SetActive(loadingLogin, false);
            GoLogin();
            label = loginErrorText.Get();
        }
        ShowError(label, type);
        return;
    }

    if (fromConvert) {
        // The choice is read before the request; a missing toggle counts as no consent.
        const bool mailing = convertMailingToggle && convertMailingToggle->isOn();
        // The answer's error is ignored: a failed mailing setting does not undo the conversion.
        // The code below runs on without waiting, and AfterMailingAnswer later stores the new
        // login and logs out.
        OnlineManager::SetMailingRights(mailing, [self](PelkorResult) {
            if (self) self->AfterMailingAnswer();
        });
    } else if (fromSignup) {
        // The address is stored as the login name, because it is what the login field must contain
        // next time.
        Remember(TextOf(signupEmail), TextOf(signupPassword));
    } else {
        Remember(TextOf(loginUsername), TextOf(loginPassword));
    }
    SetActive(loadingLogin, false);
    SetErrorBox(loginErrorText.Get(), false);
    if (lobbyLogic) lobbyLogic->Active(true);

    if (auto code = OnlineManager::AuthenticatedPlayerAvatarCode()) {
        int index = 0;
        try {
            // stoi throws on text without a leading number and on a number too large for int; both
            // end as avatar 0. For example "7" gives 7 and "abc" gives 0.
            index = std::stoi(*code);
        } catch (const std::exception&) {
            index = 0;
        }
        DataManager::GamePlayerPrefs::LastAvatarOnline(index);
    } else {
        const int index = platform::Random::Range(0, kAvatarCount);
        // Saved locally before the request is sent, because both ChangeAvatar calls, the one below
        // and the one in the answer, read the index back from these preferences.
        DataManager::GamePlayerPrefs::LastAvatarOnline(index);
        // A guest of the older backend has no account on the live one to keep it in.
        if (OnlineManager::HasAuthenticatedPlayer())
            OnlineManager::UpdateAvatarCode(std::to_string(index), [self](PelkorResult error) {
                if (error) {
                    // The local choice is kept even when the account could not be updated; the
                    // player just sees the error.
                    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error->type);
                } else if (self) {
                    self->ChangeAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline());
                }
            });
    }
    if (OnlineManager::HasAuthenticatedPlayer()) {
        // Every expansion is playable here: the record gains the decks it lacks and keeps the others.
        std::map<ZEV::Rules::Expansion, int32_t> expansions;
        for (auto e : {ZEV::Rules::Expansion::None, ZEV::Rules::Expansion::Classic,
                       ZEV::Rules::Expansion::Wood, ZEV::Rules::Expansion::Desert})
            expansions[e] = 1;
        // The answer is deliberately empty: entering the lobby does not depend on this update.
        OnlineManager::UpdateZEVInfo(expansions, [](PelkorResult) {});
    }
    if (ZEVAchievementManager* achievements = ZEVAchievementManager::Instance())
        achievements->UpdateTrophies();

    // Does not wait for the avatar update. Both branches above have written the preference by now,
    // so the value read here belongs to this player.
    ChangeAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline());
    GoLobby();
    DebugText("AUTHENTICATED \n NOW FETCH");
    ShowRowsLoading();
    showingOpen = false;
    if (OnlineManager::HasAuthenticatedPlayer()) {
        // A repeated login can find an earlier fetch still running. It is stopped before its
        // handle is overwritten, otherwise two fetches would run and the first could no longer be
        // stopped.
        if (FetchCo) StopCoroutine(FetchCo);
        FetchCo = StartCoroutine(FetchGames());
    }
}

// Last part of a conversion, where the order matters. The login is stored while the fields still
// hold it, then the fields are emptied, and ConvertLogout comes last because it fills the login
// panel from the store.
void OnlineLobby::AfterMailingAnswer() {
    SetActive(convertLoading, false);
    LockConvert(false);
    Remember(TextOf(convertEmail), TextOf(convertPassword));
    SetText(convertUsername, "");
    SetText(convertPassword, "");
    SetText(convertEmail, "");
    ConvertLogout();
}

// Handles the answer to a registration. Success does not log the player in directly: the mailing
// choice is sent, a popup confirms the account, and only its button starts the login. The sign-up
// fields must keep their text until then, as the login and the remembering both read them.
void OnlineLobby::HandleRegistration(PelkorResult errorOccurence) {
    platform::Ref<OnlineLobby> self(this);
    if (errorOccurence && errorOccurence->type == PelkorError::GS_THROTTLE) {
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (self) self->SendRegistration();
        }));
        // Leaves the loading sign on and the fields locked, so the resend registers exactly what
        // the player entered.
        return;
    }
    if (errorOccurence) {
        ShowError(signupErrorText.Get(), errorOccurence->type);
        SetActive(loadingSignup, false);
        LockSignup(false);
        return;
    }
    const bool mailing = registrationMailingToggle && registrationMailingToggle->isOn();
    // The mailing answer only marks the moment to go on; its error is ignored, since the account
    // already exists.
    OnlineManager::SetMailingRights(mailing, [self](PelkorResult) {
        if (!self) return;
        SetActive(self->loadingSignup, false);
        self->LockSignup(false);
        SetErrorBox(self->signupErrorText.Get(), false);
        PopupSetup setup;
        setup.title = "POPUP_SIGNUP_TITLE";
        setup.description = "POPUP_SIGNUP_DESCR";
        setup.confirm = "POPUP_BTN_OK";
        MenuLogic* menu = MenuLogic::Instance();
        if (!menu) return;
        menu->OpenPopup(
            platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
            [self] {
                if (self) {
                    // The backend logs in by e-mail, so the new account's address, not its name.
                    Auth::Login(
                        TextOf(self->signupEmail), TextOf(self->signupPassword), [self](PelkorResult error) {
                            if (self) self->HandleAuthentication(error, LoginMethod::Gamesparks, true, false);
                        });
                }
                // The popup closes at once and does not wait for the login's answer, which is
                // handled by HandleAuthentication.
                if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
            },
            nullptr, false, false, false);
    });
}

// Sends the request for the first recovery step and handles its answer. It passes itself to
// WaitForResend when throttled, reading the still locked e-mail field again on each try.
void OnlineLobby::RecoverPasswordCallback() {
    platform::Ref<OnlineLobby> self(this);
    Auth::RecoverPassword(TextOf(recoveryPhase1Email), [self](PelkorResult error) {
        if (!self) return;
        if (Kind(error) == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self] {
                if (self) self->RecoverPasswordCallback();
            }));
            return;
        }
        // Reached on success and on a final error alike, so the step is unlocked in both cases;
        // only the throttled path above returns with it locked.
        SetActive(self->loadingPhase1, false);
        self->LockPhase1(false);
        if (!error) {
            SetErrorBox(self->recoveryPhase1ErrorText.Get(), false);
            self->GoPhase2();
        } else {
            self->ShowError(self->recoveryPhase1ErrorText.Get(), error->type);
        }
    });
}

// Second recovery step: sends the token with the new password. Success leads back to the login
// panel without storing the password; that happens in HandleAuthentication once the player logs in
// with it.
void OnlineLobby::ChangePasswordCallback() {
    platform::Ref<OnlineLobby> self(this);
    Auth::ResetPassword(TextOf(recoveryPhase2Token), TextOf(recoveryPhase2Password),
                        [self](PelkorResult error) {
                            if (!self) return;
                            SetErrorBox(self->recoveryPhase2ErrorText.Get(), error.has_value());
                            if (Kind(error) == PelkorError::GS_THROTTLE) {
                                self->StartCoroutine(OnlineManager::WaitForResend([self] {
                                    if (self) self->ChangePasswordCallback();
                                }));
                                return;
                            }
                            // As in the first step, unlocking waits for a final answer, so a
                            // throttled request keeps its token and password unchanged.
                            SetActive(self->loadingPhase2, false);
                            self->LockPhase2(false);
                            if (!error)
                                self->GoLogin();
                            else
                                self->ShowError(self->recoveryPhase2ErrorText.Get(), error->type);
                        });
}

// Runs the backend's logout as a coroutine on this page. An error is reported but does not stop
// the sequence: the second session is ended and the menu still goes to the main screen. The error
// popup is opened before ClosePopup is called.
void OnlineLobby::Logout() {
    platform::Ref<OnlineLobby> self(this);
    StartCoroutine(Auth::Logout([](PelkorResult error) {
        MenuLogic* menu = MenuLogic::Instance();
        if (error && menu) menu->OpenNetworkingErrorPopup(error->type);
        // Logged out means logged out on both backends.
        OnlineManager::LogoutPlayFabSes();
        if (menu) {
            menu->ClosePopup();
            menu->GoTo("MainScreen");
        }
    }));
}

// Ends the guest's session after a conversion and, unlike Logout, stays on this page. The login
// panel then shows the new account's e-mail and password, taken from the store that
// AfterMailingAnswer has just written, ready for a normal login.
void OnlineLobby::ConvertLogout() {
    platform::Ref<OnlineLobby> self(this);
    StartCoroutine(Auth::Logout([self](PelkorResult error) {
        if (error)
            if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error->type);
        OnlineManager::LogoutPlayFabSes();
        // Tested only after the second logout, so both sessions are ended even if the page is gone
        // by the time of the answer.
        if (!self) return;
        self->FillLoginFromRemembered();
        // The lobby panel belongs to the guest who is gone: the account area comes back.
        self->GoSignupLogin();
        self->GoLogin();
    }));
}

// --- links, interactability, the embedded popup -------------------------------------------------------

void OnlineLobby::OpenLink(platform::Text* label, const platform::PointerEventData& data) {
    if (!label) return;
    const std::string address = platform::LinkIdAt(*label, data.position);
    // A tap on plain text between the links yields no id and is ignored.
    if (address.empty()) return;
    platform::Debug::Log("Link: " + address);
    if (MenuLogic* menu = MenuLogic::Instance()) menu->GoToHttp(address);
}

void OnlineLobby::OpenTermsAndConditions(const platform::PointerEventData& data) {
    OpenLink(termsAndConditionsText.Get(), data);
}
void OnlineLobby::OpenTermsAndConditionsGuest(const platform::PointerEventData& data) {
    OpenLink(termsAndConditionsTextGuest.Get(), data);
}
void OnlineLobby::OpenTermsAndConditionsConvert(const platform::PointerEventData& data) {
    OpenLink(termsAndConditionsTextConvert.Get(), data);
}
void OnlineLobby::OpenMailingListConvert(const platform::PointerEventData& data) {
    OpenLink(mailingConvert.Get(), data);
}
void OnlineLobby::OpenMailingListSignup(const platform::PointerEventData& data) {
    OpenLink(mailingSignup.Get(), data);
}

void OnlineLobby::ManageSignupInteractability(bool value) {
    SetInteractable(signupButton, value);
}
void OnlineLobby::ManageGuestInteractability(bool value) {
    SetInteractable(guestConfirm, value);
}
void OnlineLobby::ManageConvertInteractability(bool value) {
    SetInteractable(convertButton, value);
}

void OnlineLobby::SetNameToCustomPopup(const std::string& defaultName) {
    if (customLoginPopup) customLoginPopup->SetName(defaultName);
}

// Fills the popup embedded in this page instead of opening one through MenuLogic, so ClosePopup of
// the menu is not involved here. Without an embedded popup neither callback is ever called.
void OnlineLobby::OpenCustomLogicAccountPopup(std::function<void()> confirmCallback,
                                              std::function<void()> cancelCallback, const std::string& title,
                                              const std::string& description, const std::string& confirm,
                                              const std::string& cancel, const std::string& playerName) {
    if (!customLoginPopup) return;
    customLoginPopup->gameObject().SetActive(true);
    PopupSetup setup;
    setup.title = title;
    setup.description = description;
    setup.confirm = confirm;
    setup.cancel = cancel;
    setup.playerName = playerName;
    customLoginPopup->Init(std::move(confirmCallback), std::move(cancelCallback), setup, true, false, false);
}

// --- helpers ------------------------------------------------------------------------------------------

void OnlineLobby::Remember(const std::string& name, const std::string& password) {
    if (!RememberedLogin::Store(name, password))
        platform::Debug::LogWarning("The login cannot be remembered: the settings are not writable");
}

// Picks the message by error kind through a localization key, and sets the text before the box
// appears so that an older message does not show.
void OnlineLobby::ShowError(platform::Text* label, PelkorError error) {
    if (!label) return;
    label->SetText(LocalizationManager::LocalizedString(OlderLobbyPlan::ErrorKey(error)));
    SetErrorBox(label, true);
}

// The box is the label's direct parent, so the whole frame is switched and not just the text.
// Moving a label under another node in the layout changes what gets hidden.
void OnlineLobby::SetErrorBox(platform::Text* label, bool shown) {
    if (!label) return;
    if (GameObject* box = label->gameObject().parent()) box->SetActive(shown);
}

// Also locks the quit button, so the panel cannot be left by it while the request is running. Each
// true needs a matching false on every final answer, or the panel stays unusable.
void OnlineLobby::LockSignup(bool locked) {
    SetInteractable(signupEmail, !locked);
    SetInteractable(signupPassword, !locked);
    SetInteractable(signupUsername, !locked);
    SetInteractable(velinaLoginButton, !locked);
    SetInteractable(quitSignupButton, !locked);
    SetInteractable(privacyToggle, !locked);
    // The sign-up and conversion locks both cover the two privacy toggles, so releasing either
    // lock frees both toggles.
    SetInteractable(convertPrivacyToggle, !locked);
}

// HandleAuthentication releases this lock on any final error, not just a failed conversion;
// releasing controls that were not locked changes nothing.
void OnlineLobby::LockConvert(bool locked) {
    SetInteractable(convertEmail, !locked);
    SetInteractable(convertPassword, !locked);
    SetInteractable(convertUsername, !locked);
    SetInteractable(convertVelinaButton, !locked);
    SetInteractable(convertQuitButton, !locked);
    SetInteractable(convertPrivacyToggle, !locked);
    SetInteractable(privacyToggle, !locked);
}

// Covers the e-mail field and both ways back to the login panel, so a late answer cannot switch to
// the second step after the player has left through them.
void OnlineLobby::LockPhase1(bool locked) {
    SetInteractable(quitPhase1Button, !locked);
    SetInteractable(recoveryPhase1Email, !locked);
    SetInteractable(velinaPhase1Button, !locked);
}

void OnlineLobby::LockPhase2(bool locked) {
    SetInteractable(quitPhase2Button, !locked);
    SetInteractable(recoveryPhase2Password, !locked);
    SetInteractable(recoveryPhase2Token, !locked);
    SetInteractable(velinaPhase2Button, !locked);
}
