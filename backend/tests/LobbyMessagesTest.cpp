// The lobby logic fed by the event client's message pulls, on the built-in service.
#include <algorithm>
#include <set>

#include "backend/GenericLobbyLogic.h"
#include "backend/events/EventClient.h"
#include "backend/events/EventMessageSource.h"
#include "backend/tests/OnlineGamesHarness.h"

namespace backend::testing {
namespace {

class LobbyMessages : public OnlineGamesTest {
protected:
    using V = std::vector<std::string>;

    // Bob takes his seat in the game from his own device.
    void BobJoins(const std::string& game) {
        Serve("ExecuteCloudScript",
              {{"FunctionName", "AddSharedGroupMember"}, {"FunctionParameter", {{"groupId", game}}}},
              Ticket(bob.email, "secret1"));
    }
    // One pull period, the pull and the lobby's refreshes it sets off.
    static constexpr int kOnePull = static_cast<int>(EventMessageSource::kPullSeconds * 60) + 120;

    Account ann, bob;
};

TEST_F(LobbyMessages, BobsAcceptRefreshesAnnsActiveLobbyWithinOnePull) {
    ann = NewPlayer("Ann");
    bob = NewPlayer("Bob");
    LogIn(ann);
    GenericLobbyLogic lobby;
    std::multiset<AsynchGameState> refreshed;
    lobby.RefreshAvailable.AddListener([&](AsynchGameState list) { refreshed.insert(list); });
    const std::multiset<AsynchGameState> joinedAndStarted = {AsynchGameState::WAITING,
                                                             AsynchGameState::RUNNING};

    lobby.Active(true);
    auto first = Create({bob.id}, 2);
    ASSERT_TRUE(first);
    calls->Forget();
    BobJoins(first->Id);
    // Bob's seat was the last open one: Ann hears "challenge joined" and "challenge started".
    ASSERT_TRUE(StepUntil([&] { return refreshed.size() == 2; }, kOnePull)) << AllLog();
    EXPECT_EQ(refreshed, joinedAndStarted);
    EXPECT_EQ(calls->Count(EventClient::kMessages), 1u) << "within one pull";
    EXPECT_EQ(Ids(lobby.myWaitingChallengesList), V{first->Id});
    EXPECT_EQ(Ids(lobby.runningChallengesList), V{first->Id});

    lobby.Active(false);
    auto second = Create({bob.id}, 2);
    ASSERT_TRUE(second);
    calls->Forget();
    refreshed.clear();
    BobJoins(second->Id);
    Frames(3 * kOnePull);
    EXPECT_EQ(calls->Count(EventClient::kMessages), 0u) << "an inactive lobby pulls nothing";
    EXPECT_TRUE(refreshed.empty());

    // The messages waited on the service for the next listener.
    lobby.Active(true);
    ASSERT_TRUE(StepUntil([&] { return refreshed.size() == 2; }, kOnePull)) << AllLog();
    EXPECT_EQ(refreshed, joinedAndStarted);
    V both = {first->Id, second->Id};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(Ids(lobby.runningChallengesList), both);
    lobby.Active(false);
}

}  // namespace
}  // namespace backend::testing
