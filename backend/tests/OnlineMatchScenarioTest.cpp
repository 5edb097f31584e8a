/*
 * Plays one seeded two-player game to its end in a single process, with Ann and Bob signing in by
 * turns, and checks after each stage which lobby lists hold the game. A player's part runs from
 * login through a lobby refresh to a match whose events are all answered; once both have finished,
 * each sees the results, acknowledges them and leaves. The session and DataManager are shared, so
 * one player logs out before the other logs in. A second test covers the running-games filter, the
 * index getters and the lobby's listening switch with hand-made games.
 */
#include "backend/GenericLobbyLogic.h"
#include "backend/tests/OnlineGamesHarness.h"
#include "backend/tests/OnlineMatchDriver.h"

namespace backend::testing {
namespace {

class OnlineMatchScenario : public OnlineGamesTest {
protected:
    // One refresh of the lobby, as the screen runs it.
    void Pass(GenericLobbyLogic& lobby) {
        // Either callback ends the wait; an abort then fails the second check instead of running
        // into the step limit.
        bool completed = false, aborted = false;
        facade->StartCoroutine(lobby.FetchData([&] { completed = true; }, [&] { aborted = true; }));
        ASSERT_TRUE(StepUntil([&] { return completed || aborted; }));
        EXPECT_TRUE(completed);
    }
    void Play(OnlineMatch& match) {
        // The bound of 500 keeps a match that never finishes from hanging the test; it then fails
        // on Ended. Frames run between the moves so that their events can go out.
        for (int step = 0; step < 500 && match.Step(); ++step) Frames();
        EXPECT_TRUE(match.Ended());
        // Answers may trail behind the moves, so `failures` is read only after the last event is
        // settled; a late failure would be missed otherwise.
        ASSERT_TRUE(StepUntil([&] { return match.Settled(); }, 6000));
        EXPECT_EQ(match.failures, 0);
    }
    // The lobby's lists by game id: waiting, invites out, running, invites, open, completed.
    static std::vector<std::vector<std::string>> Lists(const GenericLobbyLogic& lobby) {
        // Expected values are compared by position: {{id}, {}, {id}, {}, {}, {}} means the game is
        // listed as waiting and as running, and nowhere else.
        return {Ids(lobby.myWaitingChallengesList), Ids(lobby.myInvitesOutList),
                Ids(lobby.runningChallengesList),   Ids(lobby.invitesChallengesList),
                Ids(lobby.availableChallengesList), Ids(lobby.completedChallengesList)};
    }
    using V = std::vector<std::string>;

    // Opens the finished game's results: the other seat's board replayed, the acknowledgement, the seen flag
    // as a game event and the leave of the result screen.
    void SeeResults(const OnlineManager::Game& game, const Account& me, int32_t otherScore) {
        ASSERT_TRUE(game);
        EXPECT_EQ(game->State, AsynchGameState::COMPLETE);
        const auto& seats = game->Players();
        ASSERT_EQ(seats.size(), 2u);
        // The other seat's score is checked from two sides: against a replay of the snapshot at
        // the same index, and against what that player's own match counted.
        for (size_t i = 0; i < seats.size(); ++i) {
            if (seats[i].id == me.id) continue;
            EXPECT_TRUE(seats[i].hasSentScore);
            EXPECT_EQ(ReplayScore(game->Snapshots[i]), seats[i].score)
                << "the other board replays to its score";
            EXPECT_EQ(seats[i].score, otherScore);
        }
        ErrorReply acked;
        OnlineManager::ACKResult(game->Id, acked.Callback(), "");
        Wait(acked);

        DataManager& data = DataManager::Instance();
        // The save text below comes from DataManager, so a current game that carries this game's
        // id is put there first.
        data.CurrentGame = SeededMatch(0);
        data.CurrentGame->savePath = game->Id;
        data.CurrentOnlineGame = game;
        ASSERT_TRUE(game->Me());
        game->Me()->hasSeenResults = true;
        ScoreReply seen;
        // The 0 sent here must not replace the recorded score. Ann sends it first, and Bob's later
        // call still expects annMatch.Score() and a matching board at her seat.
        OnlineManager::Gameplay::SendGameEvent(game->Id, "1%" + data.GetSaveString(), "COMPLETED", 0,
                                               seen.Callback());
        Wait(seen);
        EXPECT_FALSE(seen.Get<1>());

        Reply<> left;
        Verdax::PlayFabManager::Current()->LeaveGame(game->Id, left.Callback());
        Wait(left);
        // Comes last, after the server has answered the leave.
        data.ChallengeAcknowledged(*game);
    }
};

TEST_F(OnlineMatchScenario, TwoPlayersSigningInInTurnFinishASeededMatch) {
    const Account ann = NewPlayer("Ann");
    const Account bob = NewPlayer("Bob");
    configText = ConfigText(SeededMatch(20240301));

    LogIn(ann);
    GenericLobbyLogic lobby;
    int refreshes = 0;
    // Starts on a value other than the expected WAITING, so the check below can pass only if the
    // listener set it.
    AsynchGameState refreshed = AsynchGameState::AVAILABLE;
    lobby.RefreshAvailable.AddListener([&](AsynchGameState list) {
        ++refreshes;
        refreshed = list;
    });
    lobby.Active(true);
    auto created = Create({bob.id}, 2);
    ASSERT_TRUE(created);
    const std::string id = created->Id;
    // A pushed "challenge joined" refreshes the waiting list.
    ChallengeMessageListener::Deliver(ChallengeMessageListener::kChallengeJoined, {{"challengeId", id}});
    ASSERT_TRUE(StepUntil([&] { return refreshes == 1; }));
    EXPECT_EQ(refreshed, AsynchGameState::WAITING);
    EXPECT_EQ(Ids(lobby.myWaitingChallengesList), V{id});
    Pass(lobby);
    // The owner's game is listed as waiting and running at once, even before Bob has accepted.
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{id}, {}, {id}, {}, {}, {}}));
    lobby.Active(false);
    ChallengeMessageListener::Deliver(ChallengeMessageListener::kChallengeStarted, {{"challengeId", id}});
    Frames(10);
    EXPECT_EQ(refreshes, 1) << "an inactive lobby hears no messages";
    LogOut();

    LogIn(bob);
    Pass(lobby);
    // For Bob the same game is nothing but an invitation until he accepts it; then his lists look
    // like Ann's.
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{}, {}, {}, {id}, {}, {}}));
    EXPECT_EQ(lobby.invitesChallengesList[0]->GSState, "WAITING");
    GameReply accepted;
    facade->StartCoroutine(lobby.AcceptInvite(id, accepted.Callback()));
    Wait(accepted);
    ASSERT_TRUE(accepted.Get<0>());
    Pass(lobby);
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{id}, {}, {id}, {}, {}, {}}));

    OnlineMatch bobMatch(accepted.Get<0>());
    Play(bobMatch);
    Pass(lobby);
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{id}, {}, {id}, {}, {}, {}})) << "Ann has not finished";
    // His score is in, but the game stays under running until Ann has finished as well.
    EXPECT_TRUE(lobby.runningChallengesList[0]->HasSentScore());
    LogOut();

    LogIn(ann);
    GameReply joined;
    // Ann comes back in a new session, so she fetches the game again by id and doesn't use the
    // object from its creation.
    facade->StartCoroutine(lobby.JoinChallenge(id, joined.Callback()));
    Wait(joined);
    OnlineMatch annMatch(joined.Get<0>());
    Play(annMatch);
    Pass(lobby);
    // Finishing moves the game from running to completed, while the waiting list keeps it until
    // she leaves.
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{id}, {}, {}, {}, {}, {id}}))
        << "a complete game is no running game";
    SeeResults(lobby.completedChallengesList[0], ann, bobMatch.Score());
    Pass(lobby);
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{}, {}, {}, {}, {}, {}}));
    LogOut();

    LogIn(bob);
    Pass(lobby);
    // Ann's leave cleared her own lists only; Bob still finds the game in his.
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{id}, {}, {}, {}, {}, {id}}));
    SeeResults(lobby.completedChallengesList[0], bob, annMatch.Score());
    Pass(lobby);
    EXPECT_EQ(Lists(lobby), (std::vector<V>{{}, {}, {}, {}, {}, {}}));

    // The record keeps both final boards and both acknowledgements.
    json record = Serve("GetSharedGroupData", {{"SharedGroupId", id}}, Ticket(ann.email, "secret1"));
    EXPECT_EQ(record["Data"]["State"]["Value"], "COMPLETE");
    auto data = JsonRecord::Read<AsyncGameData>(record["Data"]["gameData"]["Value"].get<std::string>());
    ASSERT_TRUE(data);
    for (const auto& seat : data->OrderedPlayers) {
        EXPECT_TRUE(seat.hasSeenResults) << seat.displayName;
        EXPECT_TRUE(seat.hasSentScore) << seat.displayName;
    }
}

TEST_F(OnlineMatchScenario, TheRunningFilterIndexesAndTheModuleSwitch) {
    // The filter needs to know which seat is the player's own, so a live session with that id is
    // set directly, without a login.
    OnlineManager::SetLiveSession(
        std::make_shared<OnlineManager::playFabSession>(json{{"UserID", "me-000001"}}));
    auto game = [](AsynchGameState state, bool withdrawn) {
        auto made = std::make_shared<AsynchGame>();
        made->State = state;
        made->gameData = AsyncGameData{};
        made->gameData->PlayerNum = 2;
        AsyncGamePlayer me("me-000001", "Me", 0, "0", false), other("other-01", "O", 0, "0", false);
        me.hasWithdrawn = withdrawn;
        // The own seat comes second, so the filter has to find it by id and not by position.
        made->gameData->OrderedPlayers = {other, me};
        return made;
    };
    auto kept = game(AsynchGameState::RUNNING, false);
    // Of three games one stays: the first is dropped for its state, the last because the player
    // has withdrawn although it is still running.
    auto running = GenericLobbyLogic::RunningFilter(
        {game(AsynchGameState::COMPLETE, false), kept, game(AsynchGameState::RUNNING, true)});
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0], kept);

    GenericLobbyLogic lobby;
    lobby.runningChallengesList = running;
    EXPECT_EQ(lobby.GetRunningAtIndex(0), kept);
    // With one running game the count is 1, one past the last index, and gives null, as does index
    // 0 of an empty list.
    EXPECT_EQ(lobby.GetRunningAtIndex(lobby.RunningCount()), nullptr);
    EXPECT_EQ(lobby.GetCompletedAtIndex(0), nullptr);

    // Handlers are counted for the whole process, so the test compares with the number before.
    // Switching on twice may add one handler only.
    const size_t before = ChallengeMessageListener::HandlerCount(ChallengeMessageListener::kChallengeJoined);
    lobby.Active(true);
    lobby.Active(true);
    EXPECT_EQ(ChallengeMessageListener::HandlerCount(ChallengeMessageListener::kChallengeJoined), before + 1);
    lobby.Active(false);
    EXPECT_EQ(ChallengeMessageListener::HandlerCount(ChallengeMessageListener::kChallengeJoined), before);
    // The live session is static and would otherwise carry over into the next test.
    OnlineManager::LogoutPlayFabSes();
}

}  // namespace
}  // namespace backend::testing
