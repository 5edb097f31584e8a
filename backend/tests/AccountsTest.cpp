/*
 * Drives the facade's account calls, from sign-up and password recovery to deletion and logout,
 * against an in-process service and checks answers, requests, remembered credentials and log
 * lines. Answers come through a callback in a later frame, so a test makes a call, steps some
 * frames and then looks at the result. Failures are arranged beforehand by queuing replies or
 * error codes under the name of the backend call they should meet.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RememberedLogin.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {
namespace {

using Auth = OnlineManager::Authentication;

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret1";

class AccountsTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        facade = MakeFacade();
        Frames();
        // Drops whatever was sent while the facade started, so that counts and emptiness checks
        // see the test's own requests.
        calls->Forget();
    }

    // Checks the calling contract along with the result: no answer inside the call, exactly one
    // after two frames and, when the call also returned an error at once, the same kind in both.
    PelkorResult SignUpThroughTheFacade(const std::string& name, const std::string& password,
                                        const std::string& email) {
        Answered answered;
        PelkorResult returned = Auth::RegisterPlayer(name, password, email, answered.Callback());
        EXPECT_EQ(answered.count, 0) << "answered inside the call";
        Frames(2);
        EXPECT_EQ(answered.count, 1);
        if (returned && answered.result) {
            EXPECT_EQ(returned->type, answered.result->type);
        }
        return answered.result;
    }

    // Leaves both a session and a remembered pair behind. The pair is stored by the test itself,
    // which gives later checks something to find cleared or kept.
    void LogIn() {
        Answered answered;
        Auth::Login(kEmail, kPassword, answered.Callback());
        Frames(4);
        ASSERT_TRUE(answered.Succeeded());
        ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
    }

    // Reduces a result to its kind for comparison; std::nullopt stands for success.
    static std::optional<PelkorError> Kind(const PelkorResult& result) {
        return result ? std::optional<PelkorError>(result->type) : std::nullopt;
    }

    OnlineManager* facade = nullptr;
};

// The name is judged first, then the password, then the email; the rows fill in one field after
// another to reach the next check. The limits show at the edges: a name of 2 letters is too short,
// 3 pass and 16 are too many, while a password fails at 5 and passes at 6.
TEST_F(AccountsTest, SignUpChecksItsFieldsInOrderBeforeSendingAnything) {
    struct Case {
        const char* name;
        const char* password;
        const char* email;
        PelkorError kind;
    } cases[] = {
        {"", "", "", PelkorError::LOGIN_MISSING_FIELD_USERNAME},
        {"ab", "", "", PelkorError::FIELDTOOSHORT},
        {"sixteen-letters!", "", "", PelkorError::FIELDTOOLONG},
        {"Ann", "", "", PelkorError::LOGIN_MISSING_FIELD_PASSWORD},
        {"Ann", "12345", "", PelkorError::FIELDTOOSHORT},
        {"Ann", "123456", "", PelkorError::LOGIN_MISSING_FIELD_EMAIL},
        {"Ann", "123456", "ann.example.com", PelkorError::LOGIN_EMAIL_BAD_FORMAT},
        {"Ann", "123456", "ann@example", PelkorError::LOGIN_EMAIL_BAD_FORMAT},
        {"Ann", "123456", "an n@example.com", PelkorError::LOGIN_EMAIL_BAD_FORMAT},
        {"Zoë", "pässwö", "", PelkorError::LOGIN_MISSING_FIELD_EMAIL},  // letters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.email);
        EXPECT_EQ(Kind(SignUpThroughTheFacade(c.name, c.password, c.email)), c.kind);
    }
    // Looked at after all the rows, so a request from any one of them fails it.
    EXPECT_TRUE(calls->sent.empty());
}

TEST_F(AccountsTest, SignUpMakesTheAccountWithoutLoggingInAndNamesWhatIsTaken) {
    EXPECT_EQ(Kind(SignUpThroughTheFacade("Ann", kPassword, kEmail)), std::nullopt);
    // The account exists on the service, as the ticket below proves, while the client still has no
    // player.
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(calls->requests.back()["DisplayName"], "Ann");
    EXPECT_EQ(calls->requests.back()["RequireBothUsernameAndEmail"], false);
    EXPECT_EQ(calls->requests.back()["TitleId"], "JUNCTION");
    // Reads the name back with a ticket of its own, which shows that the service stored it and not
    // merely that the request carried it.
    const std::string ticket = Ticket(kEmail, kPassword);
    EXPECT_EQ(Serve("GetAccountInfo", json::object(), ticket)["AccountInfo"]["TitleInfo"]["DisplayName"],
              "Ann");

    EXPECT_EQ(Kind(SignUpThroughTheFacade("Bob", kPassword, "ANN@example.com")), PelkorError::EMAIL_TAKEN);
    EXPECT_EQ(Kind(SignUpThroughTheFacade("ann", kPassword, "bob@example.com")), PelkorError::TAKEN);
    EXPECT_EQ(Kind(SignUpThroughTheFacade("Bo@b", kPassword, "bob@example.com")), PelkorError::GENERIC);
    // The queue is used up in order, one code per attempt: 1300 gives TIMEOUT, 1199 GS_THROTTLE
    // and 1046 EMAIL_TAKEN, the last although no account holds this address.
    calls->failNext["RegisterPlayFabUser"] = {Failure(1300), Failure(1199), Failure(1046)};
    EXPECT_EQ(Kind(SignUpThroughTheFacade("Bob", kPassword, "bob@example.com")), PelkorError::TIMEOUT);
    EXPECT_EQ(Kind(SignUpThroughTheFacade("Bob", kPassword, "bob@example.com")), PelkorError::GS_THROTTLE);
    EXPECT_EQ(Kind(SignUpThroughTheFacade("Bob", kPassword, "bob@example.com")), PelkorError::EMAIL_TAKEN);
}

// The answer does not tell a caller whether an address has an account, since the known, the
// unknown and the empty one all succeed. The difference shows elsewhere: two requests leave the
// client and one mail is written.
TEST_F(AccountsTest, RecoveryAnswersOnceWithoutAnErrorAndMailsOnlyAKnownAddress) {
    SignUp(kEmail, kPassword, "Ann");
    for (const std::string& email : {std::string(kEmail), std::string("nobody@example.com"), std::string()}) {
        SCOPED_TRACE(email);
        Answered answered;
        Auth::RecoverPassword(email, answered.Callback());
        EXPECT_EQ(answered.count, 0);
        Frames(3);
        EXPECT_TRUE(answered.Succeeded());
    }
    EXPECT_EQ(calls->Count("SendAccountRecoveryEmail"), 2u);  // none for the empty address
    int mails = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(serviceDir.path()) / "outbox")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(json::parse(text.str())["to"], kEmail);
        ++mails;
    }
    EXPECT_EQ(mails, 1);
}

TEST_F(AccountsTest, DeletionRemovesOnlyTheOwnAccountAndClearsTheSessionAndThePair) {
    const std::string id = SignUp(kEmail, kPassword, "Ann");
    LogIn();
    Answered answered;
    EXPECT_EQ(Auth::DeleteAccount(answered.Callback()), std::nullopt);
    // Checked before any frame has run: the request leaves inside the call, and only its answer
    // waits.
    EXPECT_EQ(calls->requests.back()["FunctionName"], "DeleteMasterAccount");
    EXPECT_EQ(calls->requests.back()["FunctionParameter"], (json{{"playfabid", id}}));
    Frames(2);
    EXPECT_TRUE(answered.Succeeded());
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(RememberedLogin::Email(), "");
    EXPECT_EQ(RememberedLogin::Password(), "");
    EXPECT_TRUE(Logged("Account - Deletion complete successfully!"));
    // Asks the service itself, past the facade, whether the pair still opens an account.
    EXPECT_FALSE(inProcess->service()
                     .Call("LoginWithEmailAddress", "", {{"Email", kEmail}, {"Password", kPassword}})
                     .ok);
}

TEST_F(AccountsTest, AFailedDeletionKeepsTheSessionAndThePair) {
    SignUp(kEmail, kPassword, "Ann");
    LogIn();
    // A row sets either a reply or a failure code. The server function's own result is JSON text
    // inside "responseContent": an "error" in it is quoted in the log, while unreadable text and a
    // non-string such as 5 share the plain message.
    struct Case {
        std::optional<json> reply;
        std::optional<int> failure;
        PelkorError kind;
        const char* logged;
    } cases[] = {
        {json{{"FunctionName", "DeleteMasterAccount"}, {"Error", {{"code", 1089}}}}, std::nullopt,
         PelkorError::GENERIC, "Account - Something went wrong!"},
        {json{{"FunctionResult", {{"responseContent", R"({"error":"locked"})"}}}}, std::nullopt,
         PelkorError::GENERIC, "Account - Deletion could not be completed! (locked)"},
        {json{{"FunctionResult", {{"responseContent", "not json"}}}}, std::nullopt, PelkorError::GENERIC,
         "Account - Deletion could not be completed!"},
        {json{{"FunctionResult", {{"responseContent", 5}}}}, std::nullopt, PelkorError::GENERIC,
         "Account - Deletion could not be completed!"},
        {std::nullopt, 1300, PelkorError::TIMEOUT,
         "Account - Deletion could not be completed! Try again later."},
        {std::nullopt, 1089, PelkorError::GENERIC,
         "Account - Deletion could not be completed! Try again later."},
    };
    // One login serves all the rows: a failed deletion keeps the session, so each round starts
    // signed in like the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        if (c.reply) calls->replyNext["ExecuteCloudScript"].push_back(*c.reply);
        if (c.failure) calls->failNext["ExecuteCloudScript"].push_back(Failure(*c.failure));
        // Some rows expect the same line, so one left over from the round before could satisfy the
        // check.
        log.clear();
        Answered answered;
        Auth::DeleteAccount(answered.Callback());
        Frames(2);
        EXPECT_TRUE(answered.Failed(c.kind));
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
        EXPECT_EQ(RememberedLogin::Email(), kEmail);
    }
    // An empty "error" is success.
    calls->replyNext["ExecuteCloudScript"].push_back(
        json{{"FunctionResult", {{"responseContent", R"({"error":""})"}}}});
    Answered answered;
    Auth::DeleteAccount(answered.Callback());
    Frames(2);
    EXPECT_TRUE(answered.Succeeded());
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
}

TEST_F(AccountsTest, LogoutRegistersTheTokenZeroAndForgetsTheCredentialsButKeepsTheSession) {
    SignUp(kEmail, kPassword, "Ann");
    LogIn();
    // This and the next two lines set the opposite of what logout has to leave behind, so the
    // checks below cannot pass on untouched values.
    LoginState::finishedLogin = false;
    OnlineManager::AutoAuthenticatedPlayerId("legacy");
    facade->ses = std::make_unique<OnlineManager::Session>();
    Answered answered;
    facade->StartCoroutine(Auth::Logout(answered.Callback()));
    EXPECT_EQ(answered.count, 0);
    Frames(2);
    EXPECT_TRUE(answered.Succeeded());
    EXPECT_FALSE(BackendConnection::Client().IsClientLoggedIn());
    EXPECT_TRUE(OnlineManager::finishedLogin());
    EXPECT_EQ(OnlineManager::AutoAuthenticatedPlayerId(), std::nullopt);
    EXPECT_EQ(facade->ses, nullptr);
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());  // the profile screen drops it itself
    EXPECT_EQ(RememberedLogin::Email(), kEmail);
    // Exactly one registration goes out, and it is the last request recorded.
    ASSERT_EQ(calls->Count("AndroidDevicePushNotificationRegistration"), 1u);
    EXPECT_EQ(calls->requests.back(), (json{{"DeviceToken", "0"}}));
    EXPECT_TRUE(Logged("PlayFab - Push unregistred."));
}

TEST_F(AccountsTest, LogsOfSignUpLoginRecoveryAndDeletionHoldNoSecret) {
    // Mixes successes with failures, down to a login to the account just deleted. The callbacks
    // are null because only the log matters here.
    SignUpThroughTheFacade("Ann", kPassword, kEmail);
    LogIn();
    Auth::RecoverPassword(kEmail, nullptr);
    Auth::RecoverPassword("nobody@example.com", nullptr);
    Frames(2);
    Auth::DeleteAccount(nullptr);
    Frames(2);
    Auth::Login(kEmail, "wrong-one", nullptr);
    Frames(2);

    const std::string all = AllLog();
    // With no ticket recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(calls->tickets.empty());
    for (const std::string& ticket : calls->tickets) EXPECT_EQ(all.find(ticket), std::string::npos);
    for (const char* secret : {kPassword, "wrong-one", kEmail, "nobody@example.com"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    // An address may appear only masked, as its first letter and its domain.
    EXPECT_TRUE(Logged("username : a***@example.com"));
    EXPECT_TRUE(Logged("Email : a***@example.com"));
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(serviceDir.path()) / "outbox")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        // The recovery token is known only from the mail, so it is read back from the outbox and
        // searched for in the log.
        EXPECT_EQ(all.find(json::parse(text.str())["token"].get<std::string>()), std::string::npos);
    }
}

}  // namespace
}  // namespace backend::testing
