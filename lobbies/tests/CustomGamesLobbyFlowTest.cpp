#include <gtest/gtest.h>

#include "app/StoredKeys.h"
#include "app/popups/GenericPopup.h"
#include "backend/PlayFabManager.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "social/AcknowledgeResults.h"

using platform::GameObject;

namespace {

class CustomGamesLobbyFlowTest : public CustomGamesLobbyScene {
protected:
    // The row of the game wherever the page placed it.
    CustomGameSlot* RowOf(const std::string& id) {
        for (const auto& node : lobby->onlineGamesSlotList) {
            auto* slot = node ? node->GetComponent<CustomGameSlot>() : nullptr;
            if (slot && slot->onlineGame && slot->onlineGame->Id == id && node->activeSelf()) return slot;
        }
        return nullptr;
    }
    std::optional<AsynchGameState> StateOf(const std::string& id) {
        for (const OnlineGameInfo& info : lobby->onlineGamesList)
            if (info.game && info.game->Id == id) return info.gameState;
        return std::nullopt;
    }
    CustomGameDetails* OpenDetailsOf(const std::string& id) {
        CustomGameSlot* row = RowOf(id);
        EXPECT_TRUE(row) << id;
        if (!row) return nullptr;
        Tap(row->gameObject());
        return platform::Object::FindObjectOfType<CustomGameDetails>();
    }
    int32_t ServerExp(const std::string& playerId) {
        std::optional<int32_t> exp;
        OnlineManager::GetPlayerInfo(playerId, [&](PelkorResult, const PlayerInfo& info) { exp = info.exp; });
        EXPECT_TRUE(StepUntil([&] { return exp.has_value(); }));
        return exp.value_or(-1);
    }
    GenericPopup* TopPopup() {
        GameObject* popup = Menu().currentPopupInstance();
        return popup ? popup->GetComponent<GenericPopup>() : nullptr;
    }
};

// Logged out: the newest local game's row opens its details, which resume it at once; deleting from them
// removes its file and the next newest takes the row.
TEST_F(CustomGamesLobbyFlowTest, TheResumeRowResumesLoggedOutAndDeletionRemovesTheFile) {
    BootHeadless();
    DataManager& data = DataManager::Instance();
    const std::string older = SaveLocal(701, 600);
    const std::string newer = SaveLocal(702, 60);
    OpenLobby();
    ASSERT_TRUE(lobby && lobby->offlineGamesSlotList.size() == 1u);
    Tap(*lobby->offlineGamesSlotList[0]);
    auto* details = platform::Object::FindObjectOfType<CustomGameDetails>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::UNFINISHED);
    EXPECT_FALSE(details->onlineGame);
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->savePath, newer);

    Tap(details->deleteButton->gameObject());
    ASSERT_TRUE(TopPopup());
    Tap(TopPopup()->confirmButton->gameObject());
    Frames(2);
    EXPECT_FALSE(data.Folder().FileExists(newer));
    EXPECT_TRUE(data.Folder().FileExists(older));
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    ASSERT_EQ(lobby->offlineGamesSlotList.size(), 1u);
    auto* resume = lobby->offlineGamesSlotList[0]->GetComponent<ScoreAttackResumeSlot>();
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->Game().savePath, older);

    Tap(resume->gameObject());
    details = platform::Object::FindObjectOfType<CustomGameDetails>();
    ASSERT_TRUE(details);
    Tap(details->playButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return InMatch(); }, 60));
    EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, older);
    EXPECT_EQ(
        platform::Object::FindObjectOfType<ZEVBridge>()->rulebook->matchState.MatchStateConfig().randomSeed,
        701);
}

// An invitation declined from its details, and a game its creator withdraws from: both rows go and stay gone
// at the next polls.
TEST_F(CustomGamesLobbyFlowTest, DeclineAndWithdrawRemoveTheirRows) {
    BootHeadless();
    SignUp("Ann");
    SignUp("Bea");
    const std::string bea = LogIn("Bea");
    LogIn("Ann");
    const std::string declined = CreateOnBackend({bea}, 31);
    const std::string withdrawn = CreateOnBackend({bea}, 32);

    LogIn("Bea");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->receivedTransform, 2));
    CustomGameDetails* details = OpenDetailsOf(declined);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::INVITED);
    Tap(details->deleteButton->gameObject());
    ASSERT_TRUE(TopPopup());
    Tap(TopPopup()->confirmButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<CustomGameDetails>(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return RowOf(declined) == nullptr && RowOf(withdrawn) != nullptr; }, 30));
    Seconds(5);
    EXPECT_EQ(RowOf(declined), nullptr) << "not back at the next poll";
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    Tap(Labelled("Back"));
    Seconds(0.5);

    LogIn("Ann");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->runningTransform, 2));
    details = OpenDetailsOf(withdrawn);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::UNFINISHED);
    Tap(details->deleteButton->gameObject());
    ASSERT_TRUE(TopPopup());
    Tap(TopPopup()->confirmButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<CustomGameDetails>(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return RowOf(withdrawn) == nullptr; }, 30));
    // The page may be cleared until the next poll has answered.
    EXPECT_TRUE(StepUntil(
        [&] { return Ids(RowsOf(lobby->runningTransform)) == std::vector<std::string>{declined}; }, 60));
    EXPECT_EQ(RowOf(withdrawn), nullptr);
}

// The whole life of one game between two accounts, by taps: Ann creates it for Bea on the creation page, Bea
// accepts from her received invitations and plays it, Ann plays it, both find it finished, and Ann's tap on
// it shows the results; acknowledging them removes the row and rewards her once.
TEST_F(CustomGamesLobbyFlowTest, AGameFromInvitationToAcknowledgedResults) {
    BootHeadless();
    SignUp("Ann");
    SignUp("Bea");
    Friends("Ann", "Bea");
    const std::string ann = LogIn("Ann");
    ASSERT_TRUE(OpenLobby());
    const std::string id = CreateForTheFriend();
    ASSERT_FALSE(id.empty());
    LeaveMatch();

    // Bea: the invitation opens its details as an invitation; accepting enters the match.
    LogIn("Bea");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->receivedTransform, 1));
    CustomGameDetails* details = OpenDetailsOf(id);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::INVITED);
    Tap(details->playButton->gameObject());
    PlayToTheEndAndBackToMenu(5);
    if (HasFatalFailure()) return;
    // The final board went: the game is in "ended", so it waits among the received ones.
    EXPECT_NE(platform::PlayerPrefs::GetString(StoredKeys::Ended, StoredKeys::EndedDefault).find(id + ","),
              std::string::npos);
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return RowOf(id) != nullptr; }, 60));
    EXPECT_EQ(StateOf(id), AsynchGameState::WAITING);
    EXPECT_EQ(Ids(RowsOf(lobby->receivedTransform)), std::vector<std::string>{id});
    details = OpenDetailsOf(id);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::WAITING);
    details->Close();
    Frames(2);

    // Ann: her own game is hers to play. "ended" is this device's, which Bea's board went from, so the row
    // waits among the received ones; the details follow the game's own seats.
    Tap(Labelled("Back"));
    Seconds(0.5);
    LogIn("Ann");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return RowOf(id) != nullptr; }, 60));
    EXPECT_EQ(StateOf(id), AsynchGameState::WAITING);
    details = OpenDetailsOf(id);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameMode, GameDetailsMode::UNFINISHED);
    Tap(details->playButton->gameObject());
    PlayToTheEndAndBackToMenu(6);
    if (HasFatalFailure()) return;

    // Both boards are in: finished for Bea too.
    LogIn("Bea");
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->completedTransform, 1));
    EXPECT_EQ(StateOf(id), AsynchGameState::COMPLETE);
    Tap(Labelled("Back"));
    Seconds(0.5);

    LogIn("Ann");
    const int32_t expBefore = ServerExp(ann);
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(WaitForRows(lobby->completedTransform, 1));
    Tap(RowsOf(lobby->completedTransform)[0]->gameObject());
    EXPECT_FALSE(platform::Object::FindObjectOfType<CustomGameDetails>());
    AcknowledgeResults* results = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            results = platform::Object::FindObjectOfType<AcknowledgeResults>();
            return results && results->acknowledgeButton &&
                   results->acknowledgeButton->isActiveAndEnabled() &&
                   results->acknowledgeButton->interactable();
        },
        60));
    // The poll goes on behind the popup; the acknowledged game has no row any more.
    ASSERT_TRUE(
        StepUntil([&] { return RowOf(id) == nullptr && !lobby->completedTransform->activeSelf(); }, 30));
    Seconds(8);
    Tap(results->acknowledgeButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<AcknowledgeResults>(); }, 30));
    Seconds(6);
    EXPECT_EQ(RowOf(id), nullptr);
    const int32_t expAfter = ServerExp(ann);
    EXPECT_GT(expAfter, expBefore);
    Seconds(6);
    EXPECT_EQ(ServerExp(ann), expAfter) << "rewarded once";
    EXPECT_TRUE(Shown("NoGames"));
}

}  // namespace
