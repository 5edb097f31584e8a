/*
 * Plays two custom-games scenarios between the accounts Ann and Bea, built from the inherited
 * taps, log-ins and backend calls. One process plays both sides, so each change of player is a
 * LogIn and the steps after it act for whoever signed in last. The first test creates a game
 * through the pages and finds it as the friend's invitation. The second builds a finished game
 * straight on the backend, then follows its results popup and the exp it brings.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "social/AcknowledgeResults.h"

using platform::GameObject;

namespace {

class CustomGamesLobbyOnlineTest : public CustomGamesLobbyScene {};

TEST_F(CustomGamesLobbyOnlineTest, AGameMadeOnTheCreationPageIsTheFriendsReceivedInvitation) {
    BootHeadless();
    SignUp("Ann");
    SignUp("Bea");
    Friends("Ann", "Bea");
    LogIn("Ann");
    ASSERT_TRUE(OpenLobby());
    const std::string id = CreateForTheFriend();
    ASSERT_FALSE(id.empty());
    LeaveMatch();

    LogIn("Bea");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->receivedTransform, 1));
    EXPECT_EQ(Ids(RowsOf(lobby->receivedTransform)), std::vector<std::string>{id});
    EXPECT_FALSE(lobby->runningTransform->activeSelf());
    EXPECT_FALSE(lobby->completedTransform->activeSelf());
    EXPECT_FALSE(lobby->awaitingTransform->activeSelf());
    // Child 1 of a header is its separator, hidden for whichever section is the first one showing.
    EXPECT_FALSE(lobby->receivedTransform->GetChild(1)->activeSelf()) << "no section above it";
    EXPECT_FALSE(Shown("NoGames"));
    EXPECT_FALSE(Shown("Loading"));
    CustomGameSlot* row = RowsOf(lobby->receivedTransform)[0];
    EXPECT_EQ(row->thisPlayerText->text(), "Bea");
    EXPECT_TRUE(row->invitedPlayers[0]->activeSelf());
    EXPECT_EQ(row->invitedPlayersText[0]->text(), "Ann");
    EXPECT_TRUE(row->ownerIcons[0]->activeSelf());
    EXPECT_FALSE(row->invitedPlayers[1]->activeSelf());
    EXPECT_FALSE(row->morePlayers->activeSelf());
    EXPECT_EQ(lobby->onlineGamesList.size(), 1u);
    EXPECT_EQ(lobby->onlineGamesList[0].gameState, AsynchGameState::INVITE_IN);
}

// A finished game's row opens the results, never the details; acknowledging them removes the row for the run
// and rewards the player once on the server.
TEST_F(CustomGamesLobbyOnlineTest, AFinishedGamesTapShowsTheResultsAndTheRewardComesOnce) {
    BootHeadless();
    SignUp("Ann");
    SignUp("Bea");
    const std::string bea = LogIn("Bea");
    const std::string ann = LogIn("Ann");
    // Ann's 60 goes in first; Bea has to accept before her 45 can complete the game, which Ann
    // then finds under the completed header.
    const std::string id = CreateOnBackend({bea}, 51);
    SendFinalOnBackend(id, 60);
    LogIn("Bea");
    AcceptOnBackend(id);
    SendFinalOnBackend(id, 45);
    LogIn("Ann");
    // Asks the server again on each call and steps frames until it answers; -1 means no answer
    // came, and the wait has then already failed the test.
    auto serverExp = [&] {
        std::optional<int32_t> exp;
        OnlineManager::GetPlayerInfo(ann, [&](PelkorResult, const PlayerInfo& info) { exp = info.exp; });
        EXPECT_TRUE(StepUntil([&] { return exp.has_value(); }));
        return exp.value_or(-1);
    };
    const int32_t before = serverExp();

    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->completedTransform, 1));
    Tap(RowsOf(lobby->completedTransform)[0]->gameObject());
    AcknowledgeResults* results = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            results = platform::Object::FindObjectOfType<AcknowledgeResults>();
            return results && results->acknowledgeButton &&
                   results->acknowledgeButton->isActiveAndEnabled() &&
                   results->acknowledgeButton->interactable();
        },
        60));
    // Looked at before the acknowledge tap: the id must be in the seen list as soon as the button
    // can be pressed.
    const auto& seen = Verdax::PlayFabManager::seenScoresThisRound;
    EXPECT_NE(std::find(seen.begin(), seen.end(), id), seen.end());
    // The poll goes on behind the popup: the acknowledged game's row goes at the next rebuild.
    ASSERT_TRUE(StepUntil([&] { return !lobby->completedTransform->activeSelf(); }, 30));
    Seconds(8);
    Tap(results->acknowledgeButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<AcknowledgeResults>(); }, 30));
    Seconds(6);
    EXPECT_TRUE(RowsOf(lobby->completedTransform).empty());
    const int32_t after = serverExp();
    EXPECT_GT(after, before);
    // Gives a second reward time to arrive before the exp is compared with the first reading after
    // the tap.
    Seconds(6);
    EXPECT_EQ(serverExp(), after) << "rewarded once";
}

}  // namespace
