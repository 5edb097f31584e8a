/*
 * Checks the score, daily challenge and point redeeming calls of OnlineManager, which reach the
 * service as ExecuteCloudScript functions. Some tests let the service's own functions run and read
 * its leaderboards back; others queue a made-up reply or a failure to reach inputs the service
 * would not give. Small recorder structs hold what each callback received and how often. Answers
 * arrive only while frames run, so a test makes its call, runs frames and then looks at the
 * recorder.
 */
#include "app/ZEVAchievementManager.h"
#include "backend/tests/SignedInHarness.h"
#include "rules/ZEVMatchState.h"

namespace backend::testing {
namespace {

using ZEV::Rules::Expansion;
using RankGroup = OnlineManager::RankGroup;

// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr int64_t kDay = 86400000;

// Sets the end scores directly, with no moves played. The score sent is their sum, so errors are
// given as negative numbers: 50 and -4 are sent as 46.
ZEV::Rules::ZEVMatchState Match(Expansion expansion, int32_t total, int32_t errors) {
    auto config = std::make_shared<ZEV::Rules::ZEVRulesConfig>();
    config->availableExpansion = expansion;
    ZEV::Rules::ZEVMatchState state(config);
    state.player.playerScore.exitScore = total;
    state.player.playerScore.errorScore = errors;
    return state;
}

// The callback holds a pointer to this object, so the object must stay where it is until the
// answer has come. The count is part of both checks, which makes a second answer fail as surely as
// a missing one.
struct Ranked {
    int count = 0;
    PelkorResult error;
    std::optional<RankGroup> ranks;
    OnlineManager::RankCallback Callback() {
        return [this](PelkorResult e, std::optional<RankGroup> r) {
            ++count;
            error = e;
            ranks = r;
        };
    }
    bool Is(int32_t daily, int32_t monthly, int32_t allTime) const {
        return count == 1 && !error && ranks && ranks->dailyRank == daily && ranks->monthlyRank == monthly &&
               ranks->allTimeRank == allTime;
    }
    bool TimedOut() const { return count == 1 && error && error->type == PelkorError::TIMEOUT && !ranks; }
};

// The redeem value starts at -1 so that an answered 0 can be told from no answer at all.
struct Daily {
    int count = 0;
    PelkorResult error;
    std::optional<std::array<int32_t, 2>> indexes;
    std::string date;
    int32_t redeem = -1;
    OnlineManager::DailyCallback Callback() {
        return
            [this](PelkorResult e, std::optional<std::array<int32_t, 2>> i, const std::string& d, int32_t r) {
                ++count;
                error = e;
                indexes = i;
                date = d;
                redeem = r;
            };
    }
};

class ScoresTest : public SignedInTest {
protected:
    // Queues the result that the next score call receives in place of the real function's, so a
    // test can choose the rank text freely.
    void ReplyFunction(const json& result) {
        calls->replyNext["ExecuteCloudScript"].push_back(
            {{"FunctionName", "UpdatePlayerStats"}, {"FunctionResult", result}});
    }
    void ReplyDaily(const json& result) {
        calls->replyNext["ExecuteCloudScript"].push_back(
            {{"FunctionName", "GetDailyChallenges"}, {"FunctionResult", result}});
    }
    // The frames run before the return because the callback points at the local recorder, which is
    // copied out only once it is filled.
    Daily AskDaily() {
        Daily daily;
        OnlineManager::GetDailyChallenges(daily.Callback());
        Frames(3);
        return daily;
    }
    int32_t Progress(AchievementNames name) {
        auto* registry = ZEVAchievementManager::Instance();
        return registry->achivementDictionary.at(static_cast<AchievementIds>(name)).Progress();
    }
    // The statistic's entries as the service keeps them: player id to value.
    std::map<std::string, int64_t> Board(const std::string& statistic, std::optional<int64_t> version = {}) {
        // Without a version the request leaves it out and the service picks the period; a version
        // asks for that one period.
        json request = {{"StatisticName", statistic}, {"MaxResultsCount", 100}};
        if (version) request["Version"] = *version;
        std::map<std::string, int64_t> board;
        // Kept in a variable because the loop walks over a part of it; a temporary answer would be
        // gone before the first entry was read.
        const json answer = Serve("GetLeaderboard", request, annTicket);
        for (const json& entry : answer["Leaderboard"])
            board[entry["PlayFabId"].get<std::string>()] = entry["StatValue"].get<int64_t>();
        return board;
    }
};

// The expected groups are written all-time, monthly, daily, so Daily:3/Monthly:12/AllTime:40 gives
// {40, 12, 3}. A place that is missing, not a number or too large for 32 bits stays -1 and does
// not stop the others from being read. The result may come as an object or as JSON text;
// unreadable text gives -1 for all three, not an error.
TEST_F(ScoresTest, TheRankTextFillsThePlacesItReads) {
    struct Case {
        json result;
        RankGroup expected;
    } cases[] = {
        {{{"Rank", "Daily:3/Monthly:12/AllTime:40"}}, {40, 12, 3}},
        {{{"Rank", "Daily:1/"}}, {-1, -1, 1}},
        {{{"Rank", "AllTime:7/Daily:x/Monthly:"}}, {7, -1, -1}},
        {{{"Rank", "/Monthly:99999999999/Daily:2"}}, {-1, -1, 2}},
        {{{"Other", "Daily:3"}}, {-1, -1, -1}},
        {"{\"Rank\":\"Daily:4/AllTime:6\"}", {6, -1, 4}},
        {"not json", {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.dump());
        ReplyFunction(c.result);
        Ranked ranked;
        OnlineManager::SendScoreAttack(Match(Expansion::Wood, 50, -4), ranked.Callback());
        EXPECT_EQ(ranked.count, 0);
        Frames(2);
        EXPECT_TRUE(ranked.Is(c.expected.dailyRank, c.expected.monthlyRank, c.expected.allTimeRank));
    }
    EXPECT_EQ(calls->requests.back()["FunctionParameter"],
              (json{{"name", "ScoreAttack_Wood_AllTimeElo"}, {"info", 46}}));
}

// Ann's 60 - 5 = 55 falls between Bob's 80 and Cara's 30, hence rank 2. The call names only the
// all-time statistic, yet the daily board holds the 55 as well. Expansion None is sent under the
// name Base, and a daily challenge lands on Challenge_DailyElo, which names no deck.
TEST_F(ScoresTest, ScoresLandOnTheirStatisticsWithTheRealRanks) {
    OtherPlayer bob = AddPlayer("Bob"), cara = AddPlayer("Cara");
    Score(bob.ticket, "ScoreAttack_Desert_AllTimeElo", 80);
    Score(cara.ticket, "ScoreAttack_Desert_AllTimeElo", 30);
    Ranked ranked;
    OnlineManager::SendScoreAttack(Match(Expansion::Desert, 60, -5), ranked.Callback());
    Frames(2);
    EXPECT_TRUE(ranked.Is(2, 2, 2));
    EXPECT_EQ(Board("ScoreAttack_Desert_AllTimeElo")[annId], 55);
    EXPECT_EQ(Board("ScoreAttack_Desert_DailyElo")[annId], 55);

    // A stored offline score answers without ranks read; its snapshot stays here.
    Ranked offline;
    OnlineManager::SendScoreAttack(Expansion::None, 90, "SNAPSHOT", offline.Callback());
    Frames(2);
    EXPECT_TRUE(offline.Is(-1, -1, -1));
    EXPECT_EQ(calls->requests.back()["FunctionParameter"],
              (json{{"name", "ScoreAttack_Base_AllTimeElo"}, {"info", 90}}));
    EXPECT_EQ(Board("ScoreAttack_Base_AllTimeElo")[annId], 90);

    Answered daily;
    OnlineManager::SendDailyChallenge(Match(Expansion::Wood, 70, -1), daily.Callback());
    Frames(2);
    EXPECT_TRUE(daily.Succeeded());
    EXPECT_EQ(Board("Challenge_DailyElo")[annId], 69);
}

// The callers see TIMEOUT whether the connection fails, the service refuses or the function itself
// reports an error. Code 1095 therefore answers differently here than it does for user data
// writes, where it is GENERIC. The last case queues no failure: the call goes through and the
// score of 99999999 makes the function answer an error.
TEST_F(ScoresTest, EveryFailedScoreOrDailyCallAnswersTimeout) {
    struct Case {
        const char* what;
        std::optional<api::CallError> failure;  // none: the function's own error
        int32_t score;
    } cases[] = {
        {"connection", Failure(1300), 10},
        {"refused", Failure(1095), 10},
        {"function error", std::nullopt, 99999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called before each of the three sends, so that each finds one failure waiting.
        auto arrange = [&] {
            if (c.failure) calls->failNext["ExecuteCloudScript"].push_back(*c.failure);
        };
        arrange();
        Ranked ranked;
        OnlineManager::SendScoreAttack(Match(Expansion::None, c.score, 0), ranked.Callback());
        arrange();
        Ranked offline;
        OnlineManager::SendScoreAttack(Expansion::Classic, c.score, "", offline.Callback());
        arrange();
        Answered daily;
        OnlineManager::SendDailyChallenge(Match(Expansion::None, c.score, 0), daily.Callback());
        Frames(3);
        EXPECT_TRUE(ranked.TimedOut());
        EXPECT_TRUE(offline.TimedOut());
        EXPECT_TRUE(daily.Failed(PelkorError::TIMEOUT));
    }
    EXPECT_TRUE(Logged("Error pushing score"));
    EXPECT_TRUE(Board("ScoreAttack_Base_AllTimeElo").empty());
    EXPECT_TRUE(Board("Challenge_DailyElo").empty());
}

// The index starts at 1 and follows (day - 1) mod 76 + 1. Day 76 gives 76 and day 77 starts again
// at 1; day 366 gives 365 mod 76 = 61, plus 1 = 62. The table takes both edges of the four full
// rounds and the last day of a leap year.
TEST(CorrectedIndex, EveryDayOfTheYearMapsOntoTheSeventySixChallenges) {
    for (auto [day, index] : std::vector<std::pair<int, int>>{{1, 1},
                                                              {76, 76},
                                                              {77, 1},
                                                              {152, 76},
                                                              {153, 1},
                                                              {228, 76},
                                                              {229, 1},
                                                              {304, 76},
                                                              {305, 1},
                                                              {366, 62}})
        EXPECT_EQ(OnlineManager::CorrectedIndex(day), index) << day;
}

TEST_F(ScoresTest, TheDailyChallengesComeFromTheServersUtcDay) {
    // The fake clock stands at noon of 1 March 2024, a leap year.
    Daily daily = AskDaily();
    ASSERT_EQ(daily.count, 1);
    EXPECT_FALSE(daily.error);
    // Today comes first, then yesterday: 31 + 29 + 1 makes 1 March day 61, and 29 February is day
    // 60.
    EXPECT_EQ(daily.indexes, (std::array<int32_t, 2>{61, 60}));
    EXPECT_EQ(daily.date, "2024-03-01T12:00:00.000Z");
    EXPECT_EQ(daily.redeem, 0);

    // The date is turned into UTC before the day is counted: half past midnight on 1 January 2025
    // at +02:00 is still 31 December 2024, day 366, so the indexes are 62 and 61. A date without a
    // time and a number given as text are accepted. An impossible date, a redeem value that is no
    // number or a missing member makes the whole answer an error, with redeem reported as 0 even
    // where the reply held 1.
    struct Reply {
        json result;
        std::optional<std::array<int32_t, 2>> indexes;
        int32_t redeem;
    } replies[] = {
        // 1 January 2025: yesterday is day 366 of 2024; 1 January 2026, and a second before it.
        {{{"datetime", "2025-01-01T00:00:00.000Z"}, {"redeem", 0}}, std::array<int32_t, 2>{1, 62}, 0},
        {{{"datetime", "2026-01-01T00:00:00.000Z"}, {"redeem", 0}}, std::array<int32_t, 2>{1, 61}, 0},
        {{{"datetime", "2025-12-31T23:59:59.999Z"}, {"redeem", 0}}, std::array<int32_t, 2>{61, 60}, 0},
        {{{"datetime", "2025-01-01T00:30:00+02:00"}, {"redeem", 5}}, std::array<int32_t, 2>{62, 61}, 5},
        {{{"datetime", "2024-03-01"}, {"redeem", "12"}}, std::array<int32_t, 2>{61, 60}, 12},
        {{{"datetime", "2024-02-30T10:00:00Z"}, {"redeem", 1}}, std::nullopt, 0},
        {{{"datetime", "yesterday"}, {"redeem", 1}}, std::nullopt, 0},
        {{{"datetime", "2024-03-01T10:00:00Z"}, {"redeem", "many"}}, std::nullopt, 0},
        {{{"datetime", "2024-03-01T10:00:00Z"}}, std::nullopt, 0},
        {json::object(), std::nullopt, 0},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.result.dump());
        ReplyDaily(r.result);
        Daily answer = AskDaily();
        ASSERT_EQ(answer.count, 1);
        EXPECT_EQ(answer.indexes, r.indexes);
        EXPECT_EQ(answer.redeem, r.redeem);
        EXPECT_EQ(answer.error.has_value(), !r.indexes);
        if (answer.error) {
            EXPECT_EQ(answer.error->type, PelkorError::TIMEOUT);
        }
    }
    calls->failNext["ExecuteCloudScript"].push_back(Failure(1300));
    EXPECT_EQ(AskDaily().error->type, PelkorError::TIMEOUT);
}

// Redeeming takes points from the balance on the service first and only then raises the experience
// and the achievements. The steps build on each other: the balance, the experience and the
// achievement progress carry over from one redeem to the next.
TEST_F(ScoresTest, RedeemedPointsRaiseTheExperienceOnlyOnceTheServerTookThem) {
    // Yesterday's first place earns points waiting to be redeemed.
    Score(annTicket, "Challenge_DailyElo", 40);
    clock->Advance(kDay);
    const int32_t waiting = AskDaily().redeem;
    // The balance must cover the 100 points taken below, or that step would be refused too.
    ASSERT_GT(waiting, 100);

    int32_t expAtAnswer = -1;
    auto redeem = [&](int32_t points) {
        std::vector<std::pair<PelkorResult, int32_t>> answers;
        OnlineManager::RedeemPoints(
            [&](PelkorResult e, int32_t p) {
                answers.emplace_back(e, p);
                expAtAnswer = OnlineManager::AuthenticatedPlayFabExp();
            },
            points);
        Frames(6);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? std::pair<PelkorResult, int32_t>{} : answers[0];
    };

    // More than the balance: refused, and nothing moves.
    SetData(annTicket, {{"exp", "123700"}});
    auto refused = redeem(waiting + 1);
    ASSERT_TRUE(refused.first);
    EXPECT_EQ(refused.first->type, PelkorError::TIMEOUT);
    EXPECT_EQ(refused.second, 0);
    EXPECT_EQ(Stored("exp"), "123700");
    EXPECT_EQ(Progress(AchievementNames::DAILY_REDEEM5000), 0);
    EXPECT_EQ(Progress(AchievementNames::DAILY_PLAY10), 0);

    // 100 points 50 below the cap.
    auto taken = redeem(100);
    EXPECT_FALSE(taken.first);
    EXPECT_EQ(taken.second, 100);
    EXPECT_EQ(expAtAnswer, 123750) << "the answer comes once the experience is written";
    EXPECT_EQ(Stored("exp"), "123750");
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), 123750);
    EXPECT_EQ(Board("Challenge_AllTimeElo", 0)[annId], 100);
    for (auto name : {AchievementNames::DAILY_REDEEM5000, AchievementNames::DAILY_REDEEM10000,
                      AchievementNames::DAILY_REDEEM15000})
        EXPECT_EQ(Progress(name), 100);
    for (auto name :
         {AchievementNames::DAILY_PLAY10, AchievementNames::DAILY_PLAY20, AchievementNames::DAILY_PLAY30})
        EXPECT_EQ(Progress(name), 1);

    // 0 points move no play achievement; a missing experience (the service keeps none that is no integer
    // from 0 to 123750) is read as 0.
    SetData(annTicket, {{"exp", nullptr}});
    EXPECT_FALSE(redeem(0).first);
    EXPECT_EQ(Stored("exp"), "0");
    EXPECT_EQ(Progress(AchievementNames::DAILY_REDEEM5000), 100);
    EXPECT_EQ(Progress(AchievementNames::DAILY_PLAY10), 1);

    // Two redeems in quick succession both count.
    SetData(annTicket, {{"exp", "1000"}});
    // The second redeem must build on the first: 1000 + 3 + 4 = 1007. If both read 1000, one gain
    // would be lost and the result would be 1003 or 1004.
    std::vector<int32_t> points;
    OnlineManager::RedeemPoints([&](PelkorResult, int32_t p) { points.push_back(p); }, 3);
    OnlineManager::RedeemPoints([&](PelkorResult, int32_t p) { points.push_back(p); }, 4);
    Frames(10);
    EXPECT_EQ(points, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Stored("exp"), "1007");

    calls->failNext["ExecuteCloudScript"].push_back(Failure(1300));
    EXPECT_EQ(redeem(1).first->type, PelkorError::TIMEOUT);
    EXPECT_EQ(Stored("exp"), "1007");
}

}  // namespace
}  // namespace backend::testing

namespace backend::testing {
namespace {

// Code 1199 is the one failure in this table that callers can tell apart, as GS_THROTTLE; the
// other three arrive as TIMEOUT. Both the ranked score and the daily challenge must pass it on in
// the same way, and no ranks come with an error.
TEST_F(ScoresTest, ABusyServiceIsPassedOnAsThrottledAndEveryOtherFailureAsTimeout) {
    struct Case {
        int code;
        PelkorError expected;
    } cases[] = {{1199, PelkorError::GS_THROTTLE},
                 {1300, PelkorError::TIMEOUT},
                 {1500, PelkorError::TIMEOUT},
                 {1074, PelkorError::TIMEOUT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // This value is static and outlives a case, so it is set back to 0 to give each case the
        // same start.
        OnlineManager::exponentialTimer = 0;
        // One failure for each of the two calls below; assigning the list also replaces anything
        // left over from the case before.
        calls->failNext["ExecuteCloudScript"] = {Failure(c.code), Failure(c.code)};
        Ranked ranked;
        OnlineManager::SendScoreAttack(Match(Expansion::None, 30, 0), ranked.Callback());
        Answered daily;
        OnlineManager::SendDailyChallenge(Match(Expansion::None, 30, 0), daily.Callback());
        Frames(3);
        ASSERT_EQ(ranked.count, 1);
        ASSERT_TRUE(ranked.error);
        EXPECT_EQ(ranked.error->type, c.expected);
        EXPECT_FALSE(ranked.ranks);
        EXPECT_TRUE(daily.Failed(c.expected));
    }
}

}  // namespace
}  // namespace backend::testing
