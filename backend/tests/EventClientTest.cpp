/*
 * Tests the event side of the online client in two layers. The first feeds error objects straight
 * to checkErrors and looks at the kind it picks and at the static back-off state it keeps or
 * resets. The second runs the facade on an embedded service: players are created on the service,
 * one logs in through the client, and events then travel to the service and back while the test
 * steps frames. Tickets held by the test let it act for a player who is not logged in, or read
 * what the service stored. The last tests cover the messages the service sends back and the
 * handlers they reach.
 */
#include <filesystem>
#include <fstream>
#include <regex>

#include "backend/ChallengeMessageListener.h"
#include "backend/GenericFriendsServices.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/events/EventMessageSource.h"
#include "backend/events/LogEventRequest.h"
#include "backend/events/OnlineManagerFriendsServices.h"
#include "backend/events/OnlineManagerGameplayServices.h"
#include "backend/tests/FacadeHarness.h"
#include "server/SqliteStore.h"

namespace backend::testing {
namespace {

using Auth = OnlineManager::Authentication;
using Friends = OnlineManager::FriendsServices;
using E = PelkorError;

// Comparing kinds leaves the rest of the result out of the checks; std::nullopt means that no
// error was recognised.
std::optional<PelkorError> Kind(const PelkorResult& result) {
    return result ? std::optional<PelkorError>(result->type) : std::nullopt;
}

// The back-off counter and the resend flag are static and outlive a test, so each test here starts
// them from zero. The echo to stderr is switched off for its duration and restored afterwards.
class CheckErrors : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Debug::SetEchoToStderr(false);
        OnlineManager::exponentialTimer = 0;
        OnlineManager::resending = false;
    }
    void TearDown() override { platform::Debug::SetEchoToStderr(true); }
};

// The table fixes the order of the checks as well as the mapping. An unknown "action_result" ends
// the search with no error even when "ERROR" follows, whereas "complete" lets it go on to
// OWN_REQUEST. An unknown "ERROR" value gives UNKNOWN_INTERNAL and hides a "USERNAME" that would
// have matched alone. For "deviceOS" and the joined leaderboard key, the presence of the key
// decides, whatever its value.
TEST_F(CheckErrors, EveryRowAndItsEdges) {
    const std::string throttle = "RUNTIME_API_REQUESTS_LIVE_SECOND";
    struct Case {
        json errors;
        std::optional<PelkorError> kind;
    };
    const std::vector<Case> cases = {
        {{{"action_result", "TOKEN_NOT_FOUND"}}, E::TOKEN_NOT_FOUND},
        {{{"action_result", "MISSING_TOKEN_OR_NEW_PASSWORD"}}, E::MISSING_TOKEN_OR_NEW_PASSWORD},
        {{{"action_result", "INVALID_ACTION"}}, E::INVALID_ACTION},
        {{{"action_result", "SAVE_ERROR"}}, E::SAVE_ERROR},
        {{{"action_result", "SOMETHING"}, {"ERROR", "OWN_REQUEST"}}, std::nullopt},
        {{{"action_result", "complete"}, {"ERROR", "OWN_REQUEST"}}, E::OWN_REQUEST},
        {{{"ERROR", "OWN_REQUEST"}, {"DETAILS", "NO_ENTRY"}}, std::nullopt},
        {{{"error", "timeout"}}, E::TIMEOUT},
        {{{"error", "other"}}, std::nullopt},
        {{{"JOIN", "NOT_FRIEND"}}, E::NOT_FRIEND},
        {{{"[attribute short code]", "REQUIRED"}}, E::REQUIRED},
        {{{"deviceOS", "anything"}}, E::DEVICEOS},
        {{{"deviceOS", 3}}, E::DEVICEOS},
        {{{"leaderboardShortCode|challengeInstanceId", "ONLY_ONE"}}, E::ONLY_ONE},
        {{{"leaderboardShortCode|challengeInstanceId", "REQUIRED"}}, E::ONLY_ONE},
        {{{"leaderboardShortCode", "INVALID"}}, E::INVALID},
        {{{"challengeInstanceId", "NO_LEADERBOARD"}}, E::NO_LEADERBOARD},
        {{{"challengeInstanceId", "INVALID"}}, E::INVALID},
        {{{"challengeInstanceVersion", "INVALID"}}, E::INVALID},
        {{{"currentUser", "NOTSOCIAL"}}, E::NOTSOCIAL},
        {{{"currentUser", "OTHER"}, {"ERROR", "OWN_REQUEST"}}, std::nullopt},
        // The first keys decide before the throttle text does.
        {{{"error", "timeout"}, {"x", throttle}}, E::TIMEOUT},
        {{{"ERROR", "OWN_REQUEST"}}, E::OWN_REQUEST},
        {{{"ERROR", "EMAIL_TAKEN"}}, E::EMAIL_TAKEN},
        {{{"ERROR", "DUPLICATE_REQUEST"}}, E::DUPLICATE_REQUEST},
        {{{"ERROR", "PLAYER_NOT_FOUND"}}, E::PLAYER_NOT_FOUND},
        {{{"ERROR", "MALFORMED_EMAIL"}}, E::MALFORMED_EMAIL},
        {{{"ERROR", "INVALID_AUTHENTICATION_ACTION"}}, E::INVALID_AUTHENTICATION_ACTION},
        {{{"ERROR", "NOT_A_KIND"}}, E::UNKNOWN_INTERNAL},
        {{{"ERROR", "NOT_A_KIND"}, {"USERNAME", "TAKEN"}}, E::UNKNOWN_INTERNAL},
        {{{"DETAILS", "UNRECOGNISED"}}, E::UNRECOGNISED},
        {{{"DETAILS", "LOCKED"}}, E::LOCKED},
        {{{"DETAILS", "OTHER"}}, std::nullopt},
        {{{"accessToken", "ACCOUNT_ALREADY_LINKED"}}, E::ACCOUNT_ALREADY_LINKED},
        {{{"sessionTicket", "x"}, {"accessToken", "NOTAUTHENTICATED"}}, E::NOTAUTHENTICATED},
        {{{"accessToken", "REQUIRED"}}, E::REQUIRED},
        {{{"sessionTicket", "REQUIRED"}}, std::nullopt},
        {{{"code", "NOTAUTHENTICATED"}}, E::NOTAUTHENTICATED},
        {{{"authentication", "COPPA restricted"}}, E::COPPA_RESTRICTED},
        {{{"FACEBOOK", "NOT_CONFIGURED"}}, E::NOT_CONFIGURED},
        {{{"errorOnSwitch", "ACCOUNT_SWITCH"}}, E::ACCOUNT_SWITCH},
        {{{"USERNAME", "TAKEN"}}, E::TAKEN},
        {{{"USERNAME", "FREE"}}, std::nullopt},
        {{{"unknown", "value"}}, std::nullopt},
        {json::object(), std::nullopt},
    };
    for (const auto& c : cases) {
        // Both start away from their reset values, so that a reset and an untouched state can be
        // told apart after the call.
        OnlineManager::exponentialTimer = 2;
        OnlineManager::resending = true;
        auto kind = Kind(OnlineManager::checkErrors(c.errors));
        EXPECT_EQ(kind, c.kind) << c.errors.dump();
        // A matched kind leaves the back-off alone; answering none resets it.
        EXPECT_EQ(OnlineManager::exponentialTimer, c.kind ? 2 : 0) << c.errors.dump();
        EXPECT_EQ(OnlineManager::resending, c.kind.has_value()) << c.errors.dump();
    }
}

// The counter stands at 0, 1, 2 and 3 for the first four answers, which may be resent; at 4 the
// fifth becomes TOO_MANY_TRIES. Giving up resets the state, which is why the second text can run
// through the same five steps without any preparation.
TEST_F(CheckErrors, FiveThrottledAnswersInARow) {
    for (const char* text : {"RUNTIME_API_REQUESTS_LIVE_SECOND", "RUNTIME_API_REQUESTS_PREVIEW_SECOND"}) {
        std::vector<std::optional<PelkorError>> kinds;
        for (int i = 0; i < 5; ++i) {
            kinds.push_back(Kind(OnlineManager::checkErrors({{"throttle", text}})));
            // What the caller's resend does to the counter.
            if (kinds.back() == E::GS_THROTTLE) {
                ++OnlineManager::exponentialTimer;
                OnlineManager::resending = true;
            }
        }
        EXPECT_EQ(kinds,
                  (std::vector<std::optional<PelkorError>>{E::GS_THROTTLE, E::GS_THROTTLE, E::GS_THROTTLE,
                                                           E::GS_THROTTLE, E::TOO_MANY_TRIES}));
        EXPECT_EQ(OnlineManager::exponentialTimer, 0);
        EXPECT_FALSE(OnlineManager::resending);
    }
}

// Both planted values contain "SECRET", so one search covers the ticket and the token. The error
// itself is found under "accessToken", which shows that blanking does not depend on the key that
// matched.
TEST_F(CheckErrors, TheRawLogBlanksTicketsAndTokens) {
    std::vector<std::string> lines;
    int subscriber = platform::Debug::AddSubscriber(
        [&](platform::LogType, std::string_view line) { lines.emplace_back(line); });
    OnlineManager::checkErrors(
        {{"sessionTicket", "SECRET-TICKET"}, {"accessToken", "NOTAUTHENTICATED"}, {"token", "SECRET-TOKEN"}});
    // The subscriber writes to a local vector by reference and has to be gone before that vector
    // is destroyed.
    platform::Debug::RemoveSubscriber(subscriber);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("#PELKOR# ERROR RAW : ", 0), 0u);
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << lines[0];
}

TEST(LogEventRequests, KeysAndAttributes) {
    EXPECT_EQ(
        LogEventRequest_friendRequest().Set_player_id("P1").Set_gameTag("ZEV").Request(),
        json({{"eventKey", "friendRequest"}, {"attributes", {{"player_id", "P1"}, {"gameTag", "ZEV"}}}}));
    // A zero is a value like any other and is sent, not dropped as if it were unset.
    EXPECT_EQ(LogEventRequest_find_player().Set_level(0).Attributes(), json({{"level", 0}}));
    EXPECT_EQ(LogEventRequest_removeFriend().Set_userId("P2").EventKey(), "removeFriend");
    EXPECT_EQ(FriendStateExt::AsString(GenericFriendsServices::State::CANCELED), "canceled");
    // The number 7 names no state; the conversion answers it with an empty string.
    EXPECT_EQ(FriendStateExt::AsString(static_cast<GenericFriendsServices::State>(7)), "");
}

// --- the client on the embedded service -------------------------------------------------------------------

struct Host : platform::Component {};

// Fixture for the tests that need a whole client. The host is a component of its own on which the
// tests start the coroutines of the friends lists, apart from the facade's.
class EventClientTest : public FacadeTest {
protected:
    // The ticket belongs to the test and is separate from the client's login, so calls can be made
    // in the player's name while someone else is signed in.
    struct Player {
        std::string id;
        std::string email;
        std::string ticket;
    };

    void SetUp() override {
        FacadeTest::SetUp();
        facade = MakeFacade();
        host = platform::GameObject::Create("Screen")->AddComponent<Host>();
        Frames();
    }

    // Goes straight to the service: the account is made and its ticket fetched without logging the
    // client in.
    Player NewPlayer(const std::string& name) {
        Player player{SignUp(name + "@example.com", kPassword, name), name + "@example.com", ""};
        player.ticket = Ticket(player.email, kPassword);
        return player;
    }
    // A second login replaces the first without a logout, which is how tests change from one
    // player to another. A failed ASSERT leaves only this helper, not the test that called it.
    void LogIn(const Player& player, const std::string& password = kPassword) {
        Answered answered;
        Auth::Login(player.email, password, answered.Callback());
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        ASSERT_TRUE(answered.Succeeded()) << AllLog();
    }
    // The mapped error of one friend event.
    std::optional<PelkorError> FriendEvent(void (*send)(const std::string&, Friends::Callback),
                                           const std::string& playerId) {
        // Stays empty until the callback runs, which makes an answer given inside the call
        // visible. A success and an error that checkErrors does not know both come out as
        // std::nullopt.
        std::optional<EventAnswer> answer;
        send(playerId, [&](const EventAnswer& received) { answer = received; });
        EXPECT_FALSE(answer) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer && answer->HasErrors() ? Kind(OnlineManager::checkErrors(answer->Errors()))
                                             : std::nullopt;
    }
    // Waits for the end of the pass, whichever of the two callbacks reports it; whether it worked
    // shows in the lists the caller inspects next.
    void Fetch(GenericFriendsServices& friends) {
        bool ended = false;
        host->StartCoroutine(friends.FetchData([&] { ended = true; }, [&] { ended = true; }));
        ASSERT_TRUE(StepUntil([&] { return ended; }));
    }
    static std::vector<std::string> Ids(const GenericFriendsServices::FriendList& list) {
        std::vector<std::string> ids;
        for (const auto& f : list) ids.push_back(f.id);
        return ids;
    }
    // Meant for an outbox with a single mail. The order of a directory listing is unspecified, so
    // with several mails it would be open whose token is returned; with none the result is empty.
    std::string RecoveryToken() {
        std::string token;
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(serviceDir.path()) / "outbox"))
            token = json::parse(std::ifstream(file.path()))["token"];
        return token;
    }

    // A seated game of Ann's that Bob is invited to, arranged on the service.
    std::string SeatedGame(const std::string& ownerTicket,
                           const std::vector<std::pair<std::string, std::string>>& seats) {
        // The owner's ticket creates the group, so the first seat has to be the player it belongs
        // to.
        std::string id = Serve("CreateSharedGroup", json::object(), ownerTicket)["SharedGroupId"];
        json ordered = json::array();
        // The first seat gets state 0 and the others 2. For Ann and Bob this makes two entries,
        // Ann with 0 and Bob with 2.
        for (size_t i = 0; i < seats.size(); ++i)
            ordered.push_back(
                {{"id", seats[i].first}, {"displayName", seats[i].second}, {"state", i == 0 ? 0 : 2}});
        // The game is stored as text: "gameData" holds a dumped JSON string, not a nested object.
        Serve(
            "UpdateSharedGroupData",
            {{"SharedGroupId", id},
             {"Data", {{"gameData", json{{"PlayerNum", seats.size()}, {"OrderedPlayers", ordered}}.dump()}}}},
            ownerTicket);
        // Starts at 1 because the owner in seat 0 needs no invitation.
        for (size_t i = 1; i < seats.size(); ++i)
            Serve("ExecuteCloudScript",
                  {{"FunctionName", "SendChallenge"},
                   {"FunctionParameter", {{"challengedId", seats[i].first}, {"groupId", id}}}},
                  ownerTicket);
        return id;
    }

    static constexpr const char* kPassword = "secret1";
    OnlineManager* facade = nullptr;
    Host* host = nullptr;
};

// Follows one request from both ends: Ann sends it, Bob sees and accepts it, and both then list
// the other as a friend. Ann's lists object is kept throughout, so her second fetch also shows
// that the sent request has left her list.
TEST_F(EventClientTest, UserCardFriendRequestReachesBothFriendLists) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    LogIn(ann);
    EXPECT_EQ(FriendEvent(Friends::SendFriendshipRequest, bob.id), std::nullopt);
    // The request is kept with the player who receives it, so Bob's data names Ann.
    EXPECT_EQ(Serve("GetUserPublisherData", json::object(), bob.ticket)["Data"]["request"]["Value"], ann.id);
    EXPECT_EQ(FriendEvent(Friends::SendFriendshipRequest, ann.id), E::OWN_REQUEST);
    // The first request is still open, so a repeat is refused and not stored twice.
    EXPECT_EQ(FriendEvent(Friends::SendFriendshipRequest, bob.id), E::DUPLICATE_REQUEST);
    EXPECT_EQ(FriendEvent(Friends::SendFriendshipRequest, "NOSUCHPLAYER0000"), E::PLAYER_NOT_FOUND);

    GenericFriendsServices annsLists;
    // Before the first fetch the lists are empty and can be asked without harm.
    EXPECT_EQ(annsLists.PendingFriendshipRequestsCount(), 0u);
    Fetch(annsLists);
    EXPECT_EQ(Ids(annsLists.SentFriendshipRequestsList()), std::vector<std::string>{bob.id});
    EXPECT_EQ(annsLists.PendingFriendshipRequestsCount(), 0u);

    clock->Advance(1000);
    LogIn(bob);
    GenericFriendsServices bobsLists;
    Fetch(bobsLists);
    ASSERT_EQ(Ids(bobsLists.PendingFriendshipRequestsList()), std::vector<std::string>{ann.id});
    EXPECT_EQ(bobsLists.PendingFriendshipRequestsList()[0].displayName, "Ann");
    // Ann has set no showcase; her three places arrive as -1.
    EXPECT_EQ(bobsLists.PendingFriendshipRequestsList()[0].playerInfo.trophyShowcase,
              (std::vector<int32_t>{-1, -1, -1}));
    Answered accepted;
    host->StartCoroutine(bobsLists.AcceptFriendshipRequest(size_t{0}, accepted.Callback()));
    ASSERT_TRUE(StepUntil([&] { return accepted.count > 0; }));
    EXPECT_TRUE(accepted.Succeeded());
    Fetch(bobsLists);
    EXPECT_EQ(Ids(bobsLists.FriendsList()), std::vector<std::string>{ann.id});
    EXPECT_EQ(bobsLists.PendingFriendshipRequestsCount(), 0u) << "a second pass replaces the lists";

    LogIn(ann);
    Fetch(annsLists);
    EXPECT_EQ(Ids(annsLists.FriendsList()), std::vector<std::string>{bob.id});
    EXPECT_EQ(annsLists.SentFriendshipRequestsCount(), 0u);
}

// Here the receiver is given as typed text, which first has to be turned into a player id. The
// cases run from a text refused for its length, through the sender's own name and an unknown one,
// to an email address, which finds Bob just as well.
TEST_F(EventClientTest, RequestByUsernameThroughTheLiveLookup) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    LogIn(ann);
    GenericFriendsServices friends;
    auto send = [&](const std::string& name) {
        Answered answered;
        friends.SendFriendshipRequestWithUsername(name, answered.Callback());
        EXPECT_TRUE(StepUntil([&] { return answered.count > 0; }));
        // A second answer would come after the first, so a few more frames pass before the count
        // is checked.
        Frames(3);
        EXPECT_EQ(answered.count, 1) << name;
        return Kind(answered.result);
    };
    EXPECT_EQ(send("Bo"), E::FIELDTOOSHORT);
    EXPECT_EQ(send("Ann"), E::OWN_REQUEST);
    EXPECT_EQ(send("Nobody"), E::PLAYER_NOT_FOUND);
    EXPECT_EQ(send("bob@example.com"), std::nullopt);
    EXPECT_EQ(Serve("GetUserPublisherData", json::object(), bob.ticket)["Data"]["request"]["Value"], ann.id);
    // Friends already: the server function refuses, and the caller still gets an answer.
    Serve("ExecuteCloudScript",
          {{"FunctionName", "AcceptFriendRequest"}, {"FunctionParameter", {{"friendId", ann.id}}}},
          bob.ticket);
    // This refusal comes from the server function and not from a client check, and it arrives as
    // GENERIC.
    EXPECT_EQ(send("Bob"), E::GENERIC);
}

// Takes one account through its life: it begins as a guest, gets a name, an email and a password,
// and later has that password replaced by means of a mailed token. Each step relies on the one
// before, so the order matters.
TEST_F(EventClientTest, GuestLoginConversionAndPasswordReset) {
    int callbacks = 0;
    PelkorResult error;
    OnlineManager::AuthenticateDevice([&](const EventAnswer&, PelkorResult result) {
        ++callbacks;
        error = result;
    });
    ASSERT_TRUE(StepUntil([&] { return callbacks > 0; }));
    // Waiting ended at the first callback; the extra frames would expose a second one.
    Frames(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(error, std::nullopt);
    ASSERT_TRUE(facade->ses);
    // A guest name is "Guest" and exactly five digits, for example "Guest01234"; the whole name
    // has to match.
    EXPECT_TRUE(std::regex_match(facade->ses->displayName, std::regex("Guest[0-9]{5}")))
        << facade->ses->displayName;
    EXPECT_TRUE(facade->ses->isGuest);
    EXPECT_FALSE(facade->ses->playerId.empty());
    EXPECT_FALSE(Logged(facade->ses->authToken)) << "the ticket stays out of the log";

    Answered invalid;
    // A field error is reported twice, as the return value at once and through the callback a
    // little later.
    EXPECT_EQ(Kind(Auth::ConvertFromGuest("Cl", "Cleo", "secret7", "cleo@example.com", invalid.Callback())),
              E::FIELDTOOSHORT);
    Frames(2);
    EXPECT_TRUE(invalid.Failed(E::FIELDTOOSHORT));
    Answered converted;
    EXPECT_EQ(Auth::ConvertFromGuest("Cleo", "Cleo", "secret7", "cleo@example.com", converted.Callback()),
              std::nullopt);
    ASSERT_TRUE(StepUntil([&] { return converted.count > 0; }));
    EXPECT_TRUE(converted.Succeeded()) << AllLog();
    // LogIn reads only the email of the player it is given, so id and ticket can stay empty.
    LogIn({"", "cleo@example.com", ""}, "secret7");
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), std::optional<std::string>("Cleo"));

    // Three tokens are tried: a missing one, which needs only two frames for its answer, an
    // invented one, refused as TOKEN_NOT_FOUND, and the one from the mail.
    Answered noToken;
    Auth::ResetPassword("", "", noToken.Callback());
    Frames(2);
    EXPECT_TRUE(noToken.Failed(E::LOGIN_MISSING_FIELD_TOKEN));
    Answered badToken;
    Auth::ResetPassword("NOTATOKEN", "secret8", badToken.Callback());
    ASSERT_TRUE(StepUntil([&] { return badToken.count > 0; }));
    EXPECT_TRUE(badToken.Failed(E::TOKEN_NOT_FOUND));
    Serve("SendAccountRecoveryEmail", {{"Email", "cleo@example.com"}});
    Answered reset;
    Auth::ResetPassword(RecoveryToken(), "secret8", reset.Callback());
    ASSERT_TRUE(StepUntil([&] { return reset.count > 0; }));
    EXPECT_TRUE(reset.Succeeded());
    // The service gives out a ticket for the new password, so the change was stored and not just
    // confirmed.
    EXPECT_FALSE(Ticket("cleo@example.com", "secret8").empty());
}

// The first report is sent before anyone has logged in and has to fail with an answer, not in
// silence.
TEST_F(EventClientTest, CheatReportsAreStoredAndNeedASession) {
    Answered signedOut;
    OnlineManager::SignalCheater(signedOut.Callback());
    ASSERT_TRUE(StepUntil([&] { return signedOut.count > 0; }));
    EXPECT_TRUE(signedOut.Failed(E::NOTAUTHENTICATED));

    Player ann = NewPlayer("Ann");
    LogIn(ann);
    Answered reported;
    OnlineManager::SignalCheater(reported.Callback());
    ASSERT_TRUE(StepUntil([&] { return reported.count > 0; }));
    EXPECT_TRUE(reported.Succeeded());
    // Opens the service's own database file, since the client's answer alone would not prove that
    // the report was stored. The count of 1 belongs to Ann's id.
    server::SqliteStore store(serviceDir.path() + "/backend.sqlite3");
    server::Transaction read(store, false);
    EXPECT_EQ(store.CheatReports(ann.id), 1);
}

TEST_F(EventClientTest, PlayerSearchAttributesAndPushRegistration) {
    Player ann = NewPlayer("Ann");
    LogIn(ann);
    // Forgets the earlier requests, runs one search and returns the attributes of the last request
    // sent. If nothing was sent the result is a null value, which differs from the empty object
    // expected below for a search without criteria.
    auto attributesOf = [&](const std::function<void(Friends::Callback)>& search) {
        calls->Forget();
        bool answered = false;
        search([&](const EventAnswer&) { answered = true; });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return calls->requests.empty() ? json() : calls->requests.back()["attributes"];
    };
    using F = Friends;
    EXPECT_EQ(attributesOf([](auto cb) { F::FindPlayer("Ann", "FR", "Paris", cb); }),
              json({{"displayName", "Ann"}, {"country", "FR"}}));
    // Empty fields are left out and not sent as empty strings, so this search has no attributes at
    // all.
    EXPECT_EQ(attributesOf([](auto cb) { F::FindPlayer("", "", "Paris", cb); }), json::object())
        << "the city is never sent";
    // Listing everyone is the same event with a level of 0 as its only attribute.
    EXPECT_EQ(attributesOf([](auto cb) { F::FindAllPlayers(cb); }), json({{"level", 0}}));

    std::optional<EventAnswer> found;
    // Uses the general way of sending a request, a coroutine with one callback for the answer, and
    // null for the last argument.
    facade->StartCoroutine(OnlineManager::waitRequestResponse(
        LogEventRequest_find_player().Set_userName("Ann"), [&](const EventAnswer& a) { found = a; },
        nullptr));
    ASSERT_TRUE(StepUntil([&] { return found.has_value(); }));
    EXPECT_EQ(found->ScriptData()["playersList"][ann.id]["displayName"], "Ann");

    // Opens the store anew on each call and so reads the current row. A player without a token and
    // one with an empty token both come out as "".
    auto token = [&] {
        server::SqliteStore store(serviceDir.path() + "/backend.sqlite3");
        server::Transaction read(store, false);
        return store.PushToken(ann.id).value_or("");
    };
    Answered refused;
    // An unknown system is refused by name, and the refusal reaches the callback as the DEVICEOS
    // kind from the table above.
    OnlineManager::RegisterNotifications("PALMOS", "push-1", refused.Callback());
    ASSERT_TRUE(StepUntil([&] { return refused.count > 0; }));
    EXPECT_TRUE(refused.Failed(E::DEVICEOS));
    Answered registered;
    OnlineManager::RegisterNotifications("ANDROID", "push-1", registered.Callback());
    ASSERT_TRUE(StepUntil([&] { return registered.count > 0; }));
    EXPECT_TRUE(registered.Succeeded());
    EXPECT_EQ(token(), "push-1");
    Answered unregistered;
    OnlineManager::UnregisterNotifications("push-1", unregistered.Callback());
    ASSERT_TRUE(StepUntil([&] { return unregistered.count > 0; }));
    EXPECT_TRUE(unregistered.Succeeded());
    EXPECT_EQ(token(), "");
}

// Ten events fit into one second of the service's clock and the eleventh is throttled. Its answer
// moves the clock on by a second and starts the resend, which makes twelve answers: eleven without
// an error and one GS_THROTTLE.
TEST_F(EventClientTest, ElevenEventsInASecondWaitAndResend) {
    Player ann = NewPlayer("Ann");
    LogIn(ann);
    std::vector<std::optional<PelkorError>> kinds;
    // The function hands itself to the resend and is captured by reference together with the list,
    // so both must live until the last answer; waiting for twelve answers ensures that.
    std::function<void()> send = [&] {
        Friends::GetFriendsList([&](const EventAnswer& answer) {
            kinds.push_back(answer.HasErrors() ? Kind(OnlineManager::checkErrors(answer.Errors()))
                                               : std::nullopt);
            if (kinds.back() == E::GS_THROTTLE) {
                // The service's second has passed by the time the resend goes out.
                clock->Advance(1000);
                facade->StartCoroutine(OnlineManager::WaitForResend(send));
            }
        });
    };
    for (int i = 0; i < 11; ++i) send();
    ASSERT_TRUE(StepUntil([&] { return kinds.size() == 12; }, 600));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), std::nullopt), 11);
    EXPECT_EQ(kinds[10], E::GS_THROTTLE);
    EXPECT_EQ(kinds[11], std::nullopt) << "the resend succeeds";
    // One resend has raised the counter to 1. Later successes leave it there, because checkErrors,
    // which would reset it, is called only for answers with errors.
    EXPECT_EQ(OnlineManager::exponentialTimer, 1);
}

// Pulling depends on whether a handler is registered, so the test looks at three spells: before
// one is added, while it listens and after it is removed.
TEST_F(EventClientTest, MessagesArePulledOnlyWhileAModuleListens) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    LogIn(ann);
    // Bob's joining produces the message that is heard later. It happens before anything listens,
    // so the message has to wait on the service until the first pull.
    std::string game = SeatedGame(ann.ticket, {{ann.id, "Ann"}, {bob.id, "Bob"}});
    Serve("ExecuteCloudScript",
          {{"FunctionName", "AddSharedGroupMember"}, {"FunctionParameter", {{"groupId", game}}}}, bob.ticket);

    calls->Forget();
    // Frames stand for time here: sixty make a second, so this lets five seconds pass.
    Frames(5 * 60);
    EXPECT_EQ(calls->Count(EventClient::kMessages), 0u) << "nothing listens";

    std::vector<json> heard;
    auto joined = ChallengeMessageListener::Add(ChallengeMessageListener::kChallengeJoined,
                                                [&](const json& message) { heard.push_back(message); });
    // The limit is one pull interval in frames plus ten to spare, so a message that needed a
    // second interval would fail the test.
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); },
                          static_cast<int>(EventMessageSource::kPullSeconds * 60) + 10));
    EXPECT_EQ(calls->Count(EventClient::kMessages), 1u) << "within one pull";
    EXPECT_EQ(heard[0]["challengeId"], game);
    EXPECT_EQ(heard[0]["playerId"], bob.id);
    ChallengeMessageListener::Remove(ChallengeMessageListener::kChallengeJoined, joined);
    // Counting starts again from zero, so the single pull above does not blur the result after the
    // removal.
    calls->Forget();
    Frames(5 * 60);
    EXPECT_EQ(calls->Count(EventClient::kMessages), 0u);
}

// Hands script messages directly to the listener and checks which of them reach the two callbacks
// set here. Of the four, a complete turn message and an expired timer get through, one lacks a
// field, and one has no callback to go to.
TEST_F(EventClientTest, GameplayModuleForwardsValidScriptMessages) {
    using G = OnlineManager::GameplayServices;
    // Activating twice must not register the handlers twice, or each message would be delivered
    // two times.
    G::IsModuleActive(true);
    G::IsModuleActive(true);
    EXPECT_EQ(ChallengeMessageListener::HandlerCount("challengeItsYourTurn"), 1u) << "registered once";
    std::vector<std::string> turns;
    std::vector<std::pair<G::GameOverCondition, std::string>> over;
    G::Callback_itsYourTurn = [&](const AsynchGame& game) {
        turns.push_back(game.Id);
        // The scene gets the game of the packed record, its turn on the named player.
        EXPECT_TRUE(game.IsPartial);
        ASSERT_EQ(game.Players().size(), 2u);
        ASSERT_TRUE(game.ActivePlayer());
        EXPECT_EQ(game.ActivePlayer()->id, "P1");
    };
    G::Callback_gameOver = [&](G::GameOverCondition c, const AsynchGame& game) {
        over.emplace_back(c, game.Id);
    };
    // The current player is given as an index into "local_ids": 1 selects "P1", the same player
    // that "currentPlayerId" names in the message.
    const json record = {{"local_ids", {"P0", "P1"}}, {"current_player_localId", 1}};
    ChallengeMessageListener::Deliver(
        "challengeItsYourTurn",
        {{"data", {{"challenge_data", record}, {"challengeId", "G1"}, {"currentPlayerId", "P1"}}}});
    // Without "currentPlayerId" the message is logged as invalid and not forwarded, so G2 is
    // missing from the turns.
    ChallengeMessageListener::Deliver("challengeItsYourTurn",
                                      {{"data", {{"challenge_data", record}, {"challengeId", "G2"}}}});
    // An expired timer reaches the game-over callback, with TIME_OVER as the condition.
    ChallengeMessageListener::Deliver(
        "playerTimerExpired",
        {{"data", {{"challenge_data", record}, {"challengeId", "G3"}, {"playerId", "P1"}}}});
    // No callback is set for this kind, so the message ends in the log as unheard together with
    // its challenge id.
    ChallengeMessageListener::Deliver("challengePlayBotTurn", {{"data", {{"challengeId", "G4"}}}});
    EXPECT_EQ(turns, std::vector<std::string>{"G1"});
    EXPECT_TRUE(Logged("#PELKOR# [CUSTOM] INVALID ChallengeItsYourTurn MESSAGE"));
    EXPECT_TRUE(Logged("#PELKOR# [CUSTOM] UNHEARD ChallengePlayBotTurn G4"));
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0], std::make_pair(G::GameOverCondition::TIME_OVER, std::string("G3")));
    // The callbacks are static and refer to local variables of this test, so they have to be
    // cleared before it returns.
    G::ClearListener();
    G::IsModuleActive(false);
    EXPECT_EQ(ChallengeMessageListener::HandlerCount("challengeItsYourTurn"), 0u);
}

}  // namespace
}  // namespace backend::testing
