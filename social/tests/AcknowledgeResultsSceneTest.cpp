#include <gtest/gtest.h>

#include "app/ExpHelpers.h"
#include "social/FriendGraphicSlot.h"
#include "social/ResultRewards.h"
#include "social/tests/OnlineResultsScene.h"

namespace {

using AcknowledgeResultsScene = OnlineResultsScene;

// The custom-games lobby page as the popup sees it, noting what the acknowledgement asks of it.
class LobbyProbe : public platform::Component, public ResultsLobby {
public:
    const std::vector<std::string>& FriendListIds() const override { return friends; }
    void ClearGraphic() override { calls.push_back("ClearGraphic"); }
    void OnlineReturn() override { calls.push_back("OnlineReturn"); }
    void UpdateGameListGraphic() override { calls.push_back("UpdateGameListGraphic"); }
    std::vector<std::string> friends;
    std::vector<std::string> calls;
};

TEST_F(AcknowledgeResultsScene, TwoAccountsFinishAGameAndEachGetsItsRewardOnAcknowledge) {
    const Played played = PlayTwoPlayerGame();
    const Game game = Completed(played.id);
    ASSERT_TRUE(game);
    EXPECT_TRUE(LocalCopyExists(played.id));
    const bool seen = MarkSeen(*game);
    EXPECT_FALSE(seen);
    auto* lobby =
        platform::GameObject::Create("Lobby", Menu().Element("DefaultCanvas"))->AddComponent<LobbyProbe>();
    AcknowledgeResults* popup = OpenResults(*game, seen);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->leaderboardLoadingPatch->activeSelf());
    EXPECT_TRUE(popup->rewardGranted());

    // Ranked best first, each row with its place.
    ASSERT_EQ(popup->instantiatedLeaderboardSlots.size(), 2u);
    const auto& rows = popup->instantiatedLeaderboardSlots;
    EXPECT_EQ(rows[0]->score, std::max(played.annScore, played.bobScore));
    EXPECT_EQ(rows[1]->score, std::min(played.annScore, played.bobScore));
    EXPECT_EQ(rows[0]->rankText->text(), "#1");
    EXPECT_EQ(rows[1]->rankText->text(), "#2");
    EXPECT_EQ(rows[0]->gameObject().GetSiblingIndex(), 0);
    ASSERT_TRUE(popup->expansionExpSlot);

    const auto gains = GainsOf(played, true);
    EXPECT_EQ(gains.base, 100) << "Ann wins " << played.annScore << " to " << played.bobScore;
    EXPECT_EQ(popup->baseExp, gains.base);
    EXPECT_EQ(popup->mainDeckExp, gains.deck);
    Seconds(4);  // the recap runs out
    const int32_t total = gains.base + gains.deck;
    EXPECT_EQ(StoredExp(), total);
    EXPECT_EQ(StoredDeck("Classic"), gains.deck);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), total) << "the session follows";
    EXPECT_EQ(popup->playerLevelLabel->text(), std::to_string(ExpHelpers::CalculateLevel(total)));
    EXPECT_EQ(popup->expansionExpSlot->currentLevelText->text(),
              std::to_string(ExpHelpers::CalculateDeckLevel(gains.deck)));
    EXPECT_FALSE(popup->skipRewardButton->gameObject().activeSelf());
    EXPECT_FALSE(Lists(played.id)) << "the seat was left";

    EXPECT_TRUE(lobby->calls.empty());
    Tap(*popup->acknowledgeButton);
    Frames(2);
    EXPECT_EQ(platform::Object::FindObjectOfType<AcknowledgeResults>(true), nullptr);
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(lobby->calls,
              (std::vector<std::string>{"ClearGraphic", "OnlineReturn", "UpdateGameListGraphic"}));
    EXPECT_FALSE(LocalCopyExists(played.id));
    EXPECT_EQ(StoredExp(), total) << "acknowledging grants nothing more";

    // Bob finds his own seat by his id and gets his reward, his deck stopping at its top.
    LogOut();
    EXPECT_EQ(LogIn("Bob"), bob);
    const Game bobs = Completed(played.id);
    ASSERT_TRUE(bobs);
    AcknowledgeResults* bobPopup = OpenResults(*bobs, MarkSeen(*bobs));
    ASSERT_TRUE(bobPopup);
    Seconds(4);
    const auto bobGains = GainsOf(played, false);
    EXPECT_EQ(bobPopup->mainDeckExp, 5);
    EXPECT_EQ(StoredExp(), bobGains.base + 5);
    EXPECT_EQ(StoredDeck("Classic"), 1125);
    // The store logs its own steps at error level; none of the popup's complaints may be among them.
    for (const auto& line : errors) EXPECT_EQ(line.find("AcknowledgeResults"), std::string::npos) << line;
}

// A throttled acknowledgement runs the chain twice on one popup: one reward, one set of rows. A game that
// comes back after its seat had seen its results (its leave failed) grants nothing.
TEST_F(AcknowledgeResultsScene, RewardsAreNotRepeated) {
    const Played played = PlayTwoPlayerGame("", true);
    EXPECT_EQ(played.annScore, played.bobScore) << "a tie";
    const Game game = Completed(played.id);
    ASSERT_TRUE(game);
    const bool seen = MarkSeen(*game);
    AcknowledgeResults* popup = OpenResults(*game, seen);
    ASSERT_TRUE(popup);
    Acknowledge(*popup, *game, seen);
    Seconds(4);
    const auto gains = GainsOf(played, true);
    EXPECT_EQ(popup->instantiatedLeaderboardSlots.size(), 2u);
    EXPECT_EQ(popup->leaderboardSlotsParent->childCount(), 2);
    EXPECT_EQ(popup->mainDeckExp, gains.deck) << "the deck gain is counted once";
    EXPECT_EQ(StoredExp(), gains.base + gains.deck);
    EXPECT_EQ(StoredDeck("Classic"), gains.deck);

    // Bob's row marked his seat seen, then he never got to leave: the game is listed again, seen.
    LogOut();
    LogIn("Bob");
    Game bobs = Completed(played.id);
    ASSERT_TRUE(bobs);
    EXPECT_FALSE(MarkSeen(*bobs));
    bobs = Completed(played.id);
    ASSERT_TRUE(bobs);
    const bool bobSeen = MarkSeen(*bobs);
    EXPECT_TRUE(bobSeen);
    AcknowledgeResults* again = OpenResults(*bobs, bobSeen);
    ASSERT_TRUE(again);
    Seconds(4);
    EXPECT_FALSE(again->rewardGranted());
    EXPECT_EQ(StoredExp(), 0);
    EXPECT_EQ(StoredDeck("Classic"), 1120);
    EXPECT_EQ(again->playerLevelLabel->text(), "1");
    EXPECT_EQ(again->instantiatedLeaderboardSlots.size(), 2u);
}

// A profile without the game's deck, a current game that is not online, a display name that reads like a
// guest's, and a profile that cannot be fetched.
TEST_F(AcknowledgeResultsScene, MissingDeckNamesAndFetchErrors) {
    const Played played = PlayTwoPlayerGame(R"({"None":{"Exp":0}})");
    const Game game = Completed(played.id);
    ASSERT_TRUE(game);
    const bool seen = MarkSeen(*game);
    DataManager::Instance().CurrentGame.reset();  // the profiles are awaited all the same
    auto session = OnlineManager::LiveSession();
    ASSERT_TRUE(session);
    session->displayName = "Ann the Guest";
    session->avatarCode = "3";
    AcknowledgeResults* popup = OpenResults(*game, seen);
    ASSERT_TRUE(popup);
    Seconds(4);
    const auto gains = GainsOf(played, true);
    EXPECT_EQ(popup->mainDeckExp, 0);
    EXPECT_EQ(StoredExp(), gains.base) << "the player still gets the base gain";
    EXPECT_EQ(StoredDeck("Classic"), -1) << "no deck entry is made up";
    EXPECT_EQ(popup->expansionExpSlot->currentLevelText->text(), "0");
    EXPECT_EQ(popup->avatarImage->sprite, "DIGITAL_AVATAR-04") << "a name is no guest flag";
    Tap(*popup->acknowledgeButton);
    Frames(2);

    // A seat whose profile is gone: the networking error shows over the popup, which can still be closed.
    AsynchGame broken = *game;
    broken.gameData->OrderedPlayers[0].id = "0000DEADBEEF0000";
    const auto* popupTemplate =
        platform::Resources::Load<platform::GameObject>(AcknowledgeResults::kTemplate);
    auto* stuck = dynamic_cast<AcknowledgeResults*>(Menu().OpenAcknowledgeResultsPopup(*popupTemplate));
    ASSERT_TRUE(stuck);
    bool fetched = false;
    stuck->StartCoroutine(stuck->GetOnlinePlayerInfo(broken, [&] { fetched = true; }));
    ASSERT_TRUE(StepUntil([&] { return Menu().openPopupCount() == 2; }));
    EXPECT_FALSE(fetched);
    EXPECT_EQ(PopupText("Title"), "Error");
    EXPECT_TRUE(stuck->leaderboardLoadingPatch->activeSelf());
    EXPECT_FALSE(stuck->acknowledgeButton->gameObject().IsChildOf(*stuck->leaderboardLoadingPatch))
        << "the cover leaves the acknowledge button free";
    // The error's answer leads back to a fresh menu; whatever is left of the popup closes.
    const platform::Ref<AcknowledgeResults> held(stuck);
    Tap(Part(*Menu().currentPopupInstance(), "ConfirmButton"));
    Frames(2);
    if (held) Tap(*held->acknowledgeButton);
    Seconds(2);
    EXPECT_EQ(platform::Object::FindObjectOfType<AcknowledgeResults>(true), nullptr);
    EXPECT_TRUE(MenuLogic::Instance());
}

}  // namespace
