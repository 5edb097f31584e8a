#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ExpHelpers.h"
#include "backend/tests/support/LoopClient.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "lobbies/tests/ScoreAttackScene.h"
#include "social/UserCard.h"

using Verdax::LeaderboardType;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Score attack against a backend: scores played by taps reach the lobby's three boards.
class ScoreAttackOnlineTest : public ScoreAttackScene<> {
protected:
    struct Played {
        std::string name;
        int32_t score = 0;
    };
    // "#rank name score" rows of the players, best first; the earlier score first on a tie.
    static std::vector<std::string> Ranked(std::vector<Played> players) {
        std::stable_sort(players.begin(), players.end(),
                         [](const Played& a, const Played& b) { return a.score > b.score; });
        std::vector<std::string> rows;
        for (size_t i = 0; i < players.size(); ++i)
            rows.push_back("#" + std::to_string(i + 1) + " " + players[i].name + " " +
                           std::to_string(players[i].score));
        return rows;
    }
    // Each period once, as the switch shows them, with the rows of each.
    std::map<LeaderboardType, std::vector<std::string>> Boards() {
        std::map<LeaderboardType, std::vector<std::string>> boards;
        for (int press = 0; press < 3; ++press) {
            EXPECT_TRUE(BoardDrawn());
            boards[lobby->currentType] = Rows();
            Tap(lobby->switchLeaderboard->gameObject());
        }
        EXPECT_TRUE(BoardDrawn());
        return boards;
    }
    // Pages forward to the last page, counting them, then the own-score button; gives the pages seen.
    int PageThrough(int32_t& ownPage) {
        LeaderBoard* page = lobby->ShownPage();
        int pages = 1;
        while (page->goToNextPage->interactable() && pages < 40) {
            Tap(page->goToNextPage->gameObject());
            EXPECT_TRUE(BoardDrawn());
            ++pages;
        }
        EXPECT_EQ(page->pageCounter->text(), std::to_string(pages) + " / " + std::to_string(pages));
        EXPECT_TRUE(lobby->myButton->interactable());
        Tap(lobby->myButton->gameObject());
        EXPECT_TRUE(BoardDrawn());
        ownPage = lobby->leaderboardLogic->pageIndex;
        return pages;
    }
};

TEST_F(ScoreAttackOnlineTest, TwoPlayersScoresReachTheirBoardsInRankOrder) {
    BootHeadless();
    SignUp("Bea");
    SignUp("Ada");
    const std::string bea = LogIn("Bea");
    // Bea's profile carries some experience, so that her card has a level to show.
    Answer stored;
    OnlineManager::UpdatePlayerInfo({{"exp", "1000"}}, stored.Callback());
    ASSERT_TRUE(StepUntil([&] { return stored.count == 1; }));
    OpenLobby();
    const Played beaPlayed{"Bea", PlayScoreAttack(5)};
    Tap(Labelled("Back"));
    Seconds(0.5);

    LogIn("Ada");
    OpenLobby();
    const Played adaPlayed{"Ada", PlayScoreAttack(9)};
    const auto expected = Ranked({beaPlayed, adaPlayed});
    const auto boards = Boards();
    for (LeaderboardType type :
         {LeaderboardType::Daily, LeaderboardType::Monthly, LeaderboardType::AllTime}) {
        ASSERT_TRUE(boards.count(type));
        EXPECT_EQ(boards.at(type), expected) << static_cast<int>(type);
    }
    EXPECT_EQ(lobby->currentType, LeaderboardType::Daily);
    EXPECT_TRUE(lobby->myButton->interactable());
    EXPECT_EQ(lobby->myScore->text(), std::to_string(adaPlayed.score));

    // Bea's row opens her card with her level.
    int32_t beaExp = -1;
    OnlineManager::GetPlayerInfo(bea, [&](PelkorResult, const PlayerInfo& info) { beaExp = info.exp; });
    ASSERT_TRUE(StepUntil([&] { return beaExp >= 0; }));
    LeaderBoard* page = lobby->ShownPage();
    const size_t beaRow = expected[0].find("Bea") != std::string::npos ? 0 : 1;
    Tap(page->pageSlots[beaRow]->gameObject());
    UserCard* card = nullptr;
    ASSERT_TRUE(
        StepUntil([&] { return (card = platform::Object::FindObjectOfType<UserCard>()) != nullptr; }));
    Frames(5);
    EXPECT_EQ(card->playerName->text(), "Bea");
    EXPECT_EQ(card->playerLevel->text(), std::to_string(ExpHelpers::CalculateLevel(beaExp)));
    EXPECT_GT(ExpHelpers::CalculateLevel(beaExp), 1);
}

// The service going away mid-load: the player-info error ends the load with the error popup, and no page is
// left on its loading mark.
TEST_F(ScoreAttackOnlineTest, APlayerInfoErrorEndsTheLoadWithTheErrorPopup) {
    backend::api::testing::ServerProcess server((folder / "server.db").string());
    BootHeadless(false, "http://127.0.0.1:" + std::to_string(server.port()));
    SignUp("Ada");
    LogIn("Ada");
    OpenLobby();
    ASSERT_TRUE(BoardDrawn());
    ASSERT_FALSE(Menu().currentPopupInstance());
    server.Kill();
    Tap(lobby->switchLeaderboard->gameObject());
    ASSERT_TRUE(StepUntil([&] { return lobby->switchLeaderboard->interactable(); }, 60));
    GameObject* popup = Menu().currentPopupInstance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui_probe::TextOf(*ui_probe::FindNamed(*popup, "Title")), "Error");
    EXPECT_FALSE(lobby->ShownPage()->loading->activeSelf());
}

// The second process: Bea plays on the shared server, or (with JUNCTION_SCOREATTACK_ROLE "pages") pages
// through her lobby's board; either writes what it saw.
TEST_F(ScoreAttackOnlineTest, DISABLED_SecondPlayerRole) {
    const std::filesystem::path sync = Env("JUNCTION_SYNC");
    if (sync.empty()) GTEST_SKIP() << "run by TwoProcessesShareTheBoards";
    BootHeadless(false, Env("JUNCTION_SERVER"));
    if (Env("JUNCTION_SCOREATTACK_ROLE") == "play") {
        SignUp("Bea");
        LogIn("Bea");
        OpenLobby();
        const int32_t score = PlayScoreAttack(5);
        std::ofstream(sync / "bea.score") << score;
        return;
    }
    framePause = std::chrono::milliseconds(16);
    LogIn("Bea");
    OpenLobby();
    ASSERT_TRUE(BoardDrawn());
    int32_t ownPage = -1;
    const int pages = PageThrough(ownPage);
    std::ofstream(sync / "bea.pages") << pages << " " << ownPage << " " << lobby->leaderboardLogic->Me.rank;
}

TEST_F(ScoreAttackOnlineTest, TwoProcessesShareTheBoards) {
    // The helper starts the server with --password-iterations 1000.
    backend::api::testing::ServerProcess server((folder / "server.db").string());
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const std::filesystem::path sync = folder / "sync";
    std::filesystem::create_directories(sync / "bea");
    auto role = [&](const std::string& what) {
        backend::api::testing::RoleProcess child(
            "ScoreAttackOnlineTest.DISABLED_SecondPlayerRole",
            {"JUNCTION_SYNC=" + sync.string(), "JUNCTION_SERVER=" + address,
             "JUNCTION_DATA_DIR=" + (sync / "bea").string(), "JUNCTION_SCOREATTACK_ROLE=" + what},
            (sync / (what + ".log")).string());
        EXPECT_TRUE(child.Passed(std::chrono::seconds(300))) << child.Log();
    };
    role("play");
    int32_t beaScore = 0;
    std::ifstream(sync / "bea.score") >> beaScore;

    BootHeadless(false, address);
    SignUp("Ada");
    LogIn("Ada");
    OpenLobby();
    const Played adaPlayed{"Ada", PlayScoreAttack(9)};
    const auto expected = Ranked({{"Bea", beaScore}, adaPlayed});
    for (const auto& [type, rows] : Boards()) EXPECT_EQ(rows, expected) << static_cast<int>(type);

    // A hundred more players through the service's own operations: fifty above both, fifty below.
    backend::api::testing::LoopClient raw(backend::api::testing::LocalSettings(server.port()));
    for (int i = 0; i < 100; ++i) {
        raw.SignUp("Extra" + std::to_string(i));
        const int score = i < 50 ? 10000 + i : -100 - i;  // never 0: a zero is no score
        raw.FunctionOk("UpdatePlayerStats", {{"name", "ScoreAttack_Base_AllTimeElo"}, {"info", score}});
    }
    framePause = std::chrono::milliseconds(16);
    Tap(lobby->switchLeaderboard->gameObject());  // monthly: a new load that sees them
    ASSERT_TRUE(BoardDrawn());
    EXPECT_EQ(lobby->ShownPage()->pageCounter->text(), "1 / 15");
    int32_t ownPage = -1;
    EXPECT_EQ(PageThrough(ownPage), 15);
    const int32_t rank = lobby->leaderboardLogic->Me.rank;
    EXPECT_EQ(rank, adaPlayed.score > beaScore ? 51 : 52);  // a tie: Bea scored first
    EXPECT_EQ(ownPage, (rank - 1) / 7);
    const auto rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        "#" + std::to_string(rank) + " Ada " + std::to_string(adaPlayed.score)),
              rows.end());

    role("pages");
    int beaPages = 0, beaOwnPage = -1, beaRank = 0;
    std::ifstream(sync / "bea.pages") >> beaPages >> beaOwnPage >> beaRank;
    EXPECT_EQ(beaPages, 15);
    EXPECT_EQ(beaRank, adaPlayed.score > beaScore ? 52 : 51);
    EXPECT_EQ(beaOwnPage, (beaRank - 1) / 7);
}

}  // namespace
