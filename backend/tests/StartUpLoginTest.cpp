/*
 * Drives the automatic login at game start, which runs in the first frame after a facade is made.
 * The tests put an e-mail address and password into the secure preferences, create the facade,
 * step frames, and then look at which calls were sent and whether the login phase is marked as
 * finished. Preferences outlive Restart, while the engine, the client's credentials and the
 * finished flag do not.
 */
#include "app/RememberedLogin.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"
#include "platform/PlayerPrefs.h"

namespace backend::testing {
namespace {

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret1";

class StartUpLogin : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        SignUp(kEmail, kPassword, "Ann");
    }
    // A new run of the game on the same data folder.
    void Restart() {
        // The old engine goes before the queue is drained, so callbacks it left behind run here
        // and not in the new run. The credentials and the finished flag are static and have to be
        // reset by hand.
        engine.reset();
        platform::MainThreadQueue::Main().Drain();
        BackendConnection::Client().ForgetAllCredentials();
        LoginState::finishedLogin = false;
        engine = std::make_unique<platform::Engine>();
    }
};

TEST_F(StartUpLogin, WithoutACompletePairNothingIsSentAndTheLoginEndsAtOnce) {
    for (bool emailAlone : {false, true}) {
        SCOPED_TRACE(emailAlone);
        // Set in the second pass only, so the loop covers an empty store first and then half a
        // pair.
        if (emailAlone) platform::SecurePlayerPrefs::SetString(RememberedLogin::kEmailKey, kEmail);
        MakeFacade();
        EXPECT_FALSE(OnlineManager::finishedLogin());
        Frames();
        EXPECT_TRUE(OnlineManager::finishedLogin());
        Frames(3);
        EXPECT_TRUE(calls->sent.empty());
        Restart();
    }
}

TEST_F(StartUpLogin, ARememberedPairSignsInOnTheNextStart) {
    ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
    Restart();
    MakeFacade();
    Frames();
    EXPECT_FALSE(OnlineManager::finishedLogin()) << "ends with the login's answer";
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    EXPECT_TRUE(OnlineManager::finishedLogin());
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
}

TEST_F(StartUpLogin, APasswordThatDoesNotDecipherLogsOutAndForgetsThePair) {
    ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
    // Replaces just the stored password, so the pair still looks complete and the start gets as
    // far as deciphering it.
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, "not Base64!");
    MakeFacade();
    Frames();
    EXPECT_TRUE(OnlineManager::finishedLogin());
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_EQ(RememberedLogin::Password(), "");
    Frames(3);
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 0u);
    // The logout ran: nobody was signed in, so there was no push registration to overwrite.
    EXPECT_TRUE(Logged("PlayFab - Could not unregister push.\nReason: \"Player not authenticated.\""));
}

TEST_F(StartUpLogin, AClientStillSignedInIsNotSignedInAgain) {
    ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
    OnlineManager* first = MakeFacade();
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    platform::Object::DestroyImmediate(&first->gameObject());
    // The client keeps its session when the facade is destroyed. Clearing the flag makes sure that
    // the check below sees the second facade finish the login phase, without a second login call.
    LoginState::finishedLogin = false;
    MakeFacade();
    Frames(3);
    EXPECT_TRUE(OnlineManager::finishedLogin());
    EXPECT_EQ(calls->Count("LoginWithEmailAddress"), 1u);
}

}  // namespace
}  // namespace backend::testing
