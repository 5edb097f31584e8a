#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LocalizationManager.h"
#include "backend/CallRunner.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "lobbies/tests/DailyLobbyScene.h"

namespace {

using namespace daily_scene;
using backend::api::testing::RoleProcess;
using backend::api::testing::ServerProcess;
using Verdax::LeaderboardType;
namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whole, so that the other process never reads half a file.
void WriteFile(const fs::path& path, const std::string& text) {
    const fs::path part = path.string() + ".part";
    std::ofstream(part) << text;
    fs::rename(part, path);
}
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server's clock at noon of today's date: a run near midnight must not see its day end under it.
int64_t NoonOffset() {
    const std::time_t now = std::time(nullptr);
    return 12 * 3600 - static_cast<int64_t>(now % 86400);
}
std::string ClockArgument(int64_t offsetSeconds) {
    return "--time-offset=" + std::to_string(offsetSeconds);
}

int32_t PointsOf(int32_t rank) {
    return rank == 1 ? 1000 : 800;
}

// What a player's match showed: its seed, the faces of every turn's dice and the final score.
struct MatchSeen {
    int32_t seed = 0;
    int32_t score = 0;
    std::map<int32_t, std::string> dice;  // turn index to "base faces/expansion faces"

    std::string Text() const {
        std::string text = "seed " + std::to_string(seed) + "\n";
        for (const auto& [turn, faces] : dice) text += std::to_string(turn) + ": " + faces + "\n";
        return text;
    }
};

std::string Faces(const std::vector<ZEV::Rules::Dice>& dice) {
    std::string faces;
    for (const auto& die : dice) faces += std::to_string(static_cast<int>(die.State()));
    return faces;
}

// Each frame of the match: a turn's dice are rolled when it starts and only change with the next turn.
platform::Routine Watch(platform::Ref<ZEVBridge> bridge, std::shared_ptr<MatchSeen> seen) {
    while (bridge && bridge->rulebook) {
        const auto& state = bridge->rulebook->matchState;
        seen->seed = state.MatchStateConfig().randomSeed;
        seen->dice[state.TurnIndex()] =
            Faces(state.Dices().BaseDices()) + "/" + Faces(state.Dices().ExpansionDices());
        seen->score = ZEVBridge::ScoreOf(state);
        co_await platform::NextFrame{};
    }
}

// Two game processes on one junction-server: Ann in this one, Bea in a second copy of the test binary.
class DailyTwoProcessTest : public DailyLobbyScene {
protected:
    void BootOn(const std::string& address) {
        Boot::Options options;
        options.headless = true;
        options.server = address;
        Boot(options);
        Seconds(1.2);
    }
    // Frames paced at their own length: against a server in another process, game time must not run ahead
    // of its real answers.
    bool Paced(const std::function<bool()>& condition, double wallSeconds = 300) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            engine->Step(Boot::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return condition();
    }
    void Back() {
        Tap(Labelled("Back"));
        Seconds(0.5);
    }
    static std::string Localized(const char* key) { return LocalizationManager::LocalizedString(key); }

    // Today's challenge from its row's details popup, played by taps to its end and back to the menu.
    MatchSeen PlayToday(uint32_t playerSeed) {
        auto seen = std::make_shared<MatchSeen>();
        Tap(daily->todayDailySlot->myButton->gameObject());
        Frames(2);
        DailyDetailsPopup* details = daily->lastDetails.Get();
        EXPECT_TRUE(details);
        if (!details) return *seen;
        Seconds(0.5);
        EXPECT_TRUE(details->playButton->gameObject().activeInHierarchy());
        Tap(details->playButton->gameObject());
        EXPECT_TRUE(StepUntil([] { return InMatch(); }));
        auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
        if (!bridge) return *seen;
        EXPECT_EQ(DataManager::Instance().CurrentGame->type, MatchType::DailyChallenge);
        bridge->StartCoroutine(Watch(platform::Ref<ZEVBridge>(bridge), seen));
        PlayToTheEndAndBackToMenu(playerSeed);
        EXPECT_GT(seen->dice.size(), 5u);
        return *seen;
    }
    // The page visited again until it shows today's own score: the match's submission may still be on its
    // way when the menu comes back.
    bool OpenUntilRanked() {
        for (int visit = 0; visit < 20; ++visit) {
            if (!OpenDaily()) return false;
            if (daily->todayRank != -1) return true;
            Back();
            Paced([] { return false; }, 1);
        }
        return false;
    }

    int32_t Experience(const std::string& id) {
        auto exp = std::make_shared<int32_t>(-1);
        OnlineManager::GetPlayerInfo(id, [exp](PelkorResult error, const PlayerInfo& info) {
            if (!error) *exp = info.exp;
        });
        EXPECT_TRUE(Paced([exp] { return *exp >= 0; }));
        return *exp;
    }
    int32_t Waiting() {
        auto points = std::make_shared<int32_t>(-1);
        OnlineManager::GetDailyChallenges([points](PelkorResult error, std::optional<std::array<int32_t, 2>>,
                                                   const std::string&, int32_t redeem) {
            if (!error) *points = redeem;
        });
        EXPECT_TRUE(Paced([points] { return *points >= 0; }));
        return *points;
    }
    // The all-time daily total raised by hand through the player's own session, as a forged client
    // would; gives the service's answer.
    nlohmann::json Forged(int32_t points) {
        auto answer = std::make_shared<std::optional<nlohmann::json>>();
        const std::string alltime = Verdax::LeaderboardManager::GetShortCode(
            LeaderboardType::DailyChallengeAlltime, ZEV::Rules::Expansion::None);
        CallRunner::CallFunction(
            "UpdatePlayerStats", {{"name", alltime}, {"info", points}},
            [answer](const nlohmann::json& reply) { *answer = reply; },
            [answer](const CallFailure& failure) {
                *answer = nlohmann::json{{"failed", failure.error.message}};
            });
        EXPECT_TRUE(Paced([answer] { return answer->has_value(); }));
        return answer->value_or(nlohmann::json());
    }
    static bool Refused(const nlohmann::json& answer) {
        return answer.contains("Error") && !answer["Error"].is_null();
    }

    // A day on: the page shows yesterday's rank and its points waiting, a forged raise beyond them is
    // refused, and the button redeems them with the recap; the experience rises by as much.
    void RedeemYesterday(const std::string& id, int32_t rank) {
        const int32_t points = PointsOf(rank);
        ASSERT_TRUE(OpenDaily());
        EXPECT_EQ(daily->yesterdayRank, rank);
        EXPECT_EQ(daily->RedeemablePoints(), points);
        EXPECT_EQ(daily->todayRank, -1);
        EXPECT_TRUE(Visible(daily->newGo));
        EXPECT_EQ(Text(daily->redeemButtonLabel), Localized("LEADERBOARD_REDEEM"));
        EXPECT_TRUE(Visible(daily->redeemableAnimatorGo));

        const nlohmann::json forged = Forged(points + 1);
        EXPECT_TRUE(Refused(forged)) << "more than waits: " << forged.dump();
        EXPECT_EQ(Waiting(), points) << "a refused raise takes nothing";
        const int32_t expBefore = Experience(id);

        Tap(daily->leaderboardButton->gameObject());
        RedeemPopup* recap = daily->redeemPopup.Get();
        ASSERT_TRUE(recap && recap->gameObject().activeInHierarchy());
        ASSERT_TRUE(Paced([recap] { return !recap->leaderboardLoadingPatch->activeSelf(); }));
        EXPECT_EQ(recap->redeemablePoints, points);
        EXPECT_EQ(recap->totalRedemedPoints, points);
        EXPECT_EQ(recap->yesterdayRank, rank);
        EXPECT_EQ(recap->postPlayerInfos.exp, expBefore + points);
        ASSERT_TRUE(Paced([recap] { return !recap->skipRewardButton->gameObject().activeInHierarchy(); }))
            << "the recap ends";
        Tap(recap->acknowledgeButton->gameObject());
        Frames(2);
        EXPECT_FALSE(recap->gameObject().activeInHierarchy());
        EXPECT_EQ(Text(daily->redeemButtonLabel), Localized("LEADERBOARD_TEXT_TITLE"));
        EXPECT_EQ(daily->RedeemablePoints(), 0);
        EXPECT_EQ(Waiting(), 0);
        EXPECT_EQ(Experience(id), expBefore + points);
        EXPECT_TRUE(Refused(Forged(points))) << "redeemed once";
        if (daily->leaderboards && daily->leaderboards->gameObject().activeInHierarchy()) {
            Tap(daily->leaderboards->closeButton->gameObject());
            Frames(2);
        }
    }
    // Once both have redeemed: the page's all-time board, as "name points" rows in rank order.
    std::vector<std::string> AllTimeRows() {
        std::vector<std::string> rows;
        Back();
        if (!OpenDaily()) return rows;
        for (const auto& entry : daily->alltimeLeaderboardLogic->CurrentPageList())
            rows.push_back(entry.displayName + " " + std::to_string(entry.score));
        return rows;
    }
    // Then the boards page opened by the lobby's button: its all-time board's rows as "#rank name score".
    std::vector<std::string> PanelRows() {
        std::vector<std::string> rows;
        Tap(daily->leaderboardButton->gameObject());
        DailyChallengeLeaderboards* page = daily->leaderboards.Get();
        if (!page) return rows;
        auto shown = [page] {
            std::vector<std::string> text;
            DailyLeaderboard* board = page->CurrentLeaderboard();
            if (!page->gameObject().activeInHierarchy() || !board || board->loading->activeSelf())
                return text;
            for (const auto& slot : board->pageSlots)
                if (slot && slot->gameObject().activeInHierarchy())
                    text.push_back(Text(slot->rankText) + " " + Text(slot->displayName) + " " +
                                   Text(slot->scoreText));
            return text;
        };
        EXPECT_TRUE(Paced([&] { return shown().size() == 2; }));
        Frames(30);
        EXPECT_EQ(page->currentType, LeaderboardType::DailyChallengeAlltime);
        rows = shown();
        Tap(page->closeButton->gameObject());
        Frames(2);
        return rows;
    }
    static std::vector<std::string> ExpectedAllTime(const std::string& me, const std::string& other,
                                                    int32_t myRank) {
        const std::string first = myRank == 1 ? me : other, second = myRank == 1 ? other : me;
        return {first + " 1000", second + " 800"};
    }
    static std::vector<std::string> Ranked(std::vector<std::string> rows) {
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = "#" + std::to_string(i + 1) + " " + rows[i];
        return rows;
    }
};

// Bea's process. "play": on day D she signs up and plays today's challenge first, and writes what her
// match showed. "redeem": a day later she redeems the points of her rank and, once Ann has too, reads the
// all-time board.
TEST_F(DailyTwoProcessTest, DISABLED_BeaRole) {
    const fs::path sync = Env("JUNCTION_SYNC");
    if (sync.empty()) GTEST_SKIP() << "run by TwoPlayersRedeemYesterdaysPlacesADayLater";
    BootOn(Env("JUNCTION_SERVER"));
    if (Env("JUNCTION_PHASE") == "play") {
        SignUp("Bea");
        LogIn("Bea");
        ASSERT_TRUE(OpenDaily());
        EXPECT_EQ(daily->todayRank, -1);
        const MatchSeen seen = PlayToday(8);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(OpenUntilRanked());
        EXPECT_EQ(daily->todayRank, 1) << "the first score of the day";
        EXPECT_EQ(daily->todayScore, seen.score);
        WriteFile(sync / "bea.played", std::to_string(seen.score) + "\n" + seen.Text());
        return;
    }
    const std::string id = LogIn("Bea");
    const int32_t rank = std::atoi(Env("JUNCTION_RANK").c_str());
    RedeemYesterday(id, rank);
    ASSERT_FALSE(HasFatalFailure());
    WriteFile(sync / "bea.redeemed", "1");
    ASSERT_TRUE(Paced([&] { return fs::exists(sync / "ann.redeemed"); }, 600));
    EXPECT_EQ(AllTimeRows(), ExpectedAllTime("Bea", "Ann", rank));
    EXPECT_EQ(PanelRows(), Ranked(ExpectedAllTime("Bea", "Ann", rank)));
}

// Day D: both play the daily challenge, on the same dice. The server comes back a day later on the same
// database: both see yesterday's ranks and their points waiting, redeem them from the page, and the
// all-time board lists both with their points.
TEST_F(DailyTwoProcessTest, TwoPlayersRedeemYesterdaysPlacesADayLater) {
    const int64_t noon = NoonOffset();
    ServerProcess server((folder / "server.db").string(), {ClockArgument(noon)});
    const fs::path sync = folder / "sync";
    fs::create_directories(sync);
    auto bea = [&](const std::string& phase, const std::string& rank = "") {
        return RoleProcess("DailyTwoProcessTest.DISABLED_BeaRole",
                           {"JUNCTION_SYNC=" + sync.string(), "JUNCTION_SERVER=" + server.url(),
                            "JUNCTION_PHASE=" + phase, "JUNCTION_RANK=" + rank},
                           (folder / ("bea-" + phase + ".log")).string());
    };
    auto keepStepping = [this] {
        engine->Step(Boot::kFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    };

    RoleProcess beaPlays = bea("play");
    ASSERT_TRUE(beaPlays.started());
    BootOn(server.url());
    SignUp("Ann");
    const std::string ann = LogIn("Ann");
    ASSERT_TRUE(OpenDaily());
    const int32_t dayD = daily->todayDailyIndex;
    EXPECT_EQ(daily->todayRank, -1);
    EXPECT_EQ(Text(daily->todayScoreText), "--");
    // Bea scores first, so that even a tie has a known order.
    ASSERT_TRUE(Paced([&] { return fs::exists(sync / "bea.played"); }, 600)) << beaPlays.Log();
    const MatchSeen annSeen = PlayToday(5);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(beaPlays.Passed(std::chrono::seconds(600), keepStepping)) << beaPlays.Log();
    std::istringstream beaText(ReadFile(sync / "bea.played"));
    int32_t beaScore = 0;
    beaText >> beaScore >> std::ws;
    const std::string beaDice(std::istreambuf_iterator<char>(beaText), {});
    EXPECT_EQ(annSeen.Text(), beaDice) << "the day's challenge rolls the same dice for everybody";

    const int32_t annRank = annSeen.score > beaScore ? 1 : 2;
    ASSERT_TRUE(OpenUntilRanked());
    EXPECT_EQ(daily->todayRank, annRank);
    EXPECT_EQ(daily->todayScore, annSeen.score);
    Back();

    server.Restart({ClockArgument(noon + 86400)});
    RoleProcess beaRedeems = bea("redeem", std::to_string(3 - annRank));
    ASSERT_TRUE(beaRedeems.started());
    RedeemYesterday(ann, annRank);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(daily->yesterdayDailyIndex, dayD);
    WriteFile(sync / "ann.redeemed", "1");
    ASSERT_TRUE(Paced([&] { return fs::exists(sync / "bea.redeemed"); }, 600)) << beaRedeems.Log();
    EXPECT_EQ(AllTimeRows(), ExpectedAllTime("Ann", "Bea", annRank));
    EXPECT_EQ(PanelRows(), Ranked(ExpectedAllTime("Ann", "Bea", annRank)));
    EXPECT_TRUE(beaRedeems.Passed(std::chrono::seconds(600), keepStepping)) << beaRedeems.Log();
}

}  // namespace
