/*
 * Tests the manager's record texts, cloud function calls, profile lookups and friend list against
 * a test backend where Ann is logged in before each test. Other players are set up by direct Serve
 * calls, while the manager's own requests go through `calls`, which can be told to fail them,
 * answer them or hold them back. Answers come only while frames are stepped, so a test issues its
 * requests, steps with Frames and then looks at what its callbacks collected.
 */
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/ServerFunctionArguments.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {
namespace {

using Verdax::PlayFabManager;
using Friend = GenericFriendsServices::Friend;

class PlayFabManagerTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        annId = SignUp("ann@example.com", "secret1", "Ann");
        // A ticket of her own lets MakeFriend act for Ann without going through the manager under
        // test.
        annTicket = Ticket("ann@example.com", "secret1");
        MakeFacade();
        Frames();
        Answered answered;
        OnlineManager::Authentication::Login("ann@example.com", "secret1", answered.Callback());
        Frames(4);
        ASSERT_TRUE(answered.Succeeded());
        // The login's requests and log lines are dropped, so a test sees only its own.
        calls->Forget();
        log.clear();
    }

    // A player with his own data, already a friend of Ann's.
    std::string MakeFriend(const std::string& name, const json& userData, const json& publisherData) {
        const std::string email = name + "@example.com";
        const std::string id = SignUp(email, "secret1", name);
        const std::string ticket = Ticket(email, "secret1");
        // An empty object stores nothing at all, which is how tests get a friend whose keys are
        // missing. Data is written as Public because Ann reads it, not its owner.
        if (!userData.empty())
            Serve("UpdateUserData", {{"Data", userData}, {"Permission", "Public"}}, ticket);
        if (!publisherData.empty())
            Serve("UpdateUserPublisherData", {{"Data", publisherData}, {"Permission", "Public"}}, ticket);
        // The new player asks and Ann accepts, so `friendId` names the other side in each call and
        // the ticket tells who is acting.
        Serve("ExecuteCloudScript",
              {{"FunctionName", "SendFriendRequest"}, {"FunctionParameter", {{"friendId", annId}}}}, ticket);
        Serve("ExecuteCloudScript",
              {{"FunctionName", "AcceptFriendRequest"}, {"FunctionParameter", {{"friendId", id}}}},
              annTicket);
        return id;
    }

    std::string annId;
    std::string annTicket;
    PlayFabManager manager;
};

TEST_F(PlayFabManagerTest, RecordsTravelWithTheirMembersInDeclaredOrder) {
    // Texts are compared literally, so the order of the members is part of what is checked;
    // reordering a record's fields breaks these lines.
    EXPECT_EQ(PlayFabManager::SerializeToJson(OnlineManager::selectedTrophiesData{4, -1, 7}),
              R"({"trophie1":4,"trophie2":-1,"trophie3":7})");
    EXPECT_EQ(PlayFabManager::SerializeToJson(
                  Verdax::GameScoreArgument{"g1", 42, true, false, false, true, "cfg", "snap"}),
              R"({"groupId":"g1","gamescore":42,"sent":true,"seen":false,"expired":false,"withdrawn":true,)"
              R"("metadata":"cfg","playersnap":"snap"})");
    // The data entries are given as b, a and come out as a, b: the map is written in key order,
    // whereas the record's members keep their declared order.
    EXPECT_EQ(PlayFabManager::SerializeToJson(
                  Verdax::RegisterEventArgument{"s", {{"b", "2"}, {"a", "1"}}, {"x"}, "p"}),
              R"({"sharedGroupId":"s","data":{"a":"1","b":"2"},"remove":["x"],"nextPlayer":"p"})");
    EXPECT_EQ(OnlineManager::Authentication::SerializeToJson(OnlineManager::allPlayerTrophies{{1, 2}}),
              R"({"playerTrophies":[1,2]})");

    auto config = PlayFabManager::DeserializeFromJson<OnlineManager::NewGameConfig>(
        R"({"playerCount":3,"botCount":1,"maxWaitingTimeInMinutes":2880,"maxPlayerGameTimeInMinutes":60,"isRanked":true})");
    ASSERT_TRUE(config.has_value());
    // The playing time counts once per player: 2880 + 60 * 3 = 3060 minutes. Below, one bot of
    // three players leaves two active ones, and the seed missing from the text reads as 0.
    EXPECT_EQ(config->EndTimeInMinutes(), 2880 + 60 * 3);
    EXPECT_EQ(config->ActivePlayerCount(), 2);
    EXPECT_TRUE(config->isRanked);
    EXPECT_EQ(config->randomSeed, 0);
    // Each text is refused as a whole: nothing, an array, a string where a number belongs, a
    // number above the 32-bit limit of 2147483647, and an object cut short.
    for (const char* bad : {"", "[1]", R"({"playerCount":"3"})", R"({"playerCount":3000000000})", "{"})
        EXPECT_FALSE(PlayFabManager::DeserializeFromJson<OnlineManager::NewGameConfig>(bad).has_value())
            << bad;
}

TEST_F(PlayFabManagerTest, RunFillsTheDictionaryFromTheResultAndOtherwiseAnswersEmpty) {
    // `arrange` prepares the backend, `run` issues the call, and `expected` is the dictionary the
    // callback must get. A null `logged` means the log isn't checked for that case.
    struct Case {
        const char* what;
        std::function<void(PlayFabManager::RunCallback)> run;
        std::function<void()> arrange;
        json expected;
        const char* logged;
    } cases[] = {
        {"a result", [&](auto done) { manager.Run("GetUserEmail", done); }, [] {},
         json{{"email", "ann@example.com"}}, "Function: GetUserEmail, Response: "},
        {"a record's arguments",
         [&](auto done) {
             // Ann is the only player with a score, so she ranks first on all three boards.
             manager.Run("UpdatePlayerStats", Verdax::PlayerStatsArgument{"ScoreAttack_Base_AllTimeElo", 40},
                         done);
         },
         [] {}, json{{"Rank", "Daily:1/Monthly:1/AllTime:1"}}, nullptr},
        {"a function error",
         [&](auto done) { manager.Run("SendFriendRequest", Verdax::FriendArgument{"nobody"}, done); }, [] {},
         json::object(), "SendFriendRequest: no such account"},
        {"a dead server", [&](auto done) { manager.Run("GetUserEmail", done); },
         [&] { calls->failNext["ExecuteCloudScript"].push_back(Failure(1300)); }, json::object(),
         "MAIN: forced failure"},
        {"nested values", [&](auto done) { manager.Run("GetUserEmail", done); },
         [&] {
             // The prepared reply takes the place of the function's own, to show that nesting,
             // null, fractions and mixed arrays arrive unchanged.
             calls->replyNext["ExecuteCloudScript"].push_back(
                 {{"FunctionResult", {{"a", {{"b", json::array({1, "two", nullptr, 2.5, false})}}}}}});
         },
         json{{"a", {{"b", json::array({1, "two", nullptr, 2.5, false})}}}}, nullptr},
        {"a result that is no object", [&](auto done) { manager.Run("GetUserEmail", done); },
         [&] {
             // A bare text can't fill a dictionary, so the callback gets an empty one and the log
             // tells why.
             calls->replyNext["ExecuteCloudScript"].push_back({{"FunctionResult", "text"}});
         },
         json::object(), "GetUserEmail: the result is no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the call, since the prepared failure or reply is used up by the next
        // request.
        c.arrange();
        log.clear();
        int answers = 0;
        // Null differs from the empty object, so a case that expects an empty dictionary still
        // proves that the callback ran.
        json result = nullptr;
        c.run([&](const PlayFabManager::ResultDictionary& r) {
            ++answers;
            result = r;
        });
        // The callback must not run inside the call itself: none before the frames, exactly one
        // after them, on failure too.
        EXPECT_EQ(answers, 0);
        Frames();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.expected);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << AllLog();
        }
    }
    EXPECT_FALSE(Logged("ann@example.com")) << "the e-mail in a logged answer is masked";
}

TEST_F(PlayFabManagerTest, AnExpiredSessionDropsTheLiveSession) {
    // This error does more than give an empty dictionary: it also ends the session, so neither a
    // live player nor a stored player id is left.
    calls->failNext["ExecuteCloudScript"].push_back(Failure(1074, "NotAuthenticated"));
    json result = nullptr;
    manager.Run("GetUserEmail", [&](const PlayFabManager::ResultDictionary& r) { result = r; });
    Frames();
    EXPECT_EQ(result, json::object());
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(LoginState::PlayerId(), std::nullopt);
}

TEST_F(PlayFabManagerTest, PlayerInfoReadsTheProfileDataAndTreatsMissingKeysAsEmpty) {
    const std::string full =
        MakeFriend("Bob",
                   {{"exp", "120"},
                    {"playerTrophies", R"({"playerTrophies":[1,4,9]})"},
                    {"selectedTrophies", R"({"trophie1":9,"trophie2":-1,"trophie3":4})"},
                    {"Expansions", R"({"Classic":{"Exp":300},"Wood":{"Exp":25},"Mars":{"Exp":1}})"}},
                   json::object());
    // The service keeps no experience that is no number: Cid's is missing.
    const std::string bare = MakeFriend("Cid", {{"exp", nullptr}, {"Expansions", nullptr}}, json::object());
    // Both lookups are under way together; the checks below rely on Bob's answer coming first, as
    // he was asked for first.
    std::vector<PlayerInfo> infos;
    manager.FetchPlayerInfo(full, [&](const PlayerInfo& info) { infos.push_back(info); });
    manager.FetchPlayerInfo(bare, [&](const PlayerInfo& info) { infos.push_back(info); });
    EXPECT_TRUE(infos.empty());
    Frames();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].exp, 120);
    EXPECT_EQ(infos[0].allTrophyShowcase, (std::vector<int32_t>{1, 4, 9}));
    // The -1 keeps its place in the middle, so the three positions still match trophie1 to
    // trophie3.
    EXPECT_EQ(infos[0].selectedTrophyShowcase, (std::vector<int32_t>{9, -1, 4}));
    // With a selection stored, the showcase shows that selection and not the full trophy list.
    EXPECT_EQ(infos[0].trophyShowcase, infos[0].selectedTrophyShowcase);
    // The stored data also names Mars, which has no entry in the result: of the three names only
    // Classic and Wood come through.
    EXPECT_EQ(infos[0].deckExp,
              (std::map<ZEV::Rules::Expansion, int32_t>{{ZEV::Rules::Expansion::Classic, 300},
                                                        {ZEV::Rules::Expansion::Wood, 25}}));
    EXPECT_EQ(infos[0].redeemedPoints, 0);
    EXPECT_EQ(infos[1].exp, 0);
    EXPECT_TRUE(infos[1].allTrophyShowcase.empty());
    // A missing selection stays empty in this lookup, whereas the friend list fills it with three
    // times -1.
    EXPECT_TRUE(infos[1].selectedTrophyShowcase.empty());
    EXPECT_TRUE(infos[1].deckExp.empty());
}

TEST_F(PlayFabManagerTest, AFailedLookupLogsAndNeverAnswers) {
    // One counter serves all three lookups. None of them calls back on failure, so a caller gets
    // no sign but the log line and must not wait for an answer.
    int answers = 0;
    manager.FetchPlayerInfo("no-such-player", [&](const PlayerInfo&) { ++answers; });
    manager.MakeStringArrayFromID("no-such-player", [&](const std::array<std::string, 5>&) { ++answers; });
    calls->failNext["GetFriendsList"].push_back(Failure(1300));
    manager.FetchFriends([&](const std::vector<Friend>&) { ++answers; });
    Frames(3);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(Logged("no such account (AccountNotFound)"));
    EXPECT_TRUE(Logged("forced failure (Failure)"));
}

TEST_F(PlayFabManagerTest, FriendsArriveInTheOrderTheirLookupsFinishedWithTheDefaults) {
    const std::string bob = MakeFriend(
        "Bob", {{"exp", "30"}, {"selectedTrophies", R"({"trophie1":2,"trophie2":3,"trophie3":-1})"}},
        {{"AvatarID", "7"}});
    const std::string cid = MakeFriend("Cid", json::object(), {{"AvatarID", ""}});
    const std::string dee = MakeFriend("Dee", json::object(), json::object());  // no experience stored
    // Holding the profile requests lets the test choose the order in which they finish.
    calls->hold = [](const std::string& operation, const json&) {
        return operation == "GetPlayerCombinedInfo";
    };
    std::vector<std::vector<Friend>> answers;
    manager.FetchFriends([&](const std::vector<Friend>& friends) { answers.push_back(friends); });
    Frames(3);
    // One request per friend is out at the same time, and nothing is answered until they are
    // released.
    ASSERT_EQ(calls->held.size(), 3u);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Logged("SUCESS + 3"));
    // `sent` and `requests` share an index. Picking out the profile requests in sending order
    // gives each friend's position in `held`; this works because SetUp forgot the earlier calls.
    std::vector<std::string> heldFor;
    for (size_t i = 0; i < calls->sent.size(); ++i)
        if (calls->sent[i] == "GetPlayerCombinedInfo") heldFor.push_back(calls->requests[i]["PlayFabId"]);
    // An id that was never asked for gives the size of the list, one past the last held request.
    auto held = [&](const std::string& id) {
        return static_cast<size_t>(std::find(heldFor.begin(), heldFor.end(), id) - heldFor.begin());
    };
    calls->Release({held(dee), held(bob), held(cid)});  // Dee's lookup finishes first, then Bob's, then Cid's
    Frames(2);
    // The callback runs once, after the last lookup, with the friends in finishing order: Dee,
    // Bob, Cid.
    ASSERT_EQ(answers.size(), 1u);
    const auto& friends = answers[0];
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0].id, dee);
    EXPECT_EQ(friends[1].id, bob);
    EXPECT_EQ(friends[2].id, cid);
    EXPECT_EQ(friends[1].displayName, "Bob");
    EXPECT_EQ(friends[1].avatarCode, "7");
    EXPECT_EQ(friends[1].playerInfo.exp, 30);
    EXPECT_EQ(friends[1].playerInfo.selectedTrophyShowcase, (std::vector<int32_t>{2, 3, -1}));
    // Cid's avatar is stored but empty and Dee's was never stored; both come out as "0".
    EXPECT_EQ(friends[2].avatarCode, "0");
    EXPECT_EQ(friends[2].playerInfo.selectedTrophyShowcase, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(friends[0].avatarCode, "0");
    EXPECT_EQ(friends[0].playerInfo.exp, 0);
}

TEST_F(PlayFabManagerTest, WithoutFriendsTheAnswerIsEmptyAndOneFailedFriendStopsIt) {
    std::vector<size_t> sizes;
    manager.FetchFriends([&](const std::vector<Friend>& friends) { sizes.push_back(friends.size()); });
    // Even an empty friend list is not answered inside the call.
    EXPECT_TRUE(sizes.empty());
    Frames();
    EXPECT_EQ(sizes, std::vector<size_t>{0});

    MakeFriend("Bob", json::object(), json::object());
    MakeFriend("Cid", json::object(), json::object());
    // One of the two friends' lookups fails, and the list is then not delivered in part either.
    calls->failNext["GetUserPublisherData"].push_back(Failure(1500));
    manager.FetchFriends([&](const std::vector<Friend>& friends) { sizes.push_back(friends.size()); });
    Frames(4);
    // The single 0 is from the first fetch, so the second one never called back.
    EXPECT_EQ(sizes, std::vector<size_t>{0});
}

TEST_F(PlayFabManagerTest, ProfileTextsOfAnInvitedPlayer) {
    const std::string bob = MakeFriend("Bob", {{"exp", "55"}}, {{"AvatarID", "12"}});
    const std::string cid = MakeFriend("Cid", json::object(), json::object());
    std::vector<std::array<std::string, 5>> answers;
    manager.MakeStringArrayFromID(bob,
                                  [&](const std::array<std::string, 5>& texts) { answers.push_back(texts); });
    manager.MakeStringArrayFromID(cid,
                                  [&](const std::array<std::string, 5>& texts) { answers.push_back(texts); });
    Frames(3);
    ASSERT_EQ(answers.size(), 2u);
    // The order is id, name, experience, avatar, and the last text is empty for both players. Cid
    // has neither experience nor avatar stored, and both read "0".
    EXPECT_EQ(answers[0], (std::array<std::string, 5>{bob, "Bob", "55", "12", ""}));
    EXPECT_EQ(answers[1], (std::array<std::string, 5>{cid, "Cid", "0", "0", ""}));
}

}  // namespace
}  // namespace backend::testing
