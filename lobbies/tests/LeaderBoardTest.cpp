/*
 * Drives a leaderboard page built from the lobby's own prefab against the in-process service,
 * checking what a player would see: rows, page counter, paging buttons and the own-score button. A
 * test first writes scores, then Load gives the lobby a new LeaderboardManager, fetches its data
 * and draws page one. Button presses or direct calls move the page afterwards. Lobby, board and
 * manager share state: the manager holds pageIndex and the own entry, while the board reads it and
 * draws. Drawing takes several frames, so Drawn has to run before Rows, Buttons or the counter are
 * read.
 */
#include <gtest/gtest.h>

#include "app/LocalizationComponents.h"
#include "app/ShellComponents.h"
#include "backend/tests/SignedInHarness.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/LeaderBoard.h"
#include "lobbies/ScoreAttackLobby.h"
#include "platform/Resources.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/ui/UiComponents.h"
#include "social/SocialComponents.h"

namespace backend::testing {
namespace {

using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

// Players and the direct Score calls write under this name, and a board loaded as AllTime shows
// those scores. The Daily board of the first test is loaded with nothing written.
constexpr const char* kAllTime = "ScoreAttack_Base_AllTimeElo";

// One leaderboard page of the lobby's template over the service in process, with the lobby state it reads.
class LeaderBoardTest : public SignedInTest {
protected:
    // The asset root and the component registrations come before the prefab is loaded and
    // instantiated, because the template is found under that root and is built from those
    // components. The lobby's button and score text are plain nodes made here, as the test has no
    // full lobby scene.
    void SetUp() override {
        SignedInTest::SetUp();
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        RegisterShellComponents();
        RegisterLocalizationComponents();
        RegisterSocialComponents();
        RegisterLobbyComponents();
        root = platform::GameObject::Create("Lobby");
        lobby = root->AddComponent<ScoreAttackLobby>();
        auto* button = platform::GameObject::Create("MyButton", root)->AddComponent<platform::Button>();
        lobby->myButton = button;
        lobby->myScore = platform::GameObject::Create("MyScore", root)->AddComponent<platform::Text>();
        const auto* prefab =
            platform::Resources::Load<platform::GameObject>("Prefabs/ScoreAttack/LeaderboardPage");
        // A failed load prints the collected log, where the reason is most likely to be found.
        ASSERT_TRUE(prefab) << AllLog();
        board = platform::Object::Instantiate(*prefab, root)->GetComponent<LeaderBoard>();
        ASSERT_TRUE(board);
    }
    void TearDown() override {
        // The lobby, its button and score, and the board are all nodes under root, so destroying
        // it removes them together while the base fixture is still up.
        platform::Object::DestroyImmediate(root);
        SignedInTest::TearDown();
    }

    // A new state as the lobby makes it at every load, then its first page drawn.
    void Load(LeaderboardType type = LeaderboardType::Daily) {
        // The order matters: the manager is set up before the board is tied to the lobby, and the
        // fetch has to report back before RefreshGraphic, or the page would be drawn without its
        // size and own entry. Assertions here leave only this helper, not the calling test.
        lobby->currentType = type;
        lobby->leaderboardLogic = std::make_shared<LeaderboardManager>();
        lobby->leaderboardLogic->Setup(type, Expansion::None);
        board->Init(*lobby, Expansion::None);
        bool fetched = false;
        board->StartCoroutine(lobby->leaderboardLogic->FetchData([&] { fetched = true; }));
        ASSERT_TRUE(StepUntil([&] { return fetched; }));
        Frames(4);
        board->RefreshGraphic();
        Drawn();
    }
    // The loading mark being hidden is the sign that a draw has ended. A few more frames follow so
    // that the last changes are in place before the test reads the page.
    void Drawn() {
        ASSERT_TRUE(StepUntil([&] { return !board->loading->activeSelf(); }));
        Frames(4);
    }
    void Press(const platform::Ref<platform::Button>& button) {
        button->onClick.Invoke();
        Drawn();
    }
    // Hidden slots are skipped, so an empty result means that no row is visible, not that the page
    // has no slots. Each visible slot gives one string of rank, name and score, such as "#8 Pla8
    // 1984".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& slot : board->pageSlots)
            if (slot->gameObject().activeSelf())
                rows.push_back(slot->rankText->text() + " " + slot->displayName->text() + " " +
                               slot->scoreText->text());
        return rows;
    }
    // Paging buttons as first, previous, next, last.
    std::vector<bool> Buttons() {
        return {board->goToFirstPage->interactable(), board->goToPreviousPage->interactable(),
                board->goToNextPage->interactable(), board->goToLastPage->interactable()};
    }
    // Players Pla1..Pla<count> with all-time scores 2000 - 2i (Pla1 the best), written through the service's
    // function.
    void Players(int count) {
        // Scores fall by two from player to player, which leaves odd numbers free for Ann: Pla8
        // gets 1984, Pla9 gets 1982, and 1983 fits between them without a tie.
        for (int i = 1; i <= count; ++i) {
            OtherPlayer player = AddPlayer("Pla" + std::to_string(i));
            Score(player.ticket, kAllTime, 2000 - 2 * i);
        }
    }

    // Plain pointers into the node tree, valid from SetUp until TearDown destroys root.
    platform::GameObject* root = nullptr;
    ScoreAttackLobby* lobby = nullptr;
    LeaderBoard* board = nullptr;
};

TEST_F(LeaderBoardTest, AnEmptyBoardShowsNoContentAndStaysOnPageZero) {
    Load();
    EXPECT_TRUE(board->isEmpty);
    EXPECT_EQ(board->pageCounter->text(), "-/-");
    EXPECT_TRUE(board->noContent->activeSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false}));
    // Ann has no score: her entry (rank -1) still gives the button, showing 0.
    EXPECT_EQ(lobby->leaderboardLogic->Me.rank, -1);
    EXPECT_TRUE(lobby->myButton->interactable());
    EXPECT_EQ(lobby->myScore->text(), "0");

    // Calls the methods directly, past the disabled buttons, to check that the page index itself
    // stays at 0 on a board with no pages.
    board->GoToLastPage();
    Drawn();
    EXPECT_EQ(lobby->leaderboardLogic->pageIndex, 0);
    board->GoToPreviousPage();
    Drawn();
    EXPECT_EQ(lobby->leaderboardLogic->pageIndex, 0);
}

TEST_F(LeaderBoardTest, AHundredEntriesPageThroughFifteenPagesAndTheOwnButtonFindsThePlayer) {
    Players(99);
    Score(annTicket, kAllTime, 1983);  // between Pla8 and Pla9
    Load(LeaderboardType::AllTime);
    // The 99 players and Ann make 100 entries. At seven rows a page that is 14 full pages and one
    // of two rows, hence 15.
    EXPECT_EQ(lobby->leaderboardLogic->currentLeaderboardSize, 100);
    EXPECT_EQ(board->pageCounter->text(), "1 / 15");
    EXPECT_EQ(board->pageCount, 15);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, true}));
    ASSERT_EQ(Rows().size(), 7u);
    EXPECT_EQ(Rows()[0], "#1 Pla1 1998");
    EXPECT_FALSE(board->noContent->activeSelf());

    Press(board->goToNextPage);
    EXPECT_EQ(board->pageCounter->text(), "2 / 15");
    // The second page starts after seven entries, so its first row is rank 8.
    EXPECT_EQ(Rows()[0], "#8 Pla8 1984");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));

    Press(board->goToLastPage);
    // Page indexes count from zero, while the counter shows them from one. Index 14 skips 14 * 7 =
    // 98 entries and leaves ranks 99 and 100, the two rows expected below.
    EXPECT_EQ(lobby->leaderboardLogic->pageIndex, 14);
    EXPECT_EQ(board->pageCounter->text(), "15 / 15");
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));

    Press(board->goToFirstPage);
    EXPECT_EQ(board->pageCounter->text(), "1 / 15");

    // The own-score button: Ann is ninth, on the second page.
    const int32_t rank = lobby->leaderboardLogic->Me.rank;
    EXPECT_EQ(rank, 9);
    EXPECT_EQ(lobby->myScore->text(), "1983");
    lobby->myButton->onClick.Invoke();
    Drawn();
    // Rank 9 gives (9 - 1) / 7 = 1, the second page. That page begins with rank 8, so Ann is in
    // row 1, not row 0.
    EXPECT_EQ(lobby->leaderboardLogic->pageIndex, (rank - 1) / 7);
    EXPECT_EQ(Rows()[1], "#9 Ann 1983");
}

TEST_F(LeaderBoardTest, AFailedFriendListLeavesTheRowsHiddenButTheCounterDrawn) {
    Players(8);
    // Only one failure is queued: the first draw meets it, and the draw after the next page button
    // gets its friend list.
    calls->failNext["GetFriendsList"].push_back({1123, "Fault", "forced failure", 0});
    Load(LeaderboardType::AllTime);
    // Eight entries still make two pages, because the counter and buttons depend on the board's
    // size and not on the friend list.
    EXPECT_EQ(board->pageCounter->text(), "1 / 2");
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(board->noContent->activeSelf());

    // The next page draws again; with the list it shows its rows.
    Press(board->goToNextPage);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#8 Pla8 1984"}));

    // A page put aside keeps its rows hidden under no data and shows its mark.
    board->SetInteractable(false, true);
    // The rows were visible just before, so this shows that setting the page aside hides them.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(board->noContent->activeSelf());
    EXPECT_FALSE(board->goToFirstPage->interactable());
    EXPECT_EQ(board->canvasGroup->alpha, 0);
    // Bringing the page back takes away the no-content mark and enables the first-page button
    // again, as the board is still on its second page.
    board->SetInteractable(true, false);
    EXPECT_FALSE(board->noContent->activeSelf());
    EXPECT_TRUE(board->goToFirstPage->interactable());
}

}  // namespace
}  // namespace backend::testing
