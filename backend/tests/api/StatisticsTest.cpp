/*
 * Checks the leaderboards and the daily challenge rewards while a manual clock moves over days and
 * months. Scores go in through the UpdatePlayerStats function, and boards are read back for the
 * current period or, by version number, for an earlier one. A day's challenge places turn into
 * redeemable points once the day has passed, and redeeming moves those points to the all-time
 * board. Each step therefore relies on the scores and clock moves before it.
 */
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

class Statistics : public ::testing::Test {
protected:
    using Player = ServiceHarness::Player;

    // Submits the score and returns the places the service reports for it, so calling it changes
    // the boards. The text is empty if no rank is given.
    std::string Rank(Player& p, const std::string& name, int score) {
        return service.FunctionOk(*p.client, "UpdatePlayerStats", {{"name", name}, {"info", score}})
            .value("Rank", "");
    }
    json Daily(Player& p) { return service.FunctionOk(*p.client, "GetDailyChallenges"); }
    // Without a version this reads the current period. Passing the current version minus one gives
    // the period before.
    json Board(Player& p, const std::string& name, std::optional<std::int64_t> version = std::nullopt) {
        json request = {{"StatisticName", name}, {"StartPosition", 0}, {"MaxResultsCount", 10}};
        if (version) request["Version"] = *version;
        return service.Ok(*p.client, "GetLeaderboard", request);
    }

    ServiceHarness service;
    Player ann = service.SignUp("Ann");
    Player bob = service.SignUp("Bob");
    Player cid = service.SignUp("Cid");
};

TEST_F(Statistics, ScoreAttackRanksFollowDaysAndMonths) {
    // The all-time name is the one written to, yet the daily and monthly places follow from the
    // same call.
    const std::string name = "ScoreAttack_Wood_AllTimeElo";
    EXPECT_EQ(Rank(ann, name, 40), "Daily:1/Monthly:1/AllTime:1");
    EXPECT_EQ(Rank(bob, name, 55), "Daily:1/Monthly:1/AllTime:1");
    EXPECT_EQ(Rank(ann, name, 12), "Daily:2/Monthly:2/AllTime:2") << "a worse score keeps the best";

    service.clock->Advance(kDayMillis);
    // A new day empties the daily board, so 12 is now first there. The month and all-time boards
    // still hold Ann's 40 against Bob's 55, which keeps her second.
    EXPECT_EQ(Rank(ann, name, 12), "Daily:1/Monthly:2/AllTime:2");
    json daily = Board(ann, "ScoreAttack_Wood_DailyElo");
    ASSERT_EQ(daily["Leaderboard"].size(), 1u);
    EXPECT_EQ(daily["Leaderboard"][0]["StatValue"], 12);
    // The version grows by one per day. Yesterday's board still holds both players, and Ann's 40
    // shows that her later 12 did not replace it.
    json yesterday = Board(ann, "ScoreAttack_Wood_DailyElo", daily["Version"].get<std::int64_t>() - 1);
    ASSERT_EQ(yesterday["Leaderboard"].size(), 2u);
    EXPECT_EQ(yesterday["Leaderboard"][0]["PlayFabId"], bob.id);
    EXPECT_EQ(yesterday["Leaderboard"][0]["DisplayName"], "Bob");
    EXPECT_EQ(yesterday["Leaderboard"][0]["Position"], 0);
    EXPECT_EQ(yesterday["Leaderboard"][1]["StatValue"], 40);

    service.clock->Set(kStartMillis + 31 * kDayMillis);  // April
    // A month has passed on the clock since sign-up, so Ann logs in again before her next call.
    service.Ok(*ann.client, "LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "secret1"}});
    // April starts empty daily and monthly boards, while the all-time board still puts Bob's 55
    // ahead of Ann's 40.
    EXPECT_EQ(Rank(ann, name, 1), "Daily:1/Monthly:1/AllTime:2");
    EXPECT_TRUE(Board(ann, "ScoreAttack_Base_AllTimeElo")["Leaderboard"].empty()) << "expansions stay apart";
}

TEST_F(Statistics, LeaderboardAroundPlayerAndTies) {
    const std::string name = "Challenge_DailyElo";
    for (Player* p : {&ann, &bob, &cid}) {
        service.FunctionOk(*p->client, "UpdatePlayerStats", {{"name", name}, {"info", 30}});
        // One millisecond between equal scores gives them a clear order: Ann at position 0, Bob at
        // 1, Cid at 2.
        service.clock->Advance(1);
    }
    json around = service.Ok(*cid.client, "GetLeaderboardAroundPlayer",
                             {{"PlayFabId", cid.id}, {"StatisticName", name}, {"MaxResultsCount", 1}});
    ASSERT_EQ(around["Leaderboard"].size(), 1u);
    EXPECT_EQ(around["Leaderboard"][0]["PlayFabId"], cid.id);
    EXPECT_EQ(around["Leaderboard"][0]["Position"], 2) << "equal scores rank by who got there first";
    // StartPosition counts from zero, so 1 with a single result returns Bob.
    json page = service.Ok(*ann.client, "GetLeaderboard", {{"StatisticName", name}, {"StartPosition", 1},
                                                            {"MaxResultsCount", 1}});
    EXPECT_EQ(page["Leaderboard"][0]["PlayFabId"], bob.id);
    EXPECT_EQ(page["Leaderboard"][0]["Position"], 1);
    auto dan = service.SignUp("Dan");
    // Dan has no score on this board, so he gets an empty list and no error. Leaving out PlayFabId
    // asks about the caller.
    EXPECT_TRUE(service.Ok(*dan.client, "GetLeaderboardAroundPlayer", {{"StatisticName", name}})["Leaderboard"].empty());
}

TEST_F(Statistics, WritesAndReadsAreChecked) {
    // The rows cover a score attack daily board written directly, an unknown statistic, an unknown
    // expansion, scores too high and too low, text in place of a number, and a negative redeem.
    struct Case {
        const char* name;
        json info;
    } refused[] = {{"ScoreAttack_Wood_DailyElo", 5}, {"Hack", 5},  {"ScoreAttack_Moon_AllTimeElo", 5},
                   {"ScoreAttack_Base_AllTimeElo", 100000},  {"Challenge_DailyElo", -10000},
                   {"Challenge_DailyElo", "5"},  {"Challenge_AllTimeElo", -1}};
    for (const auto& c : refused)
        EXPECT_EQ(service.FunctionError(*ann.client, "UpdatePlayerStats", {{"name", c.name}, {"info", c.info}}), 1000)
            << c.name << " " << c.info;
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetLeaderboard", {{"StatisticName", "Challenge_YesterdayElo"}}), 1000);
    // Asking for 101 rows is over the limit and is refused, not cut down.
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetLeaderboard",
                                {{"StatisticName", "Challenge_DailyElo"}, {"MaxResultsCount", 101}}),
              1000);
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetLeaderboard", {{"StatisticName", "Challenge_DailyElo"}, {"Version", -1}}),
              1000);
}

// Follows three players through one day's places, the payout on the next day, and full, refused
// and partial redeems.
TEST_F(Statistics, DailyRolloverSettlesRewardsOnce) {
    json first = Daily(ann);
    EXPECT_EQ(first["datetime"], "2024-03-01T12:00:00.000Z");
    EXPECT_EQ(first["redeem"], 0);
    // Places for the day are Bob with 80, Ann with 50 and Cid with 30, which pay 1000, 800 and 650
    // the next day.
    for (auto [p, score] : {std::pair{&ann, 50}, std::pair{&bob, 80}, std::pair{&cid, 30}})
        service.FunctionOk(*p->client, "UpdatePlayerStats", {{"name", "Challenge_DailyElo"}, {"info", score}});
    EXPECT_EQ(Daily(bob)["redeem"], 0) << "today's place pays tomorrow";

    service.clock->Advance(kDayMillis);
    json today = Board(ann, "Challenge_DailyElo");
    EXPECT_TRUE(today["Leaderboard"].empty());
    json yesterday = Board(ann, "Challenge_DailyElo", today["Version"].get<std::int64_t>() - 1);
    EXPECT_EQ(yesterday["Leaderboard"][0]["PlayFabId"], bob.id);

    EXPECT_EQ(Daily(bob)["redeem"], 1000);
    EXPECT_EQ(Daily(ann)["redeem"], 800);
    EXPECT_EQ(Daily(cid)["redeem"], 650);
    EXPECT_EQ(Daily(bob)["redeem"], 1000) << "asking again credits nothing more";

    // Writing to the all-time challenge board spends points from the redeem balance. Bob uses all
    // 1000, so the same request again has nothing to draw on and gives 1094.
    service.FunctionOk(*bob.client, "UpdatePlayerStats", {{"name", "Challenge_AllTimeElo"}, {"info", 1000}});
    EXPECT_EQ(service.FunctionError(*bob.client, "UpdatePlayerStats", {{"name", "Challenge_AllTimeElo"}, {"info", 1000}}),
              1094)
        << "a redeem cannot be repeated";
    EXPECT_EQ(Daily(bob)["redeem"], 0);
    // One point more than Ann's 800 is refused as a whole; nothing is partly redeemed.
    EXPECT_EQ(service.FunctionError(*ann.client, "UpdatePlayerStats", {{"name", "Challenge_AllTimeElo"}, {"info", 801}}),
              1094);
    EXPECT_EQ(Daily(ann)["redeem"], 800) << "a refused redeem keeps the balance";
    // Takes 300 of Ann's 800 and leaves 500, which she still finds a day later.
    service.FunctionOk(*ann.client, "UpdatePlayerStats", {{"name", "Challenge_AllTimeElo"}, {"info", 300}});

    json total = Board(ann, "Challenge_AllTimeElo");
    EXPECT_EQ(total["Leaderboard"][0]["PlayFabId"], bob.id);
    EXPECT_EQ(total["Leaderboard"][0]["StatValue"], 1000);
    EXPECT_EQ(total["Leaderboard"][1]["StatValue"], 300);

    service.clock->Advance(kDayMillis);
    EXPECT_EQ(Daily(bob)["redeem"], 0) << "no play yesterday, no reward";
    EXPECT_EQ(Daily(ann)["redeem"], 500) << "points not redeemed wait";
    // Redeems add up: 300 and 500 make 800, which keeps Ann second behind Bob's 1000.
    service.FunctionOk(*ann.client, "UpdatePlayerStats", {{"name", "Challenge_AllTimeElo"}, {"info", 500}});
    EXPECT_EQ(Board(ann, "Challenge_AllTimeElo")["Leaderboard"][1]["StatValue"], 800);
}

// Cid is alone on the board on two days and so comes first twice. GetDailyChallenges is not called
// in between, yet the first call on the third day has to show both rewards, 1000 and 1000.
TEST_F(Statistics, DaysNotLookedAtAreStillCredited) {
    service.FunctionOk(*cid.client, "UpdatePlayerStats", {{"name", "Challenge_DailyElo"}, {"info", 9}});
    service.clock->Advance(kDayMillis);
    service.FunctionOk(*cid.client, "UpdatePlayerStats", {{"name", "Challenge_DailyElo"}, {"info", 9}});
    service.clock->Advance(kDayMillis);
    EXPECT_EQ(Daily(cid)["redeem"], 2000);
}

}  // namespace
}  // namespace backend::api::testing
