/*
 * Logs accounts in through OnlineManager::Authentication and checks what the answers leave behind
 * in the session, in LoginState, in the remembered pair and in the player data on the service.
 * SetUp signs up one account, takes a ticket for direct service calls and starts the facade. The
 * tests then steer the login chain by the data they store beforehand, by queued failures and
 * replies, or by holding calls back and releasing them in a chosen order. Answers come in later
 * frames, so frames must run before a result is read. Much of this state is static, so the loops
 * set it again before each login.
 */
#include "app/DataManager.h"
#include "app/RememberedLogin.h"
#include "backend/CallRunner.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {
namespace {

using Auth = OnlineManager::Authentication;

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret1";

class LoginTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        playerId = SignUp(kEmail, kPassword, "Ann");
        // The test's own ticket lets Serve and Stored reach the service directly, whatever the
        // facade's session is doing.
        ticket = Ticket(kEmail, kPassword);
        facade = MakeFacade();
        Frames();  // the start-up login finds no remembered pair
        // Counts in the tests start from here, without the traffic of the set-up.
        calls->Forget();
    }

    // Logs in and runs the frames until every answer of the chain has come.
    Answered LogIn(const std::string& email = kEmail, const std::string& password = kPassword) {
        Answered answered;
        Auth::Login(email, password, answered.Callback());
        EXPECT_EQ(answered.count, 0) << "answered inside the call";
        // The chain makes several calls one after another, so a single frame would return before
        // the later answers are in.
        Frames(4);
        return answered;
    }

    std::string Stored(const std::string& key) {
        json data = UserData(ticket);
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "<none>";
    }

    std::string playerId;
    std::string ticket;
    OnlineManager* facade = nullptr;
};

// A new account has none of the three keys, so the session gets the defaults (0, no trophies,
// three times -1) and the same defaults are written to the service. The second login finds them
// there and must not write again.
TEST_F(LoginTest, FirstLoginOfANewAccountOpensTheSessionAndWritesThePlayerDataDefaults) {
    Answered answered = LogIn();
    EXPECT_TRUE(answered.Succeeded());
    EXPECT_TRUE(OnlineManager::finishedLogin());
    ASSERT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), playerId);
    EXPECT_EQ(LoginState::PlayerId(), playerId);
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), "Ann");
    EXPECT_EQ(OnlineManager::AuthenticatedUserName(), "Ann");
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), "0");
    // Despite its name, authToken is compared here with the player's id and entity type, not with
    // a token string.
    EXPECT_EQ(facade->playFabSes->authToken, (json{{"Id", playerId}, {"Type", "title_player_account"}}));

    // Each value is stored as a string, the trophies as JSON text inside it, so the comparison
    // covers the key order and the absence of spaces too.
    EXPECT_EQ(Stored("exp"), "0");
    EXPECT_EQ(Stored("playerTrophies"), R"({"playerTrophies":[]})");
    EXPECT_EQ(Stored("selectedTrophies"), R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})");
    EXPECT_EQ(UserData(ticket)["exp"]["Permission"], "Public");
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), 0);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabSelectedTrophies(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_TRUE(OnlineManager::AuthenticatedPlayFabAllTrophies().empty());
    EXPECT_TRUE(Logged("Successful login!"));
    EXPECT_TRUE(Logged("SUCESS SEND DATA"));
    // No push token exists yet, so the registration is only logged.
    EXPECT_TRUE(
        Logged("PlayFab - Could not register push.\nReason: \"Null token or player not authenticated.\""));
    EXPECT_EQ(calls->Count("AndroidDevicePushNotificationRegistration"), 0u);

    // Once the keys exist, a login reads them and writes nothing.
    calls->Forget();
    EXPECT_TRUE(LogIn().Succeeded());
    EXPECT_EQ(calls->Count("UpdateUserData"), 0u);
}

// Each case starts from its own stored keys. In the first only "exp" is there: the session takes
// 42, both trophy keys are missing, and one single write adds them without touching "42". In the
// third "exp" is missing: trophy 9 is kept while "exp" is written as "0".
TEST_F(LoginTest, StoredPlayerDataFillsTheSessionAndOnlyMissingKeysCauseAWrite) {
    struct Case {
        json data;
        int32_t exp;
        std::vector<int32_t> owned;
        std::vector<int32_t> shown;
        bool writes;
        const char* storedExp;
    } cases[] = {
        {{{"exp", "42"}}, 42, {}, {-1, -1, -1}, true, "42"},
        {{{"exp", "7"},
          {"playerTrophies", R"({"playerTrophies":[3,5]})"},
          {"selectedTrophies", R"({"trophie1":3,"trophie2":-1,"trophie3":5})"}},
         7,
         {3, 5},
         {3, -1, 5},
         false,
         "7"},
        {{{"playerTrophies", R"({"playerTrophies":[9]})"}}, 0, {9}, {-1, -1, -1}, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // Removing all three keys first keeps the cases apart; otherwise the third would still
        // find "exp" 7 from the second and expect a default in vain.
        Serve("UpdateUserData",
              {{"KeysToRemove", {"exp", "playerTrophies", "selectedTrophies"}}, {"Permission", "Public"}},
              ticket);
        Serve("UpdateUserData", {{"Data", c.data}, {"Permission", "Public"}}, ticket);
        calls->Forget();
        ASSERT_TRUE(LogIn().Succeeded());
        EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), c.exp);
        EXPECT_EQ(OnlineManager::AuthenticatedPlayFabAllTrophies(), c.owned);
        EXPECT_EQ(OnlineManager::AuthenticatedPlayFabSelectedTrophies(), c.shown);
        EXPECT_EQ(calls->Count("UpdateUserData"), c.writes ? 1u : 0u);
        EXPECT_EQ(Stored("exp"), c.storedExp);
        if (c.writes) {
            // Both cases that write lack this key, so its default must have been stored.
            EXPECT_EQ(Stored("selectedTrophies"), R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})");
        }
    }
}

// The session keeps the avatar code as text, while the preference needs a number: "12" gives 12,
// but "abc" stays "abc" in the session and gives index 0. A missing or empty code becomes "0" in
// both places.
TEST_F(LoginTest, AvatarCodeGoesToTheSessionAndTheStoredAvatarIndex) {
    struct Case {
        std::optional<std::string> stored;
        std::string code;
        int32_t index;
    } cases[] = {{"12", "12", 12}, {"abc", "abc", 0}, {std::nullopt, "0", 0}, {"", "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        // A null value removes the key on the service, which also clears what the case before
        // stored.
        json data = c.stored ? json{{"AvatarID", *c.stored}} : json{{"AvatarID", nullptr}};
        if (c.stored == "abc") {
            // The service refuses to store such a value now; one kept from before arrives as its answer.
            calls->replyNext["GetUserPublisherData"].push_back(
                {{"Data", {{"AvatarID", {{"Value", "abc"}}}}}});
        } else {
            Serve("UpdateUserPublisherData", {{"Data", data}, {"Permission", "Public"}}, ticket);
        }
        // No case expects 99, so a login that left the preference alone would fail the check
        // below.
        DataManager::GamePlayerPrefs::LastAvatarOnline(99);
        log.clear();
        ASSERT_TRUE(LogIn().Succeeded());
        EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), c.code);
        EXPECT_EQ(DataManager::GamePlayerPrefs::LastAvatarOnline(), c.index);
        // Only a code that is present but empty is logged; a missing one falls back to "0"
        // silently.
        EXPECT_EQ(Logged("AVATAR - COULD NOT FETCH AVATAR"), c.stored && c.stored->empty());
    }
}

// Three accounts without a display name go through the three outcomes: Bob has only a user name,
// Cid has a name in the publisher data, and Dee has neither.
TEST_F(LoginTest, AnEmptyDisplayNameIsRepairedFromPublisherDataElseTheUserName) {
    Serve("RegisterPlayFabUser",
          {{"Email", "bob@example.com"}, {"Password", kPassword}, {"Username", "bobby"}});
    EXPECT_TRUE(LogIn("bob@example.com").Succeeded());
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), "bobby");
    const std::string bobTicket = Ticket("bob@example.com", kPassword);
    // The repair also reaches the service: the account itself carries the name now, not just the
    // session.
    EXPECT_EQ(Serve("GetAccountInfo", json::object(), bobTicket)["AccountInfo"]["TitleInfo"]["DisplayName"],
              "bobby");

    SignUp("cid@example.com", kPassword, "");
    const std::string cidTicket = Ticket("cid@example.com", kPassword);
    Serve("UpdateUserPublisherData", {{"Data", {{"DisplayName", "Cidney"}}}, {"Permission", "Public"}},
          cidTicket);
    EXPECT_TRUE(LogIn("cid@example.com").Succeeded());
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), "Cidney");

    // Nothing to repair it with: the chain stops and no session is made.
    OnlineManager::LogoutPlayFabSes();
    SignUp("dee@example.com", kPassword, "");
    EXPECT_TRUE(LogIn("dee@example.com").Failed(PelkorError::INVALID));
    // This relies on the logout before Dee's login; without it, Cid's session could still count as
    // the authenticated player.
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
}

// A refusal shows that the pair is wrong, so it is erased. A timeout or a throttle says nothing
// about the pair, so it stays for another try.
TEST_F(LoginTest, OnlyARefusedLoginForgetsTheRememberedPair) {
    struct Case {
        std::string password;
        std::optional<int> forced;
        int throttles;  // exponentialTimer before the call
        PelkorError kind;
        bool forgets;
    } cases[] = {
        {"wrong-one", std::nullopt, 0, PelkorError::LOGIN_MISSING_FIELD_PASSWORD, true},
        {kPassword, 1001, 0, PelkorError::LOGIN_MISSING_FIELD_PASSWORD, true},
        {kPassword, 1300, 0, PelkorError::TIMEOUT, false},
        {kPassword, 1500, 0, PelkorError::TIMEOUT, false},
        {kPassword, 1199, 3, PelkorError::GS_THROTTLE, false},
        {kPassword, 1199, 4, PelkorError::TOO_MANY_TRIES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.forced.value_or(0)) + " " + std::string(ZEV::Rules::EnumName(c.kind)));
        // Stored anew for each case, because a refusal in an earlier one has erased it.
        ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
        if (c.forced) calls->failNext["LoginWithEmailAddress"].push_back(Failure(*c.forced));
        // These three start at values that show a change: finishedLogin must turn true even though
        // the login fails, while the counter and the resending flag may change only when the tries
        // run out.
        OnlineManager::exponentialTimer = c.throttles;
        OnlineManager::resending = true;
        LoginState::finishedLogin = false;
        EXPECT_TRUE(LogIn(kEmail, c.password).Failed(c.kind));
        EXPECT_TRUE(OnlineManager::finishedLogin());
        EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
        EXPECT_EQ(RememberedLogin::Email(), c.forgets ? "" : kEmail);
        EXPECT_EQ(RememberedLogin::Password(), c.forgets ? "" : kPassword);
        // With 3 throttles counted, error 1199 is still GS_THROTTLE and the counter stays 3. With
        // 4 it becomes TOO_MANY_TRIES, which puts the counter back to 0 and ends the resending.
        const bool reset = c.kind == PelkorError::TOO_MANY_TRIES;
        EXPECT_EQ(OnlineManager::exponentialTimer, reset ? 0 : c.throttles);
        EXPECT_EQ(OnlineManager::resending, !reset);
    }
}

TEST_F(LoginTest, MissingFieldsAnswerOnTheNextDrainWithoutARequest) {
    Answered noName = LogIn("", kPassword);
    Answered noPassword = LogIn(kEmail, "");
    // The email is what counts as the user name here, so an empty one is reported as the missing
    // user name.
    EXPECT_TRUE(noName.Failed(PelkorError::LOGIN_MISSING_FIELD_USERNAME));
    EXPECT_TRUE(noPassword.Failed(PelkorError::LOGIN_MISSING_FIELD_PASSWORD));
    EXPECT_TRUE(calls->sent.empty());
}

// The avatar is read after the session exists, so its failure does not turn the login into a
// failure. The kind of error still decides about the remembered pair: 1089 erases it, 1300 does
// not.
TEST_F(LoginTest, AFailedAvatarReadKeepsTheSessionAndOnlyARefusalForgetsThePair) {
    for (int code : {1089, 1300}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(RememberedLogin::Store(kEmail, kPassword));
        calls->failNext["GetUserPublisherData"].push_back(Failure(code));
        EXPECT_TRUE(LogIn().Succeeded());
        EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
        // A failed read leaves no code at all, unlike a missing avatar, which gives "0".
        EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), std::nullopt);
        EXPECT_TRUE(Logged("FAIL CHANGE AVATAR"));
        EXPECT_EQ(RememberedLogin::Email(), code == 1089 ? "" : kEmail);
    }
}

TEST_F(LoginTest, PlayerDataArrivingAfterTheSessionWentChangesNoLaterSession) {
    // The login succeeds with this read still open, so its answer does not wait for the player
    // data.
    calls->hold = [](const std::string& operation, const json&) { return operation == "GetUserData"; };
    EXPECT_TRUE(LogIn().Succeeded());
    OnlineManager::LogoutPlayFabSes();
    EXPECT_EQ(LoginState::PlayerId(), std::nullopt);
    ASSERT_EQ(calls->held.size(), 1u);
    // Lifted before the second login so that its own read gets through; the call already held
    // stays held.
    calls->hold = nullptr;
    // 5 differs from the default 0, so the late answer would show if it were applied to the second
    // session.
    Serve("UpdateUserData", {{"Data", {{"exp", "5"}}}, {"Permission", "Public"}}, ticket);
    EXPECT_TRUE(LogIn().Succeeded());  // the second session reads "exp" 5
    calls->Release({0});               // the first session's answer, with "exp" missing, comes last
    Frames(3);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), 5);
}

TEST_F(LoginTest, ARefusalOfACallSentBeforeTheNextLoginKeepsThatLogin) {
    const std::string bobId = SignUp("bob@example.com", kPassword, "Bob");
    EXPECT_TRUE(LogIn().Succeeded());
    // The rest of the test needs a warm-up in progress, whose queries outlive the session that
    // started it.
    ASSERT_EQ(calls->Count("GetLeaderboard"), 1u) << "the warm-up has started";
    Answered loggedOut;
    facade->StartCoroutine(Auth::Logout(loggedOut.Callback()));
    ASSERT_TRUE(StepUntil([&] { return loggedOut.count == 1; }));
    OnlineManager::LogoutPlayFabSes();

    // Bob's login is on its way when the warm-up's next query goes out, still without a session; the
    // service refuses that query, and its refusal comes after Bob's session.
    calls->hold = [](const std::string& operation, const json&) {
        return operation == "LoginWithEmailAddress" || operation == "GetLeaderboard";
    };
    Answered bob;
    Auth::Login("bob@example.com", kPassword, bob.Callback());
    engine->Step(1.0);
    Frames(2);
    // One login and one leaderboard query must be waiting. They are released in that order, so the
    // refusal arrives when Bob's session already exists.
    ASSERT_EQ(calls->held.size(), 2u);
    calls->hold = nullptr;
    calls->Release({0, 1});
    Frames(4);
    ASSERT_TRUE(bob.Succeeded());
    // Lets the warm-up run to its end, for at most 12 seconds, so that its remaining answers also
    // fall into Bob's session before the checks.
    for (int second = 0; second < 12 && !Verdax::LeaderboardManager::init(); ++second) {
        engine->Step(1.0);
        Frames(2);
    }
    ASSERT_TRUE(Verdax::LeaderboardManager::init());
    Frames(4);

    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), bobId);
    EXPECT_EQ(LoginState::PlayerId(), bobId);
    EXPECT_TRUE(BackendConnection::Client().IsClientLoggedIn());
    bool read = false;
    // Having an id is not enough: a real call shows that the refusal has not taken the login away
    // from the client.
    CallRunner::Call(
        "GetUserData", json::object(), [&](const json&) { read = true; }, nullptr);
    Frames(2);
    EXPECT_TRUE(read) << "Bob's calls still go through";
}

}  // namespace
}  // namespace backend::testing
