/*
 * Tests the retry logic of FwBackendService and the way FwLobbies keeps lobbies in a player's
 * lists. For the retries, a scripted method reports one outcome per call and notes the time, so a
 * test can check how many calls were made, how far apart, and when the reset action is handed
 * over. The list rules are first checked as plain functions on maps, then through the facade and
 * the in-process service with several players logging in by turns. Those tests read the results
 * back from the service directly, using a ticket that LogIn renews for the current player.
 */
#include "backend/OnlineManagerAuthentication.h"
#include "backend/framework/FwBackendService.h"
#include "backend/framework/FwLobbies.h"
#include "backend/tests/FacadeHarness.h"
#include "platform/Time.h"

namespace backend::testing {
namespace {

using namespace Quarnell::Backends;
using Lobby = FwLobbies::Lobby;
using S = AsynchGameState;

// The one kind of service there is: a test's, whose operations do nothing but count re-authentications.
class CountingService : public FwBackendService {
public:
    int reauthentications = 0;

    void RunServerScript(const std::string&, const json&, FwBackendMethodSuccessCallback,
                         FwBackendMethodErrorCallback) override {}
    void RunServerScriptStruct(const std::string&, const json&, TypedSuccessCallback,
                               FwBackendMethodErrorCallback) override {}
    void RunServerScriptReference(const std::string&, const json&, TypedSuccessCallback,
                                  FwBackendMethodErrorCallback) override {}
    void RunServerScriptReference(const std::string&, const json&, TypedSuccessCallback) override {}
    void RunServerScriptReference(const std::string&, TypedSuccessCallback,
                                  FwBackendMethodErrorCallback) override {}
    void RunServerScriptReference(const std::string&, TypedSuccessCallback) override {}
    void SignOut(FwBackendMethodSuccessCallback, FwBackendMethodErrorCallback) override {}
    void ReAuthenticate(FwBackendMethodSuccessCallback success, FwBackendMethodErrorCallback error) override {
        // The count is raised first, so odd calls succeed and even ones fail: the first answers
        // with success and the second with an error. One test can thus cover both outcomes. Both
        // callbacks run before this method returns.
        if (++reauthentications % 2 == 1)
            success("{}");
        else
            error(Errors::FwBackendError{});
    }
    void Authentication_SignInWithUniversalId(const std::string&, const std::string&,
                                              FwBackendMethodSuccessCallback,
                                              FwBackendMethodErrorCallback) override {}
    void Authentication_SignUpWithUniversalId(const std::string&, const std::string&, const std::string&,
                                              FwBackendMethodSuccessCallback,
                                              FwBackendMethodErrorCallback) override {}
    void Authentication_ResetUniversalIdPassword(const std::string&, FwBackendMethodSuccessCallback,
                                                 FwBackendMethodErrorCallback) override {}
    void LoadFriendRequests(
        std::function<void(const VOs::FwPaginatedArrayWithSharedUsersVo<VOs::FwSocialMessageVo>&)>,
        FwBackendMethodErrorCallback) override {}
    void LoadFriendshipStatus(const std::string&, std::function<void(FwSocialConnectionState)>,
                              FwBackendMethodErrorCallback) override {}
    void LoadFriends(std::function<void(const std::vector<std::string>&)>,
                     FwBackendMethodErrorCallback) override {}
    void RemoveFriendshipConnection(const std::string&, FwBackendMethodSuccessCallback,
                                    FwBackendMethodErrorCallback) override {}
    void RejectRequest(const std::string&, FwBackendMethodSuccessCallback,
                       FwBackendMethodErrorCallback) override {}
    void AddFriendshipConnection(const std::string&, FwBackendMethodSuccessCallback,
                                 FwBackendMethodErrorCallback) override {}
    void ResetSavedUserInfo() override {}
    void DeleteUser(FwBackendMethodSuccessCallback, FwBackendMethodErrorCallback) override {}
    void UpdateAvatar(const std::string&, FwBackendMethodSuccessCallback,
                      FwBackendMethodErrorCallback) override {}
    std::string SignedInUserID() const override { return "me"; }
};

class RetryableCallTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // The base SetUp has to come first, since it makes the engine that the object and its
        // component live in.
        service = platform::GameObject::Create("Backend")->AddComponent<CountingService>();
        // The reset action is stored and not run, so the retries stop here until a test calls it.
        service->OnNetworkErrorTimeOut = [this](std::function<void()> again) {
            resets.push_back(std::move(again));
        };
        Frames();
    }
    // A method that reports the next of `outcomes` (none: success) and notes the time of each call.
    Delegates::FwBackendMethodAsGenericToSpecializedHandler Method(std::vector<FwBackendErrorType> outcomes) {
        // Shared between copies of the returned handler. If each copy had its own list, a retry
        // through another copy could start again from the first outcome.
        auto left = std::make_shared<std::vector<FwBackendErrorType>>(std::move(outcomes));
        return [this, left](Delegates::FwBackendMethodAutoRetryableOnErrorCallback retry,
                            std::function<void()> informSuccess) {
            // Noted on entry, before the outcome is chosen, so the list holds one time for each
            // call, successful or not. Unscaled time keeps the gaps independent of the game speed.
            calls.push_back(platform::Time::unscaledTime());
            if (left->empty()) return informSuccess();
            FwBackendErrorType type = left->front();
            // Taken off the list before retry runs, because retry may call this method again
            // before it returns, and that call has to see the next outcome.
            left->erase(left->begin());
            retry(type);
        };
    }
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        // Gives one gap fewer than there are calls. Starting at 1 also makes zero or one call
        // yield an empty list.
        for (size_t i = 1; i < calls.size(); ++i) gaps.push_back(calls[i] - calls[i - 1]);
        return gaps;
    }

    CountingService* service = nullptr;
    // Hides the transport pointer of the same name in FacadeTest, so within these tests calls
    // means the times and not the recorded requests.
    std::vector<double> calls;
    std::vector<std::function<void()>> resets;
};

constexpr auto kTimeout = FwBackendErrorType::TimeoutTryingToReachServer;
constexpr auto kExpired = FwBackendErrorType::UserSessionExpired;

TEST_F(RetryableCallTest, TimeoutsWaitOneThenTwoSecondsThenHandOverTheReset) {
    // Six timeouts cover two rounds: three for the first tries and three more for those after the
    // reset.
    service->RetryableCall(Method({kTimeout, kTimeout, kTimeout, kTimeout, kTimeout, kTimeout}));
    ASSERT_TRUE(StepUntil([&] { return !resets.empty(); }, 10 * 60));
    ASSERT_EQ(calls.size(), 3u);
    auto gaps = Gaps();
    // The engine moves in frames of 1/60 s, so a wait can end a little late. Two frames of slack
    // allow for that.
    EXPECT_NEAR(gaps[0], 1.0, 2 * kFrame);
    EXPECT_NEAR(gaps[1], 2.0, 2 * kFrame);
    // Five seconds would be long enough for a fourth try even if the wait doubled once more to
    // four.
    Frames(5 * 60);
    EXPECT_EQ(calls.size(), 3u) << "nothing more until the reset action runs";

    // Run by hand, outside a frame, so the fourth call shows up without a step.
    resets[0]();
    EXPECT_EQ(calls.size(), 4u) << "the reset calls again at once";
    ASSERT_TRUE(StepUntil([&] { return resets.size() == 2; }, 10 * 60));
    EXPECT_EQ(calls.size(), 6u) << "with three fresh tries";
}

TEST_F(RetryableCallTest, AnExpiredSessionReauthenticatesWithoutUsingATry) {
    // The calls go: expired, first sign-in renewal succeeds; timeout, first try used; expired,
    // second renewal fails; timeout, second try; timeout, third try, and the reset is handed over.
    // That makes five calls with two renewals, and the three timeouts alone use up the tries.
    service->RetryableCall(Method({kExpired, kTimeout, kExpired, kTimeout, kTimeout}));
    ASSERT_TRUE(StepUntil([&] { return !resets.empty(); }, 10 * 60));
    EXPECT_EQ(service->reauthentications, 2) << "after a success and after an error alike";
    EXPECT_EQ(calls.size(), 5u);
    // Equal times mean that no frame passed between the two calls, so the renewal brought no wait
    // with it.
    EXPECT_DOUBLE_EQ(calls[1], calls[0]) << "called again at once";

    calls.clear();
    resets.clear();
    // One timeout, then an empty list, which Method treats as success. The second call therefore
    // ends the retries, and the five seconds after it show that no reset action follows.
    service->RetryableCall(Method({kTimeout}));
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }, 5 * 60));
    Frames(5 * 60);
    EXPECT_TRUE(resets.empty()) << "the second try succeeded";
}

TEST_F(RetryableCallTest, OtherErrorsAreLoggedAndEndTheCall) {
    // The outcome list would let a second call succeed, so the count of one proves that this error
    // is not retried at all.
    service->RetryableCall(Method({FwBackendErrorType::UserInvalidCredentials}));
    Frames(5 * 60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(resets.empty());
    EXPECT_TRUE(Logged("Not Possible"));
}

TEST(FwValueObjects, SocialMessagesAndUsers) {
    VOs::FwSocialMessageVo message;
    EXPECT_TRUE(message.IsPending());
    // An empty response counts the same as none. The message stops pending once there is some text
    // in it.
    message.content.response = "";
    EXPECT_TRUE(message.IsPending());
    message.content.response = "accepted";
    EXPECT_FALSE(message.IsPending());
    EXPECT_STREQ(VOs::FwSocialType::CONNECTION, "connection");
}

// --- lobbies
// ------------------------------------------------------------------------------------------------

TEST(FwLobbyLists, StatesAndFiling) {
    for (S state : {S::AVAILABLE, S::WAITING, S::INVITE_OUT, S::INVITE_IN, S::RUNNING, S::COMPLETE})
        EXPECT_EQ(FwLobbies::StateFromString(FwLobbies::StringFromState(state)), state);
    // A value outside the enumeration is named AVAILABLE, and so is text that matches no state,
    // which includes the lower-case "running". KeyOf differs: it gives such a value a list of its
    // own and keeps it out of the available one.
    EXPECT_EQ(FwLobbies::StringFromState(static_cast<S>(9)), "AVAILABLE");
    EXPECT_EQ(FwLobbies::StateFromString("running"), S::AVAILABLE);
    EXPECT_EQ(FwLobbies::KeyOf(static_cast<S>(9)), "unknown_lobbies");

    using Lists = std::map<std::string, std::string>;
    // The field changed holds just the lists to be written back, not the full set after the
    // filing. A list that stays as it was must not appear in it.
    struct Case {
        Lists before;
        S state;
        Lists changed;
    };
    // Each id is stored with a comma in front, so adding L1 to ",L0" gives ",L0,L1". A list stored
    // as an empty string behaves like one that does not exist.
    const std::vector<Case> cases = {
        {{}, S::WAITING, {{"waiting_lobbies", ",L1"}}},
        {{{"waiting_lobbies", ",L0"}}, S::WAITING, {{"waiting_lobbies", ",L0,L1"}}},
        {{{"waiting_lobbies", ""}}, S::WAITING, {{"waiting_lobbies", ",L1"}}},
        // Already filed: the list stays, the first other list holding it loses it.
        {{{"available_lobbies", ",L1,L2"}, {"running_lobbies", ",L1"}, {"waiting_lobbies", ",L1"}},
         S::RUNNING,
         {{"available_lobbies", ",L2"}}},
        {{{"available_lobbies", ",L1"}, {"other", ",L1"}},
         S::RUNNING,
         {{"running_lobbies", ",L1"}, {"available_lobbies", ","}}},
    };
    // In the fourth case running already holds L1 and is not written; available comes first in key
    // order and drops to ",L2", while waiting keeps its entry. In the last case taking out the
    // sole id leaves a bare comma, not an empty string.
    for (const auto& c : cases) EXPECT_EQ(FwLobbies::Filed(c.before, "L1", c.state), c.changed);
    // One list is changed per call, the first in key order that holds the id: b goes from ",L1,L3"
    // to ",L3", and c keeps its L1.
    EXPECT_EQ(FwLobbies::Removed({{"a_lobbies", ",L2"}, {"b_lobbies", ",L1,L3"}, {"c_lobbies", ",L1"}}, "L1"),
              (Lists{{"b_lobbies", ",L3"}}));
    // The key lacks the _lobbies ending, so it is not treated as a lobby list although its text
    // holds the id.
    EXPECT_TRUE(FwLobbies::Removed({{"running", ",L1"}}, "L1").empty());
}

TEST(FwLobbyLists, ALobbyFromItsGroup) {
    // Both ids are keys in the group's Data next to Owner and State, but just the first is listed
    // in Members. The Lobby has to sort players from settings and present members from former
    // ones.
    const std::string member = "AAAAAAAAAAAAAAAA";
    const std::string former = "BBBBBBBBBBBBBBBB";
    const json group = {{"Data",
                         {{member, {{"Value", "Ann"}}},
                          {former, {{"Value", "Bob"}}},
                          {"Owner", {{"Value", member}}},
                          {"State", {{"Value", "WAITING"}}},
                          {"GameConfig", {{"Value", R"({"Invited":["C1"],"PlayerCount":4})"}}}}},
                        {"Members", {member}}};
    Lobby alone("L1", group);
    // The count comes from Members, so the former player does not add to it. The seats come from
    // PlayerCount inside the GameConfig text.
    EXPECT_EQ(alone.PlayerCount, 1);
    EXPECT_EQ(alone.MaxPlayers, 4);
    EXPECT_EQ(alone.Owner, member);
    EXPECT_EQ(alone.Invites, std::vector<std::string>{"C1"});
    // A former member stays in the map with a dollar sign before the name, which is how later code
    // can tell him from a present one.
    EXPECT_EQ(alone.Members, (std::map<std::string, std::string>{{member, "Ann"}, {former, "$Bob"}}));
    EXPECT_EQ(alone.Data.at("State"), "WAITING");
    EXPECT_FALSE(alone.Data.contains(former));
    EXPECT_NE(alone.ToString().find("---- Lobby: L1 (1/4)\n > Connection String: \n > Owner: " + member),
              std::string::npos);

    // The summary says 3 seats and the group's config says 4, and the summary wins. The group's
    // WAITING gives way to the state passed in.
    Lobby summary({{"LobbyId", "L1"}, {"ConnectionString", "C"}, {"CurrentPlayers", 1}, {"MaxPlayers", 3}},
                  group, S::INVITE_IN);
    EXPECT_EQ(summary.MaxPlayers, 3) << "the summary's seats";
    EXPECT_EQ(summary.Data.at("State"), "INVITE_IN") << "the origin state overwrites a waiting one";
    // A running state is kept, in contrast to the waiting one above: the origin state INVITE_IN
    // does not replace it.
    json running = group;
    running["Data"]["State"]["Value"] = "RUNNING";
    EXPECT_EQ(Lobby::FromCreated({{"LobbyId", "L1"}, {"ConnectionString", "C"}}, running, S::INVITE_IN)
                  .Data.at("State"),
              "RUNNING");
}

class FwLobbiesTest : public FacadeTest {
protected:
    struct Player {
        std::string id;
        std::string email;
    };

    void SetUp() override {
        FacadeTest::SetUp();
        // The facade has to exist before the tests log in or fetch, as Fetch uses it to run its
        // coroutine.
        facade = MakeFacade();
        Frames();
    }
    Player NewPlayer(const std::string& name) {
        return {SignUp(name + "@example.com", "secret1", name), name + "@example.com"};
    }
    void LogIn(const Player& player) {
        Answered answered;
        OnlineManager::Authentication::Login(player.email, "secret1", answered.Callback());
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        ASSERT_TRUE(answered.Succeeded());
        // A second login made directly at the service, so that List and Group read as the player
        // now signed in. Call LogIn before either of them, since ticket starts out empty.
        ticket = Ticket(player.email, "secret1");
    }
    std::string List(const std::string& key) {
        json data = UserData(ticket);
        // Tells a list that was never written from one that is stored but empty, which comes back
        // as "".
        return data.contains(key) ? data[key]["Value"].get<std::string>() : "<none>";
    }
    json Group(const std::string& id) {
        return Serve("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}}, ticket);
    }
    // One FetchLobbies pass: the lobbies found, or none when the empty callback ran.
    std::optional<std::vector<Lobby>> Fetch() {
        std::optional<std::vector<Lobby>> found;
        bool empty = false;
        facade->StartCoroutine(FwLobbies::FetchLobbies(
            [&](const std::vector<Lobby>& lobbies) { found = lobbies; }, [&] { empty = true; }));
        // Waits for either callback. An empty result therefore means that the empty callback ran,
        // or that the expectation here has already failed.
        EXPECT_TRUE(StepUntil([&] { return found || empty; }));
        return found;
    }
    // Takes a callable that starts an operation and hands it a completion callback. Returns false
    // if that callback has not run within StepUntil's 600 frames, so an operation that stops on an
    // error shows up as a failed check.
    template <class Operation>
    bool Done(Operation start) {
        bool done = false;
        start([&] { done = true; });
        return StepUntil([&] { return done; });
    }

    OnlineManager* facade = nullptr;
    std::string ticket;
};

TEST_F(FwLobbiesTest, CreateJoinFetchAndLeave) {
    Player ann = NewPlayer("Ann");
    Player bob = NewPlayer("Bob");
    Player cleo = NewPlayer("Cleo");
    LogIn(cleo);
    EXPECT_EQ(Fetch(), std::nullopt) << "no lobby anywhere";

    LogIn(ann);
    std::string id;
    // The entry with an empty value is there to be left out: the group's data must not contain it
    // afterwards.
    FwLobbies::DataMap config = {{"GameConfig", R"({"Invited":[],"PlayerCount":2})"}, {"Unused", ""}};
    FwLobbies::CreateLobby(
        2, S::WAITING, "Public", config, [&](const std::string& lobbyId) { id = lobbyId; }, nullptr);
    // The id is filled in by the creation callback, so a non-empty one marks the end of the whole
    // creation, including the list checked next.
    ASSERT_TRUE(StepUntil([&] { return !id.empty(); })) << AllLog();
    EXPECT_EQ(List("waiting_lobbies"), "," + id);
    json data = Group(id)["Data"];
    EXPECT_EQ(data[ann.id]["Value"], "Ann") << "the live session's id and name";
    EXPECT_EQ(data["Owner"]["Value"], ann.id);
    EXPECT_EQ(data["State"]["Value"], "WAITING");
    EXPECT_FALSE(data.contains("Unused"));

    LogIn(bob);
    auto found = Fetch();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    // The group itself still says WAITING, as checked above. The change to AVAILABLE is made in
    // the view of a player who is not a member.
    EXPECT_EQ((*found)[0].Data.at("State"), "AVAILABLE") << "a waiting lobby shows as open to others";
    EXPECT_TRUE(Logged("NotMember - " + id));
    EXPECT_TRUE(FwLobbies::fetchedLobbies && FwLobbies::fetchedLobbies->contains(id));
    ASSERT_TRUE(Done([&](auto done) { FwLobbies::JoinLobby(id, std::nullopt, done, nullptr); }));
    // Bob takes the second of two seats, so the lobby goes to his running list and not to a
    // waiting one.
    EXPECT_EQ(List("running_lobbies"), "," + id);
    EXPECT_EQ(Group(id)["Data"][bob.id]["Value"], "Bob");
    found = Fetch();
    ASSERT_TRUE(found && found->size() == 1u);
    EXPECT_TRUE(Logged("IsMember - " + id + " - 2/2"));

    LogIn(cleo);
    // Cleo is neither a member nor able to get a seat, as both are taken, so her search ends with
    // the empty callback. Bob, who is in the same full lobby, did find it.
    EXPECT_EQ(Fetch(), std::nullopt) << "full";

    LogIn(bob);
    ASSERT_TRUE(Done([&](auto done) { FwLobbies::LeaveLobby(id, std::nullopt, done, nullptr); }));
    // The completion callback does not have to mean that the service has dropped the member yet,
    // so the group is polled until one is left. If that does not happen, the Members check below
    // reports it.
    StepUntil([&] { return Group(id)["Members"].size() == 1; });
    // The bare comma is what stays of ",id" once the id is taken out.
    EXPECT_EQ(List("running_lobbies"), ",");
    EXPECT_EQ(Group(id)["Members"], json({ann.id}));
    EXPECT_EQ(Fetch(), std::nullopt) << "a former member's own entry keeps him out";

    LogIn(ann);
    found = Fetch();
    ASSERT_TRUE(found && found->size() == 1u);
    // Bob's entry outlives his membership and gets the dollar mark here, although Ann is the one
    // reading it.
    EXPECT_EQ((*found)[0].Members.at(bob.id), "$Bob");
    ASSERT_TRUE(Done([&](auto done) { FwLobbies::LeaveLobby(id, std::nullopt, done, nullptr); }));
    EXPECT_EQ(List("waiting_lobbies"), ",");
    EXPECT_TRUE(Serve("FindLobbies", json::object(), ticket)["Lobbies"].empty())
        << "ended with its last member";
}

TEST_F(FwLobbiesTest, FailuresOnTheWay) {
    Player ann = NewPlayer("Ann");
    LogIn(ann);
    // A failed search ends the pass with the empty callback, once.
    calls->failNext["FindLobbies"].push_back(Failure(1300));
    int empties = 0;
    // No callback is given for found lobbies, because the forced search failure leaves nothing to
    // deliver.
    facade->StartCoroutine(FwLobbies::FetchLobbies(nullptr, [&] { ++empties; }));
    // A fixed number of frames, and not a wait for the first call, so a second run of the empty
    // callback would be counted too.
    Frames(30);
    EXPECT_EQ(empties, 1);

    // A failed write of the player's lists stops the creation at the networking error popup.
    calls->failNext["UpdateUserData"].push_back(Failure(1300));
    bool created = false;
    FwLobbies::CreateLobby(
        2, S::WAITING, "Public", std::nullopt, [&](const std::string&) { created = true; }, nullptr);
    // The test has no menu to show a popup in, so the log line is the sign that the error path was
    // reached. The extra frames after it give a late creation callback the time to show itself.
    ASSERT_TRUE(StepUntil([&] { return Logged("No menu to show the networking error"); })) << AllLog();
    Frames(30);
    EXPECT_FALSE(created);
}

TEST_F(FwLobbiesTest, FilingEveryLobbyAndRemovingOne) {
    Player ann = NewPlayer("Ann");
    LogIn(ann);
    // Three lobbies for three lists. The first has no State and is filed as available. The other
    // two both say INVITE_OUT, and what separates them is membership: without Ann among the
    // members it is an invitation to her, with her it is one she has sent.
    Lobby open;
    open.LobbyId = "L1";
    Lobby invited;
    invited.LobbyId = "L2";
    invited.Data["State"] = "INVITE_OUT";
    Lobby mine = invited;
    mine.LobbyId = "L3";
    mine.Members[ann.id] = "Ann";
    ASSERT_TRUE(Done([&](auto done) {
        // The three lobbies are filed in one operation, so its callback stands for the whole batch
        // and the lists can be read right after it.
        FwLobbies::UpdateAllUserSharedGroups({open, invited, mine}, done, nullptr);
    }));
    EXPECT_EQ(List("available_lobbies"), ",L1");
    EXPECT_EQ(List("invited_lobbies"), ",L2");
    EXPECT_EQ(List("invite_sent_lobbies"), ",L3");

    ASSERT_TRUE(
        Done([&](auto done) { FwLobbies::RemovePlayerDataLobby("invited_lobbies", "L2", done, nullptr); }));
    // Removing by list name leaves an empty string, whereas RemoveLobby below finds the list by
    // itself and leaves a bare comma. Code that reads these lists has to accept both as empty.
    EXPECT_EQ(List("invited_lobbies"), "");
    ASSERT_TRUE(Done([&](auto done) { FwLobbies::RemoveLobby("L1", done, nullptr); }));
    EXPECT_EQ(List("available_lobbies"), ",");
}

}  // namespace
}  // namespace backend::testing
