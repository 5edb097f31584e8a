/*
 * Walks the account panels of the online lobby by typing and tapping: login, sign-up, guest login,
 * guest conversion, password reset and the tutorial offer. What the player sees is read from the
 * widgets, the stored login from RememberedLogin and the traffic from the recorded calls, so a
 * test can tell a shown result from a sent or stored one. Answers arrive some frames after the
 * tap, so the tests wait for a panel, a popup or an error before they check the rest. Accounts a
 * test relies on are created before the page opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RememberedLogin.h"
#include "backend/CallRunner.h"
#include "lobbies/OnlineLobby.h"
#include "lobbies/tests/OlderLobbyScene.h"
#include "platform/PlayerPrefs.h"

using namespace lobbies::testing;

namespace {

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret12";

class OnlineLobbyAccountTest : public OlderLobbyScene {
protected:
    // remember: a login the page finds remembered (the start-up login is over by then).
    OnlineLobby* Open(bool remember = false) {
        OpenMenu();
        TutorialSeen();
        // Stored before the page is opened, because its first Init reads the remembered login.
        if (remember) RememberedLogin::Store(kEmail, rememberedPassword);
        OnlineLobby* page = GoOnline();
        EXPECT_TRUE(page);
        return page;
    }
    std::vector<std::string> OutboxTokens() {
        std::vector<std::string> tokens;
        const auto outbox = std::filesystem::path(serviceDir.path()) / "outbox";
        // No folder means no mail was sent, so the list is empty.
        if (!std::filesystem::exists(outbox)) return tokens;
        // Directory order is unspecified, so taking the first token is only meaningful while a
        // single mail exists.
        for (const auto& file : std::filesystem::directory_iterator(outbox))
            tokens.push_back(json::parse(std::ifstream(file.path()))["token"]);
        return tokens;
    }
    // A test that wants a wrong password remembered changes this before it calls Open(true).
    std::string rememberedPassword = kPassword;
    // The e-mail address of every login request sent.
    std::vector<std::string> LoginAddresses() const {
        std::vector<std::string> out;
        // The lists sent and requests run in parallel: entry i of one names the call, entry i of
        // the other holds its body. A request without an address adds "".
        for (size_t i = 0; i < calls->sent.size(); ++i)
            if (calls->sent[i] == "LoginWithEmailAddress")
                out.push_back(calls->requests[i].value("Email", ""));
        return out;
    }
};

}  // namespace

TEST_F(OnlineLobbyAccountTest, TheFirstInitPrefillsTheLoginASecondChangesNothingAndAddsNoHandler) {
    OnlineLobby* page = Open(true);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->loginUsername->text(), kEmail);
    EXPECT_EQ(page->loginPassword->text(), kPassword);
    // The typed address serves as a marker: if the second Init filled in the login again, the
    // remembered address would replace it.
    Type(page->loginUsername, "bob@example.com");
    page->Init();
    EXPECT_EQ(page->loginUsername->text(), "bob@example.com");
    EXPECT_EQ(page->loginPassword->text(), kPassword);
    // One tap, one request: the second Init did not add the handlers again.
    calls->Forget();
    Tap(page->loginButton);
    // Only the number of requests matters here. No account was created, so the login is not
    // expected to succeed.
    Frames(5);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
}

TEST_F(OnlineLobbyAccountTest, AStoredPasswordThatDoesNotDecipherCountsAsNoneAndBothAreCleared) {
    OpenMenu();
    TutorialSeen();
    RememberedLogin::Store(kEmail, kPassword);
    std::string damaged = platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey);
    // Overwrites four characters starting six from the end. The length and the last two characters
    // stay, so the value is still present but no longer the one that was stored.
    damaged.replace(damaged.size() - 6, 4, "zzzz");
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, damaged);
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->loginPassword->text(), "");
    // The address was intact, yet it goes together with the unreadable password.
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_EQ(RememberedLogin::Password(), "");
}

TEST_F(OnlineLobbyAccountTest, AFailedLoginShowsItsErrorAndForgetsTheLoginAThrottledOneIsSentAgain) {
    SignUp(kEmail, "Ann");
    // The account has the right password; only the remembered one is wrong, so the prefilled login
    // fails.
    rememberedPassword = "wrong-one";
    OnlineLobby* page = Open(true);
    ASSERT_TRUE(page);
    Tap(page->loginButton);
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown(page->loginErrorText).empty(); }));
    EXPECT_EQ(ErrorShown(page->loginErrorText), ErrorText(PelkorError::LOGIN_MISSING_FIELD_PASSWORD));
    EXPECT_FALSE(Active(page->loadingLogin));
    // A rejected login also wipes what was remembered.
    EXPECT_EQ(RememberedLogin::Email(), "");

    // One queued failure hits only the next request, so the automatic resend gets through. The
    // calls are forgotten just before the tap to keep the earlier failed login out of the count: 1
    // after the tap, 2 once the lobby is open.
    calls->failNext["LoginWithEmailAddress"].push_back(Failure(CallRunner::kServiceBusy));
    Type(page->loginPassword, kPassword);
    calls->Forget();
    Tap(page->loginButton);
    Frames(10);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
    // A busy answer is not shown as an error, since the login has not finally failed.
    EXPECT_EQ(ErrorShown(page->loginErrorText), "");
    EXPECT_TRUE(Active(page->loadingLogin));  // still busy while the resend waits
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300));
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 2u);
    // The successful login stores the address again.
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
    EXPECT_EQ(page->loggedName->text(), "Ann");
}

TEST_F(OnlineLobbyAccountTest, SignUpConfirmsThenLogsInWithTheSignUpAddress) {
    OnlineLobby* page = Open();
    ASSERT_TRUE(page);
    page->GoSignup();
    Frames(2);
    ASSERT_TRUE(Active(page->signupParent));
    // The button stays off until the three fields are filled and the privacy switch is on.
    EXPECT_FALSE(page->signupButton->IsInteractable());
    Type(page->signupUsername, "Ann");
    Type(page->signupPassword, kPassword);
    Type(page->signupEmail, kEmail);
    Tap(page->privacyToggle);
    ASSERT_TRUE(page->privacyToggle->isOn());
    ASSERT_TRUE(page->signupButton->IsInteractable());
    Tap(page->signupButton);
    EXPECT_TRUE(Active(page->loadingSignup));
    // The fields are locked while the request runs and released when its answer arrives.
    EXPECT_FALSE(page->signupEmail->IsInteractable());
    ASSERT_TRUE(StepUntil([&] { return PopupTitle() == Localized("POPUP_SIGNUP_TITLE"); }, 300)) << AllLog();
    EXPECT_FALSE(Active(page->loadingSignup));
    EXPECT_TRUE(page->signupEmail->IsInteractable());
    // The login starts from this confirmation, not from the sign-up's answer.
    Tap(CurrentPopup()->confirmButton);
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300));
    // Exactly one login is sent, and it uses the sign-up address although nothing was typed on the
    // login panel.
    EXPECT_EQ(LoginAddresses(), std::vector<std::string>{kEmail});
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
    EXPECT_EQ(RememberedLogin::Password(), kPassword);
    EXPECT_EQ(page->loggedName->text(), "Ann");
    EXPECT_FALSE(Active(page->loginSignupParent));
}

TEST_F(OnlineLobbyAccountTest, AGuestLogsInByDeviceAndHisAvatarOpensTheConversion) {
    OnlineLobby* page = Open();
    ASSERT_TRUE(page);
    Tap(page->loginAsGuest);
    ASSERT_TRUE(Active(page->guestPopup));
    // Entering as a guest needs the privacy switch as well, so the confirm button is off at first.
    EXPECT_FALSE(page->guestConfirm->IsInteractable());
    Tap(page->guestPrivacyToggle);
    ASSERT_TRUE(page->guestConfirm->IsInteractable());
    Tap(page->guestConfirm);
    EXPECT_TRUE(Active(page->loadingLogin));
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300)) << AllLog();
    EXPECT_FALSE(Active(page->guestPopup));
    EXPECT_FALSE(Active(page->loginSignupParent));
    EXPECT_TRUE(OnlineManager::AuthenticatedAsGuest());
    // Searching backwards from position 0 finds only a match at the very start, so this means
    // "begins with Guest" and leaves the rest of the name open.
    EXPECT_EQ(page->loggedName->text().rfind("Guest", 0), 0u) << page->loggedName->text();
    EXPECT_EQ(calls->Count("UpdateUserPublisherData"), 0u);  // a guest's avatar stays on the device
    ASSERT_TRUE(page->avatars);
    // For a guest the tap on his own avatar leads to the conversion. The convert panel sits under
    // the login and sign-up parent, so that parent comes back while the login panel in it stays
    // hidden.
    Tap(page->avatars->myButton);
    Frames(2);
    EXPECT_TRUE(Active(page->convertParent));
    EXPECT_TRUE(Active(page->loginSignupParent));
    EXPECT_FALSE(Active(page->lobbyParent));
    EXPECT_FALSE(Active(page->loginParent));
}

TEST_F(OnlineLobbyAccountTest, AGuestIsConvertedThenLogsInAgainOnTheLoginPanel) {
    OnlineLobby* page = Open();
    ASSERT_TRUE(page);
    Tap(page->loginAsGuest);
    ASSERT_TRUE(Active(page->guestPopup));
    EXPECT_FALSE(page->guestConfirm->IsInteractable());
    Tap(page->guestPrivacyToggle);
    ASSERT_TRUE(page->guestConfirm->IsInteractable());
    Tap(page->guestConfirm);
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300)) << AllLog();
    EXPECT_FALSE(Active(page->guestPopup));
    EXPECT_TRUE(OnlineManager::AuthenticatedAsGuest());
    EXPECT_EQ(page->loggedName->text().rfind("Guest", 0), 0u) << page->loggedName->text();

    // Called directly, since the way through the avatar has its own test.
    page->GoConvert();
    Frames(2);
    ASSERT_TRUE(Active(page->convertParent));
    EXPECT_FALSE(Active(page->lobbyParent));
    Type(page->convertUsername, "Ann");
    Type(page->convertPassword, kPassword);
    Type(page->convertEmail, kEmail);
    Tap(page->convertPrivacyToggle);
    Tap(page->convertButton);
    EXPECT_TRUE(Active(page->convertLoading));
    // The shared parent is already active during the conversion, so the login panel is the part
    // that signals its end.
    ASSERT_TRUE(StepUntil([&] { return Active(page->loginParent) && Active(page->loginSignupParent); }, 300))
        << AllLog();
    EXPECT_FALSE(Active(page->lobbyParent));
    EXPECT_FALSE(Active(page->convertLoading));
    // The form is emptied and its address and password move to the remembered login and the login
    // fields.
    EXPECT_EQ(page->convertEmail->text(), "");
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
    EXPECT_EQ(page->loginUsername->text(), kEmail);
    EXPECT_EQ(page->loginPassword->text(), kPassword);
    // The guest session has ended, but nobody is in the lobby yet: the converted player has to log
    // in with the new account.
    EXPECT_FALSE(OnlineManager::AuthenticatedAsGuest());

    Tap(page->loginButton);
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300));
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(page->loggedName->text(), "Ann");
}

TEST_F(OnlineLobbyAccountTest, AFailedConversionStaysOnItsPanelWithTheError) {
    // Bob owns the address that the guest will ask for, which is what makes the conversion fail.
    SignUp(kEmail, "Bob");
    OnlineLobby* page = Open();
    ASSERT_TRUE(page);
    Tap(page->loginAsGuest);
    Tap(page->guestPrivacyToggle);
    Tap(page->guestConfirm);
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300));
    page->GoConvert();
    Frames(2);
    Type(page->convertUsername, "Ann");
    Type(page->convertPassword, kPassword);
    Type(page->convertEmail, kEmail);  // Bob's address
    Tap(page->convertPrivacyToggle);
    Tap(page->convertButton);
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown(page->convertErrorText).empty(); }, 300));
    EXPECT_TRUE(Active(page->convertParent));
    EXPECT_FALSE(Active(page->convertLoading));
    EXPECT_TRUE(page->convertEmail->IsInteractable());
    EXPECT_TRUE(page->privacyToggle->interactable());  // the sign-up's switch, which the conversion locked
    // Neither the guest login nor the failed conversion leaves a remembered address.
    EXPECT_EQ(RememberedLogin::Email(), "");
}

TEST_F(OnlineLobbyAccountTest, AResetWithTheMailedTokenReturnsToTheLoginPanel) {
    SignUp(kEmail, "Ann");
    OnlineLobby* page = Open();
    ASSERT_TRUE(page);
    // This address belongs to no account. It is there to show later that the recovery leaves the
    // login field alone.
    Type(page->loginUsername, "kept@example.com");
    Tap(page->forgotPasswordButton);
    ASSERT_TRUE(Active(page->phase1Parent));
    EXPECT_FALSE(Active(page->loginParent));
    Type(page->recoveryPhase1Email, kEmail);
    Tap(page->sendEmailButton);
    EXPECT_FALSE(page->recoveryPhase1Email->IsInteractable());
    ASSERT_TRUE(StepUntil([&] { return Active(page->phase2Parent); }, 300));
    ASSERT_EQ(OutboxTokens().size(), 1u);
    // The notice is closed only if it is up, so that the taps below reach the recovery fields.
    if (GenericPopup* notice = CurrentPopup()) Tap(notice->confirmButton);  // "the mail is on its way"
    Frames(2);

    // A wrong token comes first: the form has to show the error and unlock again, so that the same
    // page can be used for a second try.
    Type(page->recoveryPhase2Token, "not-a-token");
    Type(page->recoveryPhase2Password, "secret34");
    Tap(page->changePasswordButton);
    EXPECT_FALSE(page->recoveryPhase2Token->IsInteractable());
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown(page->recoveryPhase2ErrorText).empty(); }, 300));
    EXPECT_TRUE(page->recoveryPhase2Token->IsInteractable());

    // Only the token is typed again. The new password is still in its field from the first try,
    // and the login below proves that it was the one set.
    Type(page->recoveryPhase2Token, OutboxTokens().front());
    Tap(page->changePasswordButton);
    ASSERT_TRUE(StepUntil([&] { return Active(page->loginParent); }, 300));
    EXPECT_FALSE(Active(page->passwordRecoveryParent));
    EXPECT_EQ(page->loginUsername->text(), "kept@example.com");
    Type(page->loginUsername, kEmail);
    Type(page->loginPassword, "secret34");
    Tap(page->loginButton);
    ASSERT_TRUE(StepUntil([&] { return Active(page->lobbyParent); }, 300));
}

TEST_F(OnlineLobbyAccountTest, TheTutorialOfferOfTheLobbyRunsInitAgainWithoutDoublingAHandler) {
    OpenMenu();
    // The player is logged in before the page opens, so it starts on the lobby panel. TutorialSeen
    // is left out because the offer is needed.
    SignUp(kEmail, "Ann");
    LogIn(kEmail);
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page);
    EXPECT_TRUE(Active(page->lobbyParent));
    EXPECT_EQ(PopupTitle(), Localized("POPUP_TUTORIAL_TITLE"));
    // The flag is written when the offer appears, before it is answered. The default of 1 keeps an
    // unset value from passing as seen.
    EXPECT_EQ(AppSettings::Store().GetInt("FirstTime", 1), 0);
    // Counted while the offer is still open, so the number reflects the first Init alone.
    const size_t before = page->customGameButton->onClick.listenerCount();
    Tap(CurrentPopup()->cancelButton);
    Frames(2);
    GenericPopup* notice = CurrentPopup();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->description->text(), Localized("POPUP_TUTORIAL_REJECTED_CONTENT"));
    Tap(notice->confirmButton);
    Frames(2);
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
    EXPECT_TRUE(Active(page->lobbyParent));
    // Closing the notice has run Init once more by now. An equal count here, and exactly one
    // listener on the login button, show that no handler was added twice.
    EXPECT_EQ(page->customGameButton->onClick.listenerCount(), before);
    EXPECT_EQ(page->loginButton->onClick.listenerCount(), 1u);
}
