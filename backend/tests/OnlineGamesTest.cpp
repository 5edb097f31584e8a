/*
 * Checks how online games are stored, listed, answered and scored, from the text of the id lists
 * up to the calls that reach the service. Two tests cover plain helpers; the StoreTest cases then
 * work through the facade with three signed-up players, and the GameEventTest cases add a running
 * game whose events are sent, retried or refused. Tests steer the service through calls, which
 * records requests and can hold or fail them, and some plant records directly with Serve. Login
 * order matters throughout, because the lists belong to the signed-in player and are edited by
 * that player's own calls.
 */
#include "backend/tests/OnlineGamesHarness.h"

#include "app/StoredKeys.h"
#include "backend/ServerTime.h"
#include "platform/PlayerPrefs.h"

namespace backend::testing {
namespace {

TEST(ChallengeListTest, TheListGrammar) {
    // A list of nothing but commas counts as empty. Otherwise the id goes to the end without a
    // closing comma, and a doubled comma inside is closed up while a leading one stays:
    // ",aaaa,,bbbb" becomes ",aaaa,bbbb,game-1". The id is looked for as a plain substring, so
    // "xgame-1x" already counts as holding game-1 and nothing is written.
    struct Added {
        const char* stored;
        const char* expected;  // nullptr: nothing written
    } added[] = {{",", "game-1"},
                 {"", "game-1"},
                 {",,,", "game-1"},
                 {"aaaa,bbbb", "aaaa,bbbb,game-1"},
                 {"aaaa,bbbb,", "aaaa,bbbb,game-1"},
                 {",aaaa,,bbbb", ",aaaa,bbbb,game-1"},
                 {"aaaa,game-1,", nullptr},
                 {"xgame-1x", nullptr}};
    for (const auto& c : added) {
        auto text = ChallengeList::Added(c.stored, "game-1");
        if (c.expected)
            EXPECT_EQ(text, c.expected) << c.stored;
        else
            EXPECT_FALSE(text) << c.stored;
    }
    // One match is taken out, the first: "g-1,g-2,g-1," keeps its second g-1. What remains is
    // written anew with a comma after each entry and without empty ones, so "g-2,,g-3" gains a
    // closing comma even though g-1 was not in it.
    struct Removed {
        const char* stored;
        const char* expected;
    } removed[] = {{"g-1,g-2,g-1,", "g-2,g-1,"}, {"g-2,,g-3", "g-2,g-3,"}, {",,,", ""}, {"g-1", ""}};
    for (const auto& c : removed) EXPECT_EQ(ChallengeList::Removed(c.stored, "g-1"), c.expected) << c.stored;
    // Pieces of three characters or fewer are dropped as well as empty ones: abc and x go, abcd
    // stays. Ids planted in a list that is read back this way need at least four characters.
    EXPECT_EQ(ChallengeList::Ids(",abc,abcd,,x,efghi,"), (std::vector<std::string>{"abcd", "efghi"}));
}

TEST(ServerTimeTest, TicksFromTheTimeAnswer) {
    EXPECT_EQ(ServerTime::UnixMillisFromIso("2024-03-01T12:00:00.005Z"), 1709294400005);
    EXPECT_EQ(ServerTime::UnixMillisFromIso("1970-01-01T00:00:00Z"), 0);
    // Refused are an empty text, a blank in place of the T, a day the month does not have, a
    // one-digit fraction and plain words. The fraction may be left out, as in the 1970 line above.
    for (const char* bad :
         {"", "2024-03-01 12:00:00Z", "2024-02-30T12:00:00Z", "2024-03-01T12:00:00.5Z", "soon"})
        EXPECT_FALSE(ServerTime::UnixMillisFromIso(bad)) << bad;
    // A tick is 100 nanoseconds, so a millisecond is 10000 ticks, counted from the start of year
    // 1. Here 1709294400005 * 10000 = 17092944000050000, and adding the 621355968000000000 ticks
    // that lie before 1970 gives the expected number.
    EXPECT_EQ(ServerTime::TicksFromUnixMillis(1709294400005), 638448912000050000);
    EXPECT_EQ(ServerTime::TicksFromUnixMillis(0), 621355968000000000);
}

// Signs up three players and leaves the login to each test. Stored, Group and the ticket in
// calls->tickets.back() follow the latest login, so a test that changes player also changes whose
// lists it sees.
class StoreTest : public OnlineGamesTest {
protected:
    void SetUp() override {
        OnlineGamesTest::SetUp();
        ann = NewPlayer("Ann");
        bob = NewPlayer("Bob");
        cid = NewPlayer("Cid");
    }
    Account ann, bob, cid;
};

TEST_F(StoreTest, CreatingAGameWritesItsRecordBeforeListingIt) {
    LogIn(ann);
    // Drops the calls recorded during sign-up and login, so the order checked below starts with
    // the creation.
    calls->Forget();
    // Both invitations are held back: the game is answered, and made current, only after both.
    calls->hold = [](const std::string& operation, const json& request) {
        return operation == "ExecuteCloudScript" && request["FunctionName"] == "SendChallenge";
    };
    NewGameConfig config;
    config.randomSeed = 99;
    config.playerCount = 4;
    config.botCount = 1;
    config.maxPlayerGameTimeInMinutes = 60;
    GameReply reply;
    OnlineManager::CreateGame(config, {bob.id, cid.id}, nullptr, reply.Callback());
    ASSERT_TRUE(StepUntil([&] { return calls->held.size() == 2; }));
    // A few frames more, to show that the answer is really waiting for the invitations and is not
    // merely late.
    Frames(3);
    EXPECT_EQ(reply.count, 0);
    EXPECT_EQ(DataManager::Instance().CurrentOnlineGame, nullptr);
    // The hold is lifted first, so calls made from here on pass. The invitations are then released
    // in reverse, which shows that the order of their answers does not matter.
    calls->hold = nullptr;
    calls->Release({1, 0});
    Wait(reply);
    auto game = reply.Get<0>();
    ASSERT_TRUE(game);
    EXPECT_EQ(DataManager::Instance().CurrentOnlineGame, game);

    // The record is written before the id is listed, so a listing never finds a game without times.
    std::vector<std::string> order;
    // Profile reads and the invitations are left out, since their place among the other calls is
    // not what is checked here. GetTime has to come before the record, whose creation and expiry
    // are built from it.
    for (const auto& op : calls->sent)
        if (op != "GetPlayerCombinedInfo" && op != "GetUserPublisherData" && op != "ExecuteCloudScript")
            order.push_back(op);
    EXPECT_EQ(order, (std::vector<std::string>{"CreateSharedGroup", "GetTime", "UpdateSharedGroupData",
                                               "GetUserData", "UpdateUserData"}));

    json group = Group(game->Id);
    // One entry per seat, with a comma after each: the owner, then the invited in the order given,
    // then the bots. BOT_3 sits in seat 3, counted from 0, after Ann and two guests.
    EXPECT_EQ(Entry(group, "partecipants"),
              ann.id + "/Ann/0/0," + bob.id + "/Bob/0/0," + cid.id + "/Cid/0/0,BOT/BOT_3/0/0,");
    const int64_t creation = std::stoll(Entry(group, "creation"));
    // Frames were stepped since GetTime was answered and the two still agree: stepping frames does
    // not move this clock, Advance does.
    EXPECT_EQ(creation, NowTicks());
    EXPECT_EQ(std::stoll(Entry(group, "expiry")), creation + 60 * ServerTime::kTicksPerMinute);
    auto data = JsonRecord::Read<AsyncGameData>(Entry(group, "gameData"));
    ASSERT_TRUE(data);
    // The ordered players are the humans alone, Ann and two guests, while PlayerNum also counts
    // the bot: 3 + 1 = 4.
    EXPECT_EQ(data->OrderedPlayers.size(), 3u);
    EXPECT_EQ(data->PlayerNum, 4);
    EXPECT_EQ(data->BotCount, 1);
    EXPECT_FALSE(data->OrderedPlayers[0].isGuest) << "the owner follows the display-name rule";
    EXPECT_EQ(Stored(ChallengeList::kAccepted), game->Id);

    LogOut();
    LogIn(bob);
    // The invited list ends with a comma, while the accepted list above holds the bare id. Readers
    // of these lists have to take both forms.
    EXPECT_EQ(Stored(ChallengeList::kInvited), game->Id + ",");
}

TEST_F(StoreTest, ListingsStartTheirListsAndLeaveExpiredGames) {
    LogIn(ann);
    calls->Forget();
    EXPECT_TRUE(Active().empty());
    // The first listing of a player without an entry writes a lone comma, which
    // ChallengeList::Added treats as empty.
    EXPECT_EQ(Stored(ChallengeList::kAccepted), ",");
    EXPECT_EQ(calls->Count("UpdateUserData"), 1u);
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(calls->Count("UpdateUserData"), 1u) << "a started list is not written again";

    auto longGame = Create({bob.id}, 2, 0, 600);
    auto shortGame = Create({bob.id}, 2, 0, 1);
    auto third = Create({}, 1, 0, 600);
    EXPECT_EQ(Ids(Active()), Ids({longGame, shortGame, third}));

    // Exactly at its expiry a game lives; a millisecond later it is gone from the answer and the lists.
    clock->Advance(60000);
    // shortGame lives one minute, so 60000 ms bring the clock exactly to its expiry. The next
    // millisecond is 10000 ticks past it.
    EXPECT_EQ(Active().size(), 3u);
    clock->Advance(1);
    calls->Forget();
    auto left = Active();
    EXPECT_EQ(Ids(left), Ids({longGame, third}));
    Frames(10);  // the leaving goes on after the answer
    EXPECT_EQ(calls->Count("RemoveSharedGroupMembers"), 1u);
    EXPECT_EQ(ChallengeList::Ids(Stored(ChallengeList::kAccepted)),
              (std::vector<std::string>{longGame->Id, third->Id}));

    // Games whose results were seen this run are skipped by the active list only.
    Verdax::PlayFabManager::seenScoresThisRound = {longGame->Id, third->Id};
    calls->Forget();
    EXPECT_TRUE(Active().empty());
    // The seen ids are dropped before the groups are read, so skipping them costs no call.
    EXPECT_EQ(calls->Count("GetSharedGroupData"), 0u);

    LogOut();
    LogIn(bob);
    // Ann's listing cleaned her own list only. Bob's still names shortGame until his listing finds
    // it expired and takes it out as well.
    EXPECT_EQ(Ids(Invites()), Ids({longGame}));
    Frames(10);
    EXPECT_EQ(Stored(ChallengeList::kInvited), longGame->Id + ",");
}

TEST_F(StoreTest, ARecordWithoutReadableTimesIsExpired) {
    LogIn(ann);
    // In turn: no expiry, no creation, an expiry that is not a number, and both present but empty.
    // A null pointer means the field is not written to the record.
    struct Case {
        const char* expiry;
        const char* creation;
    } cases[] = {{nullptr, "1"}, {"1", nullptr}, {"soon", "1"}, {"", ""}};
    for (const auto& c : cases) {
        // Serve goes to the service directly with Ann's ticket and not through the facade, which
        // makes it possible to store a record that CreateGame would not write.
        const std::string id =
            Serve("CreateSharedGroup", json::object(), calls->tickets.back())["SharedGroupId"];
        json data = {{"partecipants", ann.id + "/Ann/0/0,"}};
        if (c.expiry) data["expiry"] = c.expiry;
        if (c.creation) data["creation"] = c.creation;
        Serve("UpdateSharedGroupData", {{"SharedGroupId", id}, {"Data", data}}, calls->tickets.back());
        // The id is put in both lists, so the checks below see it leave each of them.
        Serve("UpdateUserData",
              {{"Data", {{ChallengeList::kAccepted, id}, {ChallengeList::kInvited, id + ","}}}},
              calls->tickets.back());
        GameReply reply;
        OnlineManager::GetChallenge(id, reply.Callback());
        Wait(reply);
        EXPECT_EQ(reply.Get<0>(), nullptr) << (c.expiry ? c.expiry : "-");
        // The answer comes before the clean-up is finished, so the lists and the group are looked
        // at some frames later.
        Frames(10);
        EXPECT_EQ(Stored(ChallengeList::kAccepted), "");
        EXPECT_EQ(Stored(ChallengeList::kInvited), "");
        EXPECT_EQ(Group(id)["Members"], json::array());
    }
    EXPECT_TRUE(Logged("Something wrong with times: "));

    // A tick past its expiry a handwritten record is gone too; at its expiry it lives.
    for (int64_t offset : {0, -1}) {
        const std::string id =
            Serve("CreateSharedGroup", json::object(), calls->tickets.back())["SharedGroupId"];
        // The record carries times and no partecipants, and still loads with offset 0. With offset
        // -1 its expiry is one tick behind the clock, and the answer is null.
        Serve("UpdateSharedGroupData",
              {{"SharedGroupId", id},
               {"Data",
                {{"expiry", std::to_string(NowTicks() + offset)}, {"creation", std::to_string(NowTicks())}}}},
              calls->tickets.back());
        GameReply reply;
        OnlineManager::GetChallenge(id, reply.Callback());
        Wait(reply);
        EXPECT_EQ(reply.Get<0>() != nullptr, offset == 0);
    }
}

TEST_F(StoreTest, AnsweringInvitationsAndJoiningOnLoad) {
    LogIn(ann);
    auto first = Create({bob.id}, 2);
    auto second = Create({bob.id}, 2);
    auto third = Create({bob.id, cid.id}, 3);
    LogOut();

    LogIn(bob);
    EXPECT_EQ(Invites().size(), 3u);
    // Two acceptances at once: each list edit waits for the one before, so neither is lost.
    GameReply a, b;
    OnlineManager::AcceptInvite(first->Id, a.Callback());
    OnlineManager::AcceptInvite(second->Id, b.Callback());
    Wait(a);
    Wait(b);
    ASSERT_TRUE(a.Get<0>());
    EXPECT_EQ(ChallengeList::Ids(Stored(ChallengeList::kAccepted)),
              (std::vector<std::string>{first->Id, second->Id}));
    EXPECT_EQ(Stored(ChallengeList::kInvited), third->Id + ",");
    // Members stand in the order they joined. An invitation alone makes nobody a member, so Bob
    // appears here only after accepting.
    EXPECT_EQ(Group(first->Id)["Members"], (json::array({ann.id, bob.id})));

    // Declining drops the invitation and leaves the group alone.
    ErrorReply declined;
    OnlineManager::DeclineInvite(third->Id, declined.Callback());
    Wait(declined);
    EXPECT_EQ(Stored(ChallengeList::kInvited), "");
    EXPECT_EQ(Group(third->Id)["Members"], json::array({ann.id}));
    LogOut();

    // Cid has the game in his accepted list without being a member: the load joins him and answers the
    // game as read before the join.
    LogIn(cid);
    // Planted directly, because accepting through the facade would also have joined the group and
    // left nothing for the load to do.
    Serve("UpdateUserData", {{"Data", {{ChallengeList::kAccepted, third->Id}}}}, calls->tickets.back());
    GameReply joined;
    OnlineManager::JoinChallenge(third->Id, joined.Callback());
    Wait(joined);
    auto game = joined.Get<0>();
    ASSERT_TRUE(game);
    EXPECT_TRUE(Logged("MakeChallengeFromId - To Accept"));
    EXPECT_EQ(game->GSState, "WAITING");
    // Seats follow the order of the invitations: 0 is Ann, 1 is Bob, 2 is Cid. Cid still reads as
    // invited here, although the group read below already has him as a member.
    EXPECT_EQ(game->partecipants[2].state, AsyncGamePlayer::State::INVITED);
    EXPECT_EQ(game->partecipants[1].state, AsyncGamePlayer::State::DECLINED) << "Bob declined";
    EXPECT_EQ(Group(third->Id)["Members"], (json::array({ann.id, cid.id})));
    EXPECT_EQ(Stored(ChallengeList::kInvited), "");
}

TEST_F(StoreTest, AnInvitationPlayedOnThisDeviceIsJoinedWhileListing) {
    LogIn(ann);
    auto game = Create({bob.id}, 2);
    LogOut();
    LogIn(bob);
    DataManager& data = DataManager::Instance();
    // The current game and its save carry the online game's id, which is how the listing can tell
    // that this invitation has already been played here.
    data.CurrentGame = DataManager::GameInstance{};
    data.CurrentGame->isOnline = true;
    data.CurrentGame->savePath = game->Id;
    data.GetChallengeSnapshot(game->Id);  // the match's first save
    auto invites = Invites();
    ASSERT_EQ(invites.size(), 1u);
    // Here the answer carries the state after joining, unlike the load through JoinChallenge,
    // which answers the game as it was before.
    EXPECT_EQ(invites[0]->GSState, "ACCEPTED");
    EXPECT_EQ(Stored(ChallengeList::kAccepted), game->Id);
    EXPECT_EQ(Stored(ChallengeList::kInvited), "");
    EXPECT_EQ(Group(game->Id)["Members"], (json::array({ann.id, bob.id})));
}

TEST_F(StoreTest, WithdrawingLeavesTheGroupAndBothLists) {
    LogIn(ann);
    auto game = Create({bob.id}, 2);
    // Ann is given an invitation to her own game beside a foreign one, to show that withdrawing
    // takes her id from both lists and leaves other-game in place.
    Serve("UpdateUserData", {{"Data", {{ChallengeList::kInvited, game->Id + ",other-game,"}}}},
          calls->tickets.back());
    ErrorReply left;
    OnlineManager::WithdrawChallenge(game->Id, left.Callback());
    Wait(left);
    EXPECT_EQ(Stored(ChallengeList::kAccepted), "");
    EXPECT_EQ(Stored(ChallengeList::kInvited), "other-game,");
    EXPECT_EQ(Group(game->Id)["Members"], json::array());
    EXPECT_TRUE(Active().empty());
}

TEST_F(StoreTest, AFailedDeclineOrWithdrawalAnswersItsErrorAndChangesNothing) {
    LogIn(ann);
    auto game = Create({bob.id}, 2);
    LogOut();
    LogIn(bob);
    // The first case fails while the list is read, the other two while it is written. Code 1199 is
    // answered as GS_THROTTLE, 1300 as TIMEOUT and 1100 as GENERIC. The same invitation serves
    // each case, because a failed decline leaves it in the list.
    struct Case {
        const char* operation;
        api::CallError failure;
        PelkorError answered;
    } cases[] = {{"GetUserData", Failure(1199, "ServiceBusy"), PelkorError::GS_THROTTLE},
                 {"UpdateUserData", Failure(1300), PelkorError::TIMEOUT},
                 {"UpdateUserData", Failure(1100, "NotAllowed"), PelkorError::GENERIC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation + std::string(" ") + c.failure.name);
        calls->failNext[c.operation] = {c.failure};
        ErrorReply declined;
        OnlineManager::DeclineInvite(game->Id, declined.Callback());
        Wait(declined);
        ASSERT_TRUE(declined.Get<0>());
        EXPECT_EQ(declined.Get<0>()->type, c.answered);
        // Stored makes a GetUserData call of its own, which gets through because the one forced
        // failure was used up by the decline.
        EXPECT_EQ(Stored(ChallengeList::kInvited), game->Id + ",");
    }
    GameReply accepted;
    OnlineManager::AcceptInvite(game->Id, accepted.Callback());
    Wait(accepted);
    // The group's read after the lists fails: the player is still listed as in the game.
    calls->failNext["GetSharedGroupData"] = {Failure(1300)};
    ErrorReply left;
    OnlineManager::WithdrawChallenge(game->Id, left.Callback());
    Wait(left);
    ASSERT_TRUE(left.Get<0>());
    EXPECT_EQ(left.Get<0>()->type, PelkorError::TIMEOUT);
    // The failure goes to the caller's callback, and no line about it may turn up in the log.
    EXPECT_EQ(log.end(), std::find_if(log.begin(), log.end(),
                                      [](const std::string& line) {
                                          return line.find("forced failure (Failure)") != std::string::npos;
                                      }))
        << "no store failure popup path";
}

TEST_F(StoreTest, HangingResultsAreTheCompleteActiveGames) {
    LogIn(ann);
    auto games = std::vector{Create({}, 1), Create({}, 1), Create({}, 1)};
    // The score goes straight to the service and not through SendScore. With one seat in the game,
    // Ann's final board completes it, while the other two games still lack theirs.
    Serve("ExecuteCloudScript",
          {{"FunctionName", "SendGameScore"},
           {"FunctionParameter", {{"groupId", games[1]->Id}, {"gamescore", 7}, {"playersnap", "1%cfg$"}}}},
          calls->tickets.back());
    GamesReply hanging;
    OnlineManager::GetHangingResultsList(hanging.Callback());
    Wait(hanging);
    EXPECT_EQ(Ids(hanging.Get<0>()), Ids({games[1]}));
    // The 1% in front marks a board as final and is taken off before the snapshots are handed out.
    EXPECT_EQ(hanging.Get<0>()[0]->Snapshots, (std::vector<std::string>{"cfg$"}));

    Reply<OnlineManager::GameList, OnlineManager::GameList, PelkorResult> waiting;
    OnlineManager::GetMyWaitingGamesList(waiting.Callback());
    GamesReply open;
    OnlineManager::GetOpenGamesList(open.Callback());
    EXPECT_EQ(open.count, 0) << "answers on the main loop";
    Wait(waiting);
    Wait(open);
    // The complete game still counts among the waiting ones, so the list has three entries and not
    // two.
    EXPECT_EQ(waiting.Get<0>().size(), 3u);
    EXPECT_TRUE(waiting.Get<1>().empty());
    EXPECT_TRUE(open.Get<0>().empty());
}

// Puts Ann into a two-seat game with Bob and makes it the current online game, which SendGameEvent
// needs before it sends. The recorded calls are forgotten last, so each test counts its sends from
// zero.
class GameEventTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        LogIn(ann);
        game = Create({bob.id}, 2);
        DataManager& data = DataManager::Instance();
        data.CurrentGame = DataManager::GameInstance{};
        data.CurrentGame->isOnline = true;
        data.CurrentGame->savePath = game->Id;
        calls->Forget();
    }
    // Counts attempts and not events, so a send that is tried again adds one each time.
    size_t Sends() const { return calls->Count("ExecuteCloudScript"); }
    // Takes the latest request whatever its operation, so read it before calling Group or Stored,
    // which make requests of their own.
    json LastEvent() const { return calls->requests.back()["FunctionParameter"]; }

    OnlineManager::Game game;
};

TEST_F(GameEventTest, EventsCarryTheSeatFlagsAndStayHomeOutsideOnlineGames) {
    DataManager& data = DataManager::Instance();
    ScoreReply sent;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1", "RUNNING", 12, sent.Callback());
    Wait(sent);
    EXPECT_FALSE(sent.Get<1>());
    // The whole parameter is compared, so a field added to or missing from the event fails the
    // test as well as a wrong value.
    EXPECT_EQ(LastEvent(), (json{{"groupId", game->Id},
                                 {"gamescore", 12},
                                 {"sent", false},
                                 {"seen", false},
                                 {"expired", false},
                                 {"withdrawn", false},
                                 {"metadata", data.ConfigAsString(*data.CurrentGame)},
                                 {"playersnap", "cfg$1"}}));
    EXPECT_EQ(Entry(Group(game->Id), ann.id), "cfg$1");

    // A current online game without the player's seat sends every flag false.
    auto other = std::make_shared<AsynchGame>(*game);
    for (auto& seat : other->gameData->OrderedPlayers) {
        seat.id = "someone-else";
        // The flag is set on seats that are not Ann's, so a false seen in the event shows that it
        // is read from the player's own seat.
        seat.hasSeenResults = true;
    }
    data.CurrentOnlineGame = other;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1;2", "RUNNING", 13, nullptr);
    Frames(3);
    EXPECT_FALSE(LastEvent()["seen"].get<bool>());

    // Outside an online game nothing leaves the device, and the answer still comes on the main loop.
    calls->Forget();
    data.CurrentGame->isOnline = false;
    ScoreReply offline;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$", "RUNNING", 1, offline.Callback());
    // Still zero right after the call: callers may count on the answer not arriving inside it,
    // offline too.
    EXPECT_EQ(offline.count, 0);
    Wait(offline);
    EXPECT_FALSE(offline.Get<1>());
    EXPECT_EQ(Sends(), 0u);
}

TEST_F(GameEventTest, ABusyOrUnreachableServiceIsTriedAgainWithBackOff) {
    calls->failNext["ExecuteCloudScript"] = {Failure(1300), Failure(1199, "ServiceBusy")};
    ScoreReply sent;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1", "RUNNING", 3, sent.Callback());
    // A later event of the same game waits for this one.
    ScoreReply later;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1;2", "RUNNING", 4, later.Callback());
    // Sixty frames make a second. After 52 frames there is one send, after 67 the second, so the
    // first wait is about a second; 100 frames later the third has still not gone out, as the
    // second wait is about two.
    Frames(2);
    EXPECT_EQ(Sends(), 1u);
    Frames(50);  // under a second
    EXPECT_EQ(Sends(), 1u);
    Frames(15);
    EXPECT_EQ(Sends(), 2u);
    Frames(100);  // under two seconds more
    EXPECT_EQ(Sends(), 2u);
    Wait(sent, 60);
    EXPECT_FALSE(sent.Get<1>());
    Wait(later);
    EXPECT_EQ(Entry(Group(game->Id), ann.id), "cfg$1;2") << "the later board is the one kept";

    // The service's own retry-after is waited out when it is longer.
    api::CallError busy = Failure(1199, "ServiceBusy");
    busy.retryAfterSeconds = 3;
    calls->failNext["ExecuteCloudScript"] = {busy};
    calls->Forget();
    ScoreReply waited;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1;2;3", "RUNNING", 5, waited.Callback());
    // Three seconds are 180 frames, so at 170 the send has not been repeated. The ordinary first
    // wait would have ended near frame 60.
    Frames(170);
    EXPECT_EQ(Sends(), 1u);
    Wait(waited, 30);
    EXPECT_EQ(Sends(), 2u);
}

TEST_F(GameEventTest, GivingUpAndRefusalsAnswerTimeout) {
    // Five forced failures for five sends: a sixth attempt would get through and the event would
    // succeed. The limit of 60 * 20 frames below allows twenty seconds for the growing waits.
    calls->failNext["ExecuteCloudScript"] = {Failure(1300), Failure(1300), Failure(1300), Failure(1300),
                                             Failure(1300)};
    ScoreReply gaveUp;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1", "RUNNING", 3, gaveUp.Callback());
    Wait(gaveUp, 60 * 20);
    EXPECT_EQ(Sends(), 5u);
    ASSERT_TRUE(gaveUp.Get<1>());
    EXPECT_EQ(gaveUp.Get<1>()->type, PelkorError::TIMEOUT);

    // The function refusing the event (a score out of range) is answered at once.
    calls->Forget();
    ScoreReply refused;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1", "RUNNING", 100000000, refused.Callback());
    Wait(refused);
    EXPECT_EQ(Sends(), 1u);
    ASSERT_TRUE(refused.Get<1>());
    EXPECT_EQ(refused.Get<1>()->type, PelkorError::TIMEOUT);

    // A call the service refused is not tried again either.
    calls->Forget();
    calls->failNext["ExecuteCloudScript"] = {Failure(1000, "InvalidParams")};
    ScoreReply invalid;
    OnlineManager::Gameplay::SendGameEvent(game->Id, "cfg$1", "RUNNING", 1, invalid.Callback());
    Wait(invalid);
    EXPECT_EQ(Sends(), 1u);
    EXPECT_TRUE(invalid.Get<1>());
}

TEST_F(GameEventTest, TheFinalScoreMarksTheBoardAndTheEndedList) {
    // SendScore marks the player's seat in the current online game. Making that the same object as
    // game lets HasSentScore be checked on it below.
    DataManager::Instance().CurrentOnlineGame = game;
    std::string many;
    // Makes 21 entries, old-game-0 to old-game-20. With the new id in front, old-game-0 to
    // old-game-18 stay, which is 1 + 19 = 20 entries, the most the ended list keeps.
    for (int i = 0; i < 21; ++i) many += "old-game-" + std::to_string(i) + ",";
    struct Case {
        std::string stored;
        std::string expected;
    } cases[] = {
        {",", game->Id + ","},
        {"a-1,b-2,c-3,d-4,e-5,", game->Id + ",a-1,b-2,c-3,d-4,e-5,"},
        {"a-1," + game->Id + ",", game->Id + ",a-1,"},
        {many, game->Id + "," + many.substr(0, many.find("old-game-19,"))},
    };
    for (const auto& c : cases) {
        platform::PlayerPrefs::SetString(StoredKeys::Ended, c.stored);
        ScoreReply sent;
        OnlineManager::SendScore(game->Id, 0, 31, 2, "cfg$1;2", sent.Callback());
        Wait(sent);
        EXPECT_FALSE(sent.Get<1>());
        EXPECT_EQ(platform::PlayerPrefs::GetString(StoredKeys::Ended), c.expected);
    }
    EXPECT_EQ(LastEvent()["playersnap"], "1%cfg$1;2");
    EXPECT_TRUE(LastEvent()["sent"].get<bool>());
    EXPECT_TRUE(game->HasSentScore());
    ScoreReply again;
    // The board already carries its final mark. It must go out as it is, without a second 1% in
    // front.
    OnlineManager::SendScore(game->Id, 0, 31, 2, "1%cfg$1;2", again.Callback());
    Wait(again);
    EXPECT_EQ(LastEvent()["playersnap"], "1%cfg$1;2");
    EXPECT_EQ(Entry(Group(game->Id), ann.id), "1%cfg$1;2");
}

}  // namespace
}  // namespace backend::testing
