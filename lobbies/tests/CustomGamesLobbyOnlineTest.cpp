#include <gtest/gtest.h>

#include "lobbies/tests/CustomGamesLobbyScene.h"

using platform::GameObject;

namespace {

class CustomGamesLobbyOnlineTest : public CustomGamesLobbyScene {
protected:
    // Rows of the last rebuild once a fetch has come back with the wanted count under a header.
    bool WaitForRows(const platform::Ref<GameObject>& header, size_t count) {
        return StepUntil([&] { return RowsOf(header).size() == count; }, 60);
    }
    void LeaveMatch() {
        auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        ASSERT_TRUE(bridge && bridge->interactions);
        bridge->interactions->QuitGameplay();
        ASSERT_TRUE(StepUntil([this] { return InMenu(); }));
        Seconds(1.5);
    }
};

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

}  // namespace
