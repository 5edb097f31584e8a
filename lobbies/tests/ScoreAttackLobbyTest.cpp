/*
 * Boots the game, drives the score-attack lobby with taps, swipes and stepped frames, and compares
 * its widgets with preferences, logins and saved games prepared beforehand. The order within a
 * test matters: boot first, then set up the stored state, then call OpenLobby, which finds the
 * lobby object and stores it in the `lobby` pointer that later checks read. Leaving with Back and
 * opening again gives a second lobby visit within one test. Online loads finish asynchronously, so
 * checks on a finished board come after BoardDrawn.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/RememberedLogin.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/OfflineLeaderboard.h"
#include "lobbies/ScoreAttackPlan.h"
#include "lobbies/tests/ScoreAttackScene.h"
#include "platform/PlayerPrefs.h"
#include "social/LoginPopup.h"

using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

class ScoreAttackLobbyTest : public ScoreAttackScene<> {
protected:
    // EXPECT_LT records a failure but lets the test run on, so the bound is tested again before
    // indexing; a missing page fails the test instead of reading past the end.
    std::string BestText(size_t page) {
        EXPECT_LT(page, lobby->offlineLeaderboards.size());
        return page < lobby->offlineLeaderboards.size() ? lobby->offlineLeaderboards[page]->score->text()
                                                        : "";
    }
    // A saved score-attack game, as the setup page leaves it before the match.
    void SaveScoreAttack(int32_t seed) {
        DataManager& data = DataManager::Instance();
        auto game = ScoreAttackSetup::NewRecord(seed, "Ada", 1);
        game.config.availableGoals = {ZEV::Rules::GoalType::FiveCentralSpaces,
                                      ZEV::Rules::GoalType::CircularPath,
                                      ZEV::Rules::GoalType::FullRowOrColumn};
        data.CurrentGame = game;
        // Emptied before saving so that this game is the only entry, which the test relies on when
        // it expects exactly one resume row.
        data.saveList.clear();
        // ASSERT_TRUE returns from this helper only: after a failed save the calling test still
        // continues, with CurrentGame left set.
        ASSERT_TRUE(data.Save(-1, true, false));
        data.CurrentGame.reset();
    }
};

TEST_F(ScoreAttackLobbyTest, LoggedOutTheLandscapeSwitchesShowEachExpansionsBestOrTheLabelsText) {
    BootHeadless(true);
    platform::SecurePlayerPrefs::SetInt(ScoreAttackPlan::BestScoreKey(Expansion::None), 45);
    OpenLobby();
    ASSERT_TRUE(lobby->isLandscape);
    EXPECT_TRUE(lobby->offlineLeaderboardsScroll->gameObject().activeSelf());
    EXPECT_FALSE(lobby->onlineLeaderboardsScroll->gameObject().activeSelf());
    EXPECT_FALSE(lobby->switchLeaderboard->gameObject().activeSelf());
    EXPECT_FALSE(lobby->myButton->gameObject().activeSelf());
    // Landscape has a single offline page whose text follows the chosen toggle, so page 0 is read
    // throughout this test. The portrait layout in the next test has four pages, one per
    // expansion.
    ASSERT_EQ(lobby->offlineLeaderboards.size(), 1u);
    ASSERT_EQ(lobby->expansionToggles.size(), 4u);
    EXPECT_EQ(BestText(0), "45");
    EXPECT_TRUE(lobby->expansionToggles[0]->toggle->isOn());

    Tap(lobby->expansionToggles[2]->gameObject());
    Frames(5);
    EXPECT_EQ(lobby->currentExpansion, Expansion::Wood);
    EXPECT_EQ(BestText(0), "--");  // none for the forest: the label's text as built, not 45
    EXPECT_EQ(lobby->expansionName->text(), "Forest");
    EXPECT_FALSE(lobby->expansionToggles[0]->toggle->isOn());
    Tap(lobby->expansionToggles[0]->gameObject());
    Frames(5);
    EXPECT_EQ(BestText(0), "45");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScoreAttackLobbyTest, ABestScoreChangedOnDiskReadsAsNone) {
    BootHeadless();
    platform::SecurePlayerPrefs::SetInt(ScoreAttackPlan::BestScoreKey(Expansion::Classic), 77);
    platform::SecurePlayerPrefs::SetInt(ScoreAttackPlan::BestScoreKey(Expansion::Desert), 61);
    // Written out before the engine goes, because the test goes on to edit the preferences file
    // itself.
    platform::SecurePlayerPrefs::Save();
    OpenLobby();
    ASSERT_EQ(lobby->offlineLeaderboards.size(), 4u);
    EXPECT_EQ(BestText(1), "77");
    // The running game is dropped before the file is touched, so the second boot has to read the
    // edited values from disk. `lobby` must not be used again until the next OpenLobby.
    engine.reset();

    // One character of the sealed value changed, as an edit of the file would.
    const auto file = folder / "data" / "prefs.json";
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(file));
    std::string sealed = prefs["secure"][ScoreAttackPlan::BestScoreKey(Expansion::Classic)];
    // The replacement always differs from the old character and keeps the length: 'Q' becomes 'A',
    // while 'A' becomes 'B'.
    sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
    prefs["secure"][ScoreAttackPlan::BestScoreKey(Expansion::Classic)] = sealed;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the next boot.
    std::ofstream(file) << prefs.dump();

    engine = std::make_unique<platform::Engine>();
    BootHeadless();
    OpenLobby();
    ASSERT_EQ(lobby->offlineLeaderboards.size(), 4u);
    // Page 0 never had a score, page 1 had the altered one, and page 3 proves that damage to one
    // value leaves the others readable.
    EXPECT_EQ(BestText(0), "--");
    EXPECT_EQ(BestText(1), "--");
    EXPECT_EQ(BestText(3), "61");
}

TEST_F(ScoreAttackLobbyTest, ARememberedLoginLogsInByItselfAndAnUnreadableOneIsForgotten) {
    BootHeadless();
    SignUp("Ann");
    LogIn("Ann");
    // Ends the session but keeps the account, so the login attempted further down has a user to
    // find.
    OnlineManager::LogoutPlayFabSes();
    ASSERT_FALSE(OnlineManager::HasAuthenticatedPlayer());

    // Unreadable: cleared, no popup, logged out.
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kEmailKey, Email("Ann"));
    // Set by key, bypassing RememberedLogin::Store, beside a correct email, so the password alone
    // makes the pair unreadable.
    platform::SecurePlayerPrefs::SetString(RememberedLogin::kPasswordKey, "bm67UYTuQ8jjoBXf");
    OpenLobby();
    // Time for a login or popup to appear; without it the checks for their absence could pass too
    // early.
    Seconds(1);
    EXPECT_EQ(platform::SecurePlayerPrefs::GetString(RememberedLogin::kEmailKey), "");
    EXPECT_EQ(platform::SecurePlayerPrefs::GetString(RememberedLogin::kPasswordKey), "");
    EXPECT_FALSE(platform::Object::FindObjectOfType<LoginPopup>());
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_TRUE(lobby->offlineLeaderboardsScroll->gameObject().activeSelf());
    Tap(Labelled("Back"));
    Seconds(0.5);

    // Readable: the lobby logs in by itself and turns to the leaderboards.
    ASSERT_TRUE(RememberedLogin::Store(Email("Ann"), "secret12"));
    OpenLobby();
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    ASSERT_TRUE(BoardDrawn());
    EXPECT_TRUE(lobby->onlineLeaderboardsScroll->gameObject().activeSelf());
    EXPECT_FALSE(lobby->offlineLeaderboardsScroll->gameObject().activeSelf());
    EXPECT_TRUE(lobby->switchLeaderboard->gameObject().activeSelf());
    EXPECT_EQ(lobby->onlineLeaderboards.size(), 4u);
    EXPECT_EQ(lobby->loggedName->text(), "Ann");
    // Nobody has scored yet, so the finished board is empty and its counter has no page numbers.
    EXPECT_EQ(lobby->ShownPage()->pageCounter->text(), "-/-");
}

TEST_F(ScoreAttackLobbyTest, ThePeriodSwitchCyclesAndAScrollToTheForestLoadsItsBoard) {
    BootHeadless();
    SignUp("Ann");
    LogIn("Ann");
    OpenLobby();
    ASSERT_TRUE(BoardDrawn());
    EXPECT_EQ(lobby->currentType, LeaderboardType::Daily);
    EXPECT_EQ(lobby->switchLeaderboardLabel->text(), "Daily");
    // The lobby starts on Daily, so the list begins with the period after it and ends back on
    // Daily, leaving the swipes below on a known board.
    const std::vector<std::pair<LeaderboardType, std::string>> periods = {
        {LeaderboardType::Monthly, "Monthly"},
        {LeaderboardType::AllTime, "All time"},
        {LeaderboardType::Daily, "Daily"}};
    for (const auto& [type, label] : periods) {
        const auto before = lobby->leaderboardLogic;  // held, so a new one cannot take its place
        Tap(lobby->switchLeaderboard->gameObject());
        // The service answers on its own thread, so the load may already be over here.
        if (lobby->ShownPage()->loading->activeSelf()) {
            EXPECT_FALSE(lobby->switchLeaderboard->interactable());
        }
        EXPECT_EQ(lobby->currentType, type);
        EXPECT_EQ(lobby->switchLeaderboardLabel->text(), label);
        ASSERT_TRUE(BoardDrawn()) << label;
        EXPECT_NE(lobby->leaderboardLogic, before);
        EXPECT_EQ(lobby->leaderboardLogic->currentType, type);
    }

    // Portrait pages: the classic page, then the forest.
    GameObject& view = lobby->onlineLeaderboardsScroll->gameObject();
    Swipe(view, true);
    ASSERT_TRUE(BoardDrawn());
    EXPECT_EQ(lobby->currentExpansion, Expansion::Classic);
    EXPECT_EQ(lobby->expansionName->text(), "Classic");
    Swipe(view, true);
    EXPECT_EQ(lobby->currentExpansion, Expansion::Wood);
    EXPECT_EQ(lobby->cachedExpansionIndex, 2);
    const auto& pages = lobby->onlineLeaderboards;
    // Pages other than the shown one are put aside: invisible and without working buttons.
    for (int k : {0, 1, 3}) {
        EXPECT_EQ(pages[k]->canvasGroup->alpha, 0) << k;
        EXPECT_FALSE(pages[k]->goToFirstPage->interactable()) << k;
    }
    EXPECT_TRUE(pages[3]->noContent->activeSelf());
    EXPECT_EQ(lobby->ShownPage(), pages[2].Get());
    EXPECT_TRUE(lobby->expansionCounter[2]->activeSelf());
    EXPECT_FALSE(lobby->expansionCounter[1]->activeSelf());
    // Page 2 is checked for full opacity only once its load is over, since Swipe waits a fixed
    // time and not for the answer.
    ASSERT_TRUE(BoardDrawn());
    EXPECT_EQ(lobby->leaderboardLogic->currentExpansion, Expansion::Wood);
    EXPECT_EQ(pages[2]->canvasGroup->alpha, 1);

    // A snap that ends on the page already handled starts no load.
    const auto handled = lobby->leaderboardLogic;
    lobby->onlineLeaderboardsScroll->SnapToIndex(2);
    Seconds(1);
    EXPECT_EQ(lobby->leaderboardLogic, handled);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScoreAttackLobbyTest, ResumeRowsFollowTheSavedGamesAndTheLastOneGoesThroughItsDetails) {
    BootHeadless();
    OpenLobby();
    EXPECT_FALSE(lobby->resumeSlotParent->activeSelf());
    EXPECT_TRUE(lobby->instantiatedSlotsList.empty());
    Tap(Labelled("Back"));
    Seconds(0.5);

    // Saved from the main menu, so the next opening of the lobby has to build the row.
    SaveScoreAttack(31);
    OpenLobby();
    ASSERT_EQ(lobby->instantiatedSlotsList.size(), 1u);
    EXPECT_TRUE(lobby->resumeSlotParent->activeSelf());
    Tap(*lobby->instantiatedSlotsList[0]);
    auto* details = platform::Object::FindObjectOfType<CustomGameDetails>();
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->onlineGame);
    ASSERT_TRUE(details->gameSlot);
    // The seed given to SaveScoreAttack identifies the game, tying the tapped row to the saved
    // record.
    EXPECT_EQ(details->gameSlot->Game().config.randomSeed, 31);

    Tap(details->deleteButton->gameObject());
    // The delete button only asks: the current popup is now the confirmation, and the game goes
    // once that is confirmed.
    GameObject* confirmation = Menu().currentPopupInstance();
    ASSERT_TRUE(confirmation && confirmation->GetComponent<GenericPopup>());
    Tap(confirmation->GetComponent<GenericPopup>()->confirmButton->gameObject());
    Frames(2);
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    // Both the stored list and the open lobby are checked, as the row must vanish without
    // reopening.
    EXPECT_TRUE(DataManager::Instance().GetGameList(MatchType::ScoreAttack).empty());
    EXPECT_TRUE(lobby->instantiatedSlotsList.empty());
    EXPECT_FALSE(lobby->resumeSlotParent->activeSelf());
    EXPECT_EQ(errors, std::vector<std::string>{"Game Deleted"});  // the deletion's own log line
}

}  // namespace
