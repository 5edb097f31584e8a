/*
 * Plays the login popup by taps and typed text against the service in process, then checks what
 * the player sees, which calls went out and which login is remembered. A case usually prepares an
 * account, opens the popup, and steps frames until the action counter or an error box changes. The
 * action counter and the call record live for a whole test, so rounds that need fresh counts reset
 * them before they open the popup again. Popup() gives null once the popup is destroyed; that is
 * how closing is detected, and its controls must be read before then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/DataManager.h"
#include "app/RememberedLogin.h"
#include "app/popups/GenericPopup.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "social/tests/LoginPopupScene.h"

namespace social::testing {
namespace {

// The lower case matters: the mismatch case retypes this address with a capital A and expects a
// refusal. The password has seven characters, which the masked text in the typed login test counts
// on.
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret1";

class LoginPopupTest : public LoginPopupScene {
protected:
    // Neither the password nor its stored form may reach the log.
    void ExpectLogClean(const std::vector<std::string>& secrets) {
        // A plain substring search, so a secret must not be empty: an empty string is found in
        // every line and would fail the check.
        for (const std::string& line : log)
            for (const std::string& secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
    }
    // The text as the prefs give it, still enciphered; RememberedLogin::Password() is the way to
    // the plain one.
    std::string StoredForm() { return platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey); }
    // One token for each mail file. Directory order is unspecified, so front() names a particular
    // mail only while there is a single file.
    std::vector<std::string> OutboxTokens() {
        std::vector<std::string> tokens;
        const auto outbox = std::filesystem::path(serviceDir.path()) / "outbox";
        // Iterating a folder that does not exist throws, so a missing outbox counts as no mail.
        if (!std::filesystem::exists(outbox)) return tokens;
        for (const auto& file : std::filesystem::directory_iterator(outbox))
            tokens.push_back(json::parse(std::ifstream(file.path()))["token"]);
        return tokens;
    }
};

TEST_F(LoginPopupTest, SignUpLogsInRemembersTheAddressAndASilentLoginFollowsAfterARestart) {
    // Another screen's popup is open under the login popup: the sign-up must leave it alone.
    PopupSetup setup;
    setup.title = "POPUP_ERROR_TITLE";
    // The pointer is kept to check after the login that this same popup is still the menu's
    // current one.
    platform::GameObject* other = MenuLogic::Instance()->OpenPopup(
        platform::Resources::Load<platform::GameObject>(MenuLogic::kGenericPopup), setup, {}, {});
    ASSERT_NE(other, nullptr);

    Open();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Active(Popup()->loginParent));
    EXPECT_FALSE(Active(Popup()->signupParent));
    Tap(Part(*Popup()->loginParent, "SignupButton"));
    ASSERT_TRUE(Active(Popup()->signupParent));
    EXPECT_FALSE(Active(Popup()->loginParent));

    TypeSignUp("Ann", kPassword, kEmail, kEmail);
    // The sign-up button waits for the privacy terms.
    EXPECT_FALSE(Popup()->signupButton->IsInteractable());
    Tap(Popup()->privacyToggle);
    ASSERT_TRUE(Popup()->signupButton->IsInteractable());
    Tap(Popup()->signupButton);
    // Checked before stepping to the answer: while the sign-up is under way its loading node shows
    // and the fields are locked.
    EXPECT_TRUE(Active(Popup()->loadingSignup));
    EXPECT_FALSE(Popup()->signupEmail->IsInteractable());

    ASSERT_TRUE(StepUntil([&] { return actions > 0; })) << AllLog();
    // A few more frames let the destruction finish and would bring out a second run of the action.
    Frames(3);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Popup(), nullptr) << "the popup is destroyed after its action";
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), "Ann");
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), other);
    // Registering is followed by a login call of its own, so a complete sign-up costs exactly one
    // of each.
    EXPECT_EQ(calls->Count("RegisterPlayFabUser"), 1u);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);

    // The sign-up address, not the player name, is remembered, with the password in the one cipher.
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
    EXPECT_EQ(RememberedLogin::Password(), kPassword);
    // Deciphers the stored text with the popup's own functions, so the popup and RememberedLogin
    // have to agree on the key and the format.
    EXPECT_EQ(LoginPopup::Decrypt(LoginPopup::GetHashKey(RememberedLogin::PassPhrase()), StoredForm()),
              kPassword);
    const std::string stored = StoredForm();
    // Even the enciphered password must not appear in the raw files, so the prefs have to seal
    // their values once more before they reach the disk.
    for (const auto& [file, bytes] : DataFiles()) {
        EXPECT_EQ(bytes.find(kEmail), std::string::npos) << file;
        EXPECT_EQ(bytes.find(kPassword), std::string::npos) << file;
        EXPECT_EQ(bytes.find(stored), std::string::npos) << file;
    }
    ExpectLogClean({kPassword, stored});

    // The next start logs in by itself; a popup opened while logged out logs in without showing itself.
    calls->Forget();
    Restart();
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    // Logging out keeps the remembered pair, which is what the popup opened next finds and tries.
    LogOut();
    actions = 0;
    calls->Forget();
    Open();
    // Open has already called Show here, yet the content stays inactive while the silent login
    // runs with the prefilled fields.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Popup()->loginUsername->text(), kEmail);
    EXPECT_EQ(Popup()->loginPassword->text(), kPassword);
    // Sampled at each step, because a panel that flashed up briefly would be missed by one check
    // at the end, when the popup is already gone.
    bool everShown = false;
    ASSERT_TRUE(StepUntil([&] {
        everShown = everShown || Shown();
        return actions > 0;
    }));
    Frames(3);
    EXPECT_FALSE(everShown);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    ExpectLogClean({kPassword, stored});
}

TEST_F(LoginPopupTest, TypedLoginAndAThrottledOneBothRunTheActionOnceAndClose) {
    SignUp(kEmail, kPassword, "Ann");
    // Both rounds use the one account made above; only the remembered login, the counter and the
    // call record are reset between them.
    for (bool throttled : {false, true}) {
        SCOPED_TRACE(throttled ? "throttled" : "first time");
        LogOut();
        // With a remembered pair the popup would log in silently and stay hidden, leaving nothing
        // to type into.
        RememberedLogin::Clear();
        actions = 0;
        calls->Forget();
        // One queued failure is used up by the first login call, so the resend reaches the
        // service. That gives the count of 2 below, against 1 in the first round.
        if (throttled) calls->failNext["LoginWithEmailAddress"].push_back(Failure(1199));
        Open();
        ASSERT_TRUE(Shown());
        Type(Popup()->loginUsername, kEmail);
        Type(Popup()->loginPassword, kPassword);
        // Only the drawn label is masked, one star for each of the seven characters; the field's
        // own text stays plain.
        EXPECT_EQ(Popup()->loginPassword->textComponent->text(), "*******");
        Tap(Popup()->loginButton);
        EXPECT_TRUE(Active(Popup()->loadingLogin));
        Frames(5);
        if (throttled) {
            // Waiting for the resend: nothing shown, nothing run yet.
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(ErrorShown(Popup()->loginErrorText), "");
            EXPECT_EQ(actions, 0);
        }
        // The resend comes after a wait, so this gets a larger step limit than the other waits.
        ASSERT_TRUE(StepUntil([&] { return actions > 0; }, 900));
        Frames(3);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(calls->Count("LoginWithEmailAddress"), throttled ? 2u : 1u);
        EXPECT_EQ(RememberedLogin::Email(), kEmail);
        EXPECT_EQ(RememberedLogin::Password(), kPassword);
    }
    ExpectLogClean({kPassword, StoredForm()});
}

TEST_F(LoginPopupTest, AThrottledSilentLoginRetriesWhileThePopupStaysHidden) {
    SignUp(kEmail, kPassword, "Ann");
    // Stored directly, so the popup finds a complete pair and starts its silent login without a
    // tap.
    ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
    calls->Forget();
    calls->failNext["LoginWithEmailAddress"].push_back(Failure(1199));
    Open();
    // Nothing is tapped in this test, so the action can only run if the popup resends the refused
    // login by itself.
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }, 900));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 2u);
}

TEST_F(LoginPopupTest, AThrottledSignUpAndItsThrottledLoginRetryWithTheSignUpAddress) {
    // One failure for each call: the registration fails and is resent, then the login that follows
    // it fails and is resent, which makes two of each.
    calls->failNext["RegisterPlayFabUser"].push_back(Failure(1199));
    calls->failNext["LoginWithEmailAddress"].push_back(Failure(1199));
    Open();
    Tap(Part(*Popup()->loginParent, "SignupButton"));
    TypeSignUp("Ann", kPassword, kEmail, kEmail);
    Tap(Popup()->privacyToggle);
    Tap(Popup()->signupButton);
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }, 900));
    Frames(3);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(calls->Count("RegisterPlayFabUser"), 2u);
    ASSERT_EQ(calls->Count("LoginWithEmailAddress"), 2u);
    // sent and requests run in parallel, so the same index gives a call's name and its body. Both
    // login attempts are checked, since the resend must carry the sign-up address too.
    for (size_t i = 0; i < calls->sent.size(); ++i) {
        if (calls->sent[i] == "LoginWithEmailAddress") {
            EXPECT_EQ(calls->requests[i]["Email"], kEmail);
        }
    }
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
}

TEST_F(LoginPopupTest, ErrorsShowInTheirPanelAndTheMismatchSendsNothing) {
    // Takes Bob's address beforehand, so that the last case meets an account already in use.
    SignUp("bob@example.com", kPassword, "Bob");
    // Each case holds what is typed and the error expected; the error also decides whether a call
    // should have gone out.
    struct Case {
        const char* what;
        std::string name, password, email, confirmation;
        PelkorError shown;
    } cases[] = {
        {"addresses differing in case", "Ann", kPassword, kEmail, "Ann@example.com",
         PelkorError::EMAIL_NOT_MATCH},
        {"short name", "An", kPassword, kEmail, kEmail, PelkorError::FIELDTOOSHORT},
        {"bad address", "Ann", kPassword, "ann.example.com", "ann.example.com",
         PelkorError::LOGIN_EMAIL_BAD_FORMAT},
        {"address in use", "Ann", kPassword, "bob@example.com", "bob@example.com", PelkorError::EMAIL_TAKEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls->Forget();
        Open();
        Tap(Part(*Popup()->loginParent, "SignupButton"));
        TypeSignUp(c.name, c.password, c.email, c.confirmation);
        Tap(Popup()->privacyToggle);
        Tap(Popup()->signupButton);
        // The popup is read without a null check, which relies on a refused sign-up leaving it
        // open.
        ASSERT_TRUE(StepUntil([&] { return !ErrorShown(Popup()->signupErrorText).empty(); }));
        EXPECT_EQ(ErrorShown(Popup()->signupErrorText), Localized(c.shown));
        // After a refusal the player can correct the entry at once: same panel, loading node gone,
        // fields unlocked.
        EXPECT_TRUE(Active(Popup()->signupParent));
        EXPECT_FALSE(Active(Popup()->loadingSignup));
        EXPECT_TRUE(Popup()->signupEmail->IsInteractable());
        // The first three cases are refused by the popup itself and send nothing. Only the service
        // can know that an address is taken, so that case needs its one call.
        const size_t sent = c.shown == PelkorError::EMAIL_TAKEN ? 1u : 0u;
        EXPECT_EQ(calls->Count("RegisterPlayFabUser"), sent);
        // Leaving takes two steps: the first quit goes back to the login panel, the second
        // destroys the popup.
        Tap(Popup()->quitSignupButton);
        EXPECT_TRUE(Active(Popup()->loginParent));
        Tap(Popup()->quitLoginButton);
        Frames(2);
        EXPECT_EQ(Popup(), nullptr);
    }
    // The counter is not reset between the cases, so a single action run in any of them would show
    // here.
    EXPECT_EQ(actions, 0);

    // A wrong password: its error on the login panel, the popup open, no action.
    Open();
    Type(Popup()->loginUsername, "bob@example.com");
    Type(Popup()->loginPassword, "wrong-one");
    Tap(Popup()->loginButton);
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown(Popup()->loginErrorText).empty(); }));
    // A refused password is reported with this error code, so its localized text is the one
    // expected here and after a failed silent login.
    EXPECT_EQ(ErrorShown(Popup()->loginErrorText), Localized(PelkorError::LOGIN_MISSING_FIELD_PASSWORD));
    EXPECT_FALSE(Active(Popup()->loadingLogin));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(actions, 0);
    // A pair is remembered only after a login that succeeds, so the failed attempt leaves no
    // address behind.
    EXPECT_EQ(RememberedLogin::Email(), "");
    ExpectLogClean({"wrong-one", kPassword});
}

TEST_F(LoginPopupTest, AFailedSilentLoginShowsTheLoginPanelWithItsError) {
    SignUp(kEmail, kPassword, "Ann");
    // The account exists but this password is wrong, so the silent login is sent and then refused
    // by the service.
    ASSERT_TRUE(RememberedLogin::Store(kEmail, "changed-since"));
    Open();
    // Hidden at first, because the outcome is not known yet; the refusal is what brings the panel
    // up.
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(StepUntil([&] { return Shown(); }));
    EXPECT_TRUE(Active(Popup()->loginParent));
    EXPECT_EQ(ErrorShown(Popup()->loginErrorText), Localized(PelkorError::LOGIN_MISSING_FIELD_PASSWORD));
    EXPECT_EQ(actions, 0);
    // The refused pair is forgotten; typing the right password logs in.
    EXPECT_EQ(RememberedLogin::Email(), "");
    // Type adds to what the field holds, so without clearing it the text would become
    // "changed-sincesecret1". The address is not typed again because the prefilled one is still
    // there.
    Popup()->loginPassword->SetText("");
    Type(Popup()->loginPassword, kPassword);
    Tap(Popup()->loginButton);
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }));
    EXPECT_EQ(RememberedLogin::Password(), kPassword);
    ExpectLogClean({"changed-since", kPassword});
}

TEST_F(LoginPopupTest, AnAddressWithoutPasswordOrADamagedOneShowsThePrefilledPopup) {
    enum class Damage { NoPassword, ChangedInTheStore, ChangedOnDisk };
    for (Damage damage : {Damage::NoPassword, Damage::ChangedInTheStore, Damage::ChangedOnDisk}) {
        SCOPED_TRACE(static_cast<int>(damage));
        // Each round stores a whole pair again, because the round before left it damaged.
        ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
        std::string stored = StoredForm();
        if (damage == Damage::NoPassword) {
            // The address stays and only the password is emptied, so there is something to prefill
            // but nothing to log in with.
            platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, "");
        } else if (damage == Damage::ChangedInTheStore) {
            // Not Base64 any more: it cannot decipher.
            stored[3] = '#';
            platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, stored);
        } else {
            // Written out first, so that the file edited below holds the pair just stored.
            platform::SecurePlayerPrefs::Save();
            const auto file = std::filesystem::path(data.path()) / "prefs.json";
            json prefs = json::parse(std::ifstream(file));
            std::string sealed = prefs["secure"]["y"];
            // The replacement always differs from what was there: an 'A' becomes 'B' and any other
            // character becomes 'A'. The length stays the same, so only the content is damaged.
            sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
            prefs["secure"]["y"] = sealed;
            // The temporary stream closes at the end of this statement, so the file is complete
            // before Restart loads it.
            std::ofstream(file) << prefs.dump();
            Restart();
        }
        platform::SecurePlayerPrefs::Save();
        calls->Forget();
        Open();
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(Active(Popup()->loginParent));
        EXPECT_EQ(Popup()->loginPassword->text(), "");
        // A password that does not decipher makes the whole pair be dropped, key included. In the
        // other two rounds the address survives and is prefilled.
        if (damage != Damage::ChangedInTheStore) {
            EXPECT_EQ(Popup()->loginUsername->text(), kEmail);
        } else {
            EXPECT_EQ(RememberedLogin::Email(), "");
            EXPECT_FALSE(platform::SecurePlayerPrefs::HasKey(RememberedLogin::kPasswordKey));
        }
        // Gives a silent login time to go out, so that the count of zero means none was tried.
        Frames(30);
        EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 0u);
        TapBackdrop(Popup()->velinaLoginButton);
        Frames(2);
        EXPECT_EQ(Popup(), nullptr);
    }
    EXPECT_EQ(actions, 0);
}

TEST_F(LoginPopupTest, TheRecoveryMailLandsInTheOutboxAndItsTokenResetsThePassword) {
    // Two accounts, because each of the two recovery panels is tried with an address of its own.
    SignUp(kEmail, kPassword, "Ann");
    SignUp("bob@example.com", kPassword, "Bob");
    Open();
    Tap(Popup()->forgotPasswordButton);
    ASSERT_TRUE(Active(Popup()->phase1Parent));
    EXPECT_FALSE(Active(Popup()->loginParent));
    EXPECT_FALSE(Active(Popup()->phase2Parent));
    Type(Popup()->recoveryPhase1Email, kEmail);
    Tap(Popup()->sendEmailButton);
    // The button is locked until the service answers, so its unlocking is the sign below that the
    // request is done.
    EXPECT_FALSE(Popup()->sendEmailButton->IsInteractable());
    EXPECT_EQ(Popup()->recoveryPhase1Email->text(), "");
    ASSERT_TRUE(StepUntil([&] { return Popup()->sendEmailButton->IsInteractable(); }));
    ASSERT_EQ(OutboxTokens().size(), 1u);
    // The standard popup says the mail is sent; the panel stays.
    platform::GameObject* notice = MenuLogic::Instance()->currentPopupInstance();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(ui_probe::TextOf(Part(*notice, "Title")),
              LocalizationManager::LocalizedString("POPUP_EMAILSENT_TITLE"));
    // The notice is confirmed before going on, so that the next taps reach the login popup.
    Tap(notice->GetComponent<GenericPopup>()->confirmButton);
    Frames(2);
    EXPECT_TRUE(Active(Popup()->phase1Parent));

    Tap(Part(*Popup()->phase1Parent, "HaveCodeButton"));
    ASSERT_TRUE(Active(Popup()->phase2Parent));
    // A wrong token comes first, to show that a refusal gives its error and unlocks the fields for
    // another try.
    Type(Popup()->recoveryPhase2Token, "not-a-token");
    Type(Popup()->recoveryPhase2Password, "secret2");
    Tap(Popup()->changePasswordButton);
    EXPECT_FALSE(Popup()->recoveryPhase2Token->IsInteractable());
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown(Popup()->recoveryPhase2ErrorText).empty(); }));
    EXPECT_EQ(ErrorShown(Popup()->recoveryPhase2ErrorText), Localized(PelkorError::TOKEN_NOT_FOUND));
    EXPECT_TRUE(Popup()->recoveryPhase2Token->IsInteractable());

    // Only the token is cleared and typed anew; the new password is still in its field from the
    // refused attempt.
    Popup()->recoveryPhase2Token->SetText("");
    Type(Popup()->recoveryPhase2Token, OutboxTokens().front());
    Tap(Popup()->changePasswordButton);
    ASSERT_TRUE(StepUntil([&] { return Active(Popup()->loginParent); }));
    EXPECT_FALSE(Active(Popup()->loadingPhase2));
    // Asks the service directly, without the popup, whether the old password still works. It must
    // not, or the reset only looked successful.
    EXPECT_FALSE(inProcess->service()
                     .Call("LoginWithEmailAddress", "", {{"Email", kEmail}, {"Password", kPassword}})
                     .ok);

    // The account panel sends the same mail for another address.
    Tap(Popup()->recoverAccountButton);
    ASSERT_TRUE(Active(Popup()->accountRecoveryParent));
    Type(Popup()->accountRecoveryEmail, "bob@example.com");
    Tap(Popup()->sendEmailAccRecoveryButton);
    ASSERT_TRUE(StepUntil([&] { return Popup()->sendEmailAccRecoveryButton->IsInteractable(); }));
    // The count includes the first mail, so two means that this panel sent exactly one more.
    EXPECT_EQ(OutboxTokens().size(), 2u);
    ASSERT_NE(MenuLogic::Instance()->currentPopupInstance(), nullptr);
    Tap(MenuLogic::Instance()->currentPopupInstance()->GetComponent<GenericPopup>()->confirmButton);
    Frames(2);
    Tap(Popup()->quitAccountRecoveryButton);
    EXPECT_TRUE(Active(Popup()->loginParent));

    Type(Popup()->loginUsername, kEmail);
    Type(Popup()->loginPassword, "secret2");
    Tap(Popup()->loginButton);
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }));
    EXPECT_EQ(RememberedLogin::Password(), "secret2");
    ExpectLogClean({"secret2", OutboxTokens().front()});
}

TEST_F(LoginPopupTest, ASecondInitKeepsTheTypingAndWiresEachPressOnce) {
    SignUp(kEmail, kPassword, "Ann");
    // The reference holds only while the popup lives; once the action has run, the test goes back
    // to Popup().
    LoginPopup& popup = Open();
    Type(popup.loginUsername, kEmail);
    Type(popup.loginPassword, kPassword);
    // A second Init must neither empty the fields nor add to the triggers: wiring twice would
    // leave two entries in each list instead of one.
    popup.Init(false);
    EXPECT_EQ(popup.loginUsername->text(), kEmail);
    EXPECT_EQ(popup.loginPassword->text(), kPassword);
    EXPECT_EQ(popup.trigger->triggers.size(), 1u);
    EXPECT_EQ(popup.triggerMailing->triggers.size(), 1u);
    calls->Forget();
    Tap(popup.loginButton);
    ASSERT_TRUE(StepUntil([&] { return actions > 0; }));
    Frames(5);
    // A button wired twice would send two logins for one tap.
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
    EXPECT_EQ(actions, 1);

    // Without Show there is no action: after its login the popup stays open on its login panel.
    LogOut();
    Open(false, false);
    // Typing an empty text adds nothing and only focuses the field, so the password read next is
    // the prefilled one.
    Type(Popup()->loginPassword, "");
    EXPECT_EQ(Popup()->loginPassword->text(), kPassword);  // from the remembered login
    Tap(Popup()->loginButton);
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    Frames(5);
    // Still 1 from the first half, since this popup was never given an action.
    EXPECT_EQ(actions, 1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Active(Popup()->loginParent));
}

TEST_F(LoginPopupTest, LinksOpenTheirAddressAndLeavingCanReturnToTheMainScreen) {
    Open();
    Tap(Part(*Popup()->loginParent, "SignupButton"));
    for (const auto& label : {Popup()->termsAndConditionsText, Popup()->mailingSignup}) {
        // A point over the label's first link.
        platform::LayoutRebuilder::RebuildAll();
        const platform::Rect box = platform::rect::WorldBounds(label->gameObject());
        std::optional<platform::Vector2> point;
        // Walks the label's box in steps of 4 units, row by row from its largest y downwards, and
        // stops at the first point that lies on a link. A box 100 wide is tried at 25 points in
        // each row.
        for (float y = box.y + box.height; y > box.y && !point; y -= 4)
            for (float x = box.x; x < box.x + box.width && !point; x += 4)
                if (!platform::LinkIdAt(*label, {x, y}).empty()) point = platform::Vector2{x, y};
        ASSERT_TRUE(point);
        platform::Input::SimulateTap(*point);
        Frames(1);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/junction/terms",
                                                "https://example.org/junction/newsletter"}));
    Tap(Popup()->quitSignupButton);
    TapBackdrop(Popup()->velinaLoginButton);
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);

    // Moves off the main screen first, since a return to it could not be noticed otherwise.
    MenuLogic::Instance()->GoTo("More");
    Frames(30);
    ASSERT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "More");
    // The flag passed to Init makes the difference: this quit also leads to the main screen, where
    // the earlier one only closed the popup.
    Open(true);
    Tap(Popup()->quitLoginButton);
    Frames(30);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "MainScreen");
    EXPECT_EQ(actions, 0);
}

TEST_F(LoginPopupTest, ARandomAvatarIsStoredAndSentAndNeverPast24) {
    SignUp(kEmail, kPassword, "Ann");
    // Without Show the popup stays open after its login.
    LoginPopup& popup = Open(false, false);
    Type(popup.loginUsername, kEmail);
    Type(popup.loginPassword, kPassword);
    Tap(popup.loginButton);
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    Frames(10);  // the rest of the login's chain, which reads the stored avatar
    ASSERT_NE(Popup(), nullptr);
    // A fixed seed makes the 400 draws the same in each run, so the check for all values below
    // does not depend on luck.
    platform::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        popup.setRandomAvatar();
        const int avatar = DataManager::GamePlayerPrefs::LastAvatarOnline();
        ASSERT_GE(avatar, 0);
        ASSERT_LE(avatar, 24);
        seen.insert(avatar);
    }
    // With each draw held between 0 and 24, 25 different values mean that the whole range came up,
    // both ends included.
    EXPECT_EQ(seen.size(), 25u);
    Frames(3);
    EXPECT_EQ(calls->Count("UpdateAvatarUrl"), 400u);
    // Each match overwrites the one before, which leaves the last request; it must carry the
    // avatar that is stored now.
    json last;
    for (size_t i = 0; i < calls->sent.size(); ++i)
        if (calls->sent[i] == "UpdateAvatarUrl") last = calls->requests[i];
    EXPECT_EQ(last["ImageUrl"], std::to_string(DataManager::GamePlayerPrefs::LastAvatarOnline()));
}

}  // namespace
}  // namespace social::testing
