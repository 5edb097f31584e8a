/*
 * Plays one three-player online game from two game processes on a shared server and checks that
 * each account gets its reward once. TwoProcessResults creates the accounts and starts ResultsRole
 * twice: one process is Ann, the other plays Bob and Cid by signing in as each in turn. Marker
 * files set the order: Ann creates the game, the pair plays, Ann plays last and sees her results,
 * then the pair sees theirs. Every player's expected reward is derived from the final scores, not
 * fixed in advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend/tests/support/LoopClient.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "server/tests/TempDir.h"
#include "social/ResultRewards.h"
#include "social/tests/OnlineResultsScene.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Env(const char* name) {
    const char* value = ::getenv(name);
    return value ? value : "";
}
// The two processes meet through marker files in a shared folder.
void Touch(const fs::path& path, const std::string& text = "1") {
    std::ofstream(path) << text;
}
bool WaitFor(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Sleeping between looks keeps the waiting process from taking time from the one it waits for.
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return fs::exists(path);
}
// A file that cannot be opened gives an empty string, so callers wait for the marker before
// reading it.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One game process on the shared server: "ann" creates the three-player game and plays it last; "pair"
// plays Bob's and Cid's seats in turn. Each then opens the results of every account it holds.
class ResultsRole : public OnlineResultsScene {
protected:
    void SetUp() override {
        if (Env("JUNCTION_ROLE").empty()) GTEST_SKIP() << "run by TwoProcessResults.ThreePlayersTwoClients";
        Boot::Options options;
        options.server = "http://127.0.0.1:" + Env("JUNCTION_PORT");
        Boot(options);
    }
    std::string SignIn(const std::string& name) {
        // The previous session is ended first, as one process holds several accounts in turn. The
        // returned id is empty if nobody is signed in afterwards.
        OnlineManager::LogoutPlayFabSes();
        Answer answer;
        Auth::Login(Email(name), "secret1", answer.Callback());
        EXPECT_TRUE(StepUntil([&] { return answer.count == 1; }));
        EXPECT_EQ(answer.result, std::nullopt) << name;
        EXPECT_TRUE(StepUntil([] { return Verdax::LeaderboardManager::init(); }));
        Frames(10);
        return OnlineManager::AuthenticatedPlayerId().value_or("");
    }
    // The signed-in player's results: his seat found by his id, his reward from his own score, once.
    void SeeOwnResults(const std::string& id, const std::string& ownId) {
        const Game game = Completed(id);
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(game);
        const auto expected = game->ExpectedPlayers();
        ASSERT_EQ(expected.size(), 3u);
        const auto local = AcknowledgeResults::LocalIndex(expected);
        ASSERT_TRUE(local);
        EXPECT_EQ(expected[static_cast<size_t>(*local)].id, ownId);
        // The win is worked out from all three seats' scores by the same rule that sets the
        // reward, then checked against the seat: the creator holds index 0.
        std::vector<int32_t> scores;
        for (const auto& seat : expected) scores.push_back(seat.score);
        const bool win = ResultRewards::IsOnlineWin(scores, expected[static_cast<size_t>(*local)].score);
        EXPECT_EQ(win, *local == 0) << "the creator, Ann, wins";
        const auto gains = ResultRewards::OnlineGains(win);
        // Read before the popup opens, since opening it starts the reward. A win adds 100 + 25 =
        // 125 to the player and another result 50 + 10 = 60. The deck is compared with its gain
        // alone, so the account's Classic deck must start at 0.
        const int32_t before = StoredExp();
        AcknowledgeResults* popup = OpenResults(*game, MarkSeen(*game));
        ASSERT_TRUE(popup);
        Seconds(4);
        EXPECT_EQ(StoredExp(), before + gains.base + gains.deck) << ownId;
        EXPECT_EQ(StoredDeck("Classic"), gains.deck) << ownId;
        EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), before + gains.base + gains.deck);
        Tap(*popup->acknowledgeButton);
        Frames(2);
        // The repeat after the acknowledgement would catch a reward paid a second time by the tap.
        EXPECT_EQ(StoredExp(), before + gains.base + gains.deck) << "once";
    }
};

TEST_F(ResultsRole, DISABLED_Play) {
    const fs::path sync = Env("JUNCTION_SYNC");
    if (Env("JUNCTION_ROLE") == "ann") {
        const std::string ann = SignIn("Ann");
        const Game created = Create({Env("JUNCTION_BOB"), Env("JUNCTION_CID")}, 3, 20240302);
        ASSERT_TRUE(created);
        // This marker carries the game's id as its text, which is how the other process learns
        // which game to accept.
        Touch(sync / "created", created->Id);
        ASSERT_TRUE(WaitFor(sync / "others-played", 240s));
        // Ann's seat is played last, so the game is complete when she goes on to her results.
        PlayOut(Join(created->Id));
        SeeOwnResults(created->Id, ann);
        Touch(sync / "ann-done");
    } else {
        ASSERT_TRUE(WaitFor(sync / "created", 120s));
        const std::string id = ReadAll(sync / "created");
        // Bob and Cid draw from the far corner: Ann wins alone, and the seats' rewards differ.
        const std::string bob = SignIn("Bob");
        PlayOut(Accept(id), true);
        const std::string cid = SignIn("Cid");
        PlayOut(Accept(id), true);
        Touch(sync / "others-played");
        // The game is not finished until Ann has played, so the pair cannot open results before
        // this marker.
        ASSERT_TRUE(WaitFor(sync / "ann-done", 240s));
        // Cid was the last to sign in and still is, so his results come first. Bob has to sign in
        // again, and must get the same id as before.
        SeeOwnResults(id, cid);
        EXPECT_EQ(SignIn("Bob"), bob);
        SeeOwnResults(id, bob);
    }
}

TEST(TwoProcessResults, ThreePlayersTwoClients) {
    server::test_support::TempDir dir;
    const fs::path folder = dir.path();
    backend::api::testing::ServerProcess server((folder / "backend.sqlite3").string());
    backend::api::testing::LoopClient setup(backend::api::testing::LocalSettings(server.port()));
    setup.SignUp("Ann");
    // The ids from the sign-up go into the environment so that Ann can invite both players before
    // either has logged in.
    const std::string bob = setup.SignUp("Bob");
    const std::string cid = setup.SignUp("Cid");
    using backend::api::testing::RoleProcess;
    const std::vector<std::string> env = {"JUNCTION_PORT=" + std::to_string(server.port()),
                                          "JUNCTION_BOB=" + bob, "JUNCTION_CID=" + cid,
                                          "JUNCTION_SYNC=" + folder.string()};
    auto role = [&](const std::string& name) {
        // Each role extends its own copy; adding to the shared list would leave the second process
        // with two JUNCTION_ROLE entries.
        std::vector<std::string> own = env;
        own.push_back("JUNCTION_ROLE=" + name);
        return RoleProcess("ResultsRole.DISABLED_Play", own, (folder / (name + ".log")).string());
    };
    RoleProcess ann = role("ann");
    RoleProcess pair = role("pair");
    ASSERT_TRUE(ann.started());
    ASSERT_TRUE(pair.started());
    // The processes run side by side, so the second wait is mostly over once the first returns.
    // Both are awaited before judging, so each failing role's log is printed.
    const bool annPassed = ann.Passed(300s);
    const bool pairPassed = pair.Passed(300s);
    EXPECT_TRUE(annPassed) << ann.Log();
    EXPECT_TRUE(pairPassed) << pair.Log();
}

}  // namespace
