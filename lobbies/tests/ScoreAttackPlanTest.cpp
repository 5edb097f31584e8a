/*
 * Checks the lobby's rules in ScoreAttackPlan as plain function calls, with no game booted.
 */
#include <gtest/gtest.h>

#include "lobbies/ScoreAttackPlan.h"

using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

TEST(ScoreAttackPlan, ThePeriodSwitchCyclesThroughTheThreeLabels) {
    LeaderboardType type = LeaderboardType::Daily;
    std::vector<std::string> keys;
    for (int press = 0; press < 3; ++press) {
        // Each result feeds the next call: Daily gives Monthly, then AllTime, then Daily again, so
        // three presses close the cycle.
        type = ScoreAttackPlan::NextPeriod(type);
        keys.push_back(ScoreAttackPlan::PeriodLabelKey(type));
    }
    EXPECT_EQ(type, LeaderboardType::Daily);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"LEADERBOARD_MONTHLY", "LEADERBOARD_ALLTIME", "LEADERBOARD_DAILY"}));
}

TEST(ScoreAttackPlan, BestScoresAndPageStates) {
    // Scores are stored under these names, so a changed key would leave players' saved bests
    // unfound.
    EXPECT_EQ(ScoreAttackPlan::BestScoreKey(Expansion::None), "BestScoreAttack_0");
    EXPECT_EQ(ScoreAttackPlan::BestScoreKey(Expansion::Desert), "BestScoreAttack_3");
    EXPECT_EQ(ScoreAttackPlan::BestScoreText(45, "--"), "45");
    // Zero is a real score and is printed; -1 stands for none and gives the fallback text.
    EXPECT_EQ(ScoreAttackPlan::BestScoreText(0, "--"), "0");
    EXPECT_EQ(ScoreAttackPlan::BestScoreText(-1, "--"), "--");
    EXPECT_EQ(ScoreAttackPlan::ExpansionNameKey("Wood"), "EXPANSION_NAME_WOOD");
    EXPECT_EQ(ScoreAttackPlan::ExpansionAt(-1), Expansion::None);
    EXPECT_EQ(ScoreAttackPlan::ExpansionAt(2), Expansion::Wood);

    const auto pages = ScoreAttackPlan::PutAside(4);
    ASSERT_EQ(pages.size(), 4u);
    for (size_t k = 0; k < pages.size(); ++k) {
        EXPECT_FALSE(pages[k].interactable) << k;
        // Pages 0 and 1 are put aside without the no-data mark, pages 2 and 3 with it.
        EXPECT_EQ(pages[k].noData, k >= 2) << k;
    }
}

}  // namespace
