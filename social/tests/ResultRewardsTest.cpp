/*
 * Checks the rules that turn a finished match into rewards and the rules that show them, as tables
 * of input and wanted output. ResultRewards decides who wins online, which achievements follow in
 * which order, and how much experience a deck and a player may still take. RecapRules turns such
 * totals into count-up numbers and bar fills. No scene or server takes part, so each expectation
 * stands alone and a changed border shows up as one failing row.
 */
#include <gtest/gtest.h>

#include "social/ExperienceRecap.h"
#include "social/ResultRewards.h"

namespace {

using ZEV::Rules::Expansion;
using A = AchievementNames;

// A win needs the top score, held by one player, and not below 0: {0, -5} wins with 0 while {-3,
// -5} has no winner. The list includes the player's own score, so a list of one is a win.
TEST(ResultRewards, TheWinIsATopScoreHeldAlone) {
    struct Case {
        std::vector<int32_t> scores;
        int32_t own;
        bool win;
    };
    const Case cases[] = {
        {{40, 35}, 40, true},  {{40, 35}, 35, false},     {{40, 40, 12}, 40, false},  // a shared top
        {{-3, -5}, -3, false}, {{-3, -5, -1}, -1, false},                             // all below 0
        {{0, -5}, 0, true},    {{75}, 75, true},          {{12, 50, 50}, 12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultRewards::IsOnlineWin(c.scores, c.own), c.win) << c.scores.size() << " own " << c.own;
}

// The vectors are compared element by element, so the order in which achievements are raised is
// part of the rule.
TEST(ResultRewards, OnlineAchievementsInTheirOrder) {
    struct Case {
        const char* what;
        ResultRewards::OnlineGame game;
        std::vector<A> raised;
    };
    // Score achievements need a win: 90 points in a lost game raise nothing. The borders are
    // inclusive, so 75 points reach 50, 60 and 70, and 80 points reach 80 as well. A ten-player
    // game raises its achievement even on a tie, but the classic row shows that this set belongs
    // to the base game.
    const Case cases[] = {
        {"a tie in a 10-player base game", {Expansion::None, false, 10, 60, true}, {A::BIG_CHALLENGE}},
        {"a 75-point win of another's 4-player game",
         {Expansion::None, true, 4, 75, true},
         {A::CHALLENGE_ACCEPTED, A::THREE_TIMES_BEST, A::CHALLENGE_MASTER_50, A::CHALLENGE_MASTER_60,
          A::CHALLENGE_MASTER_70}},
        {"a 10-player win of one's own game",
         {Expansion::None, true, 10, 80, false},
         {A::BEST_OF_BUDDIES_5, A::BEST_OF_BUDDIES_10, A::BIG_CHALLENGE, A::THREE_TIMES_BEST,
          A::CHALLENGE_MASTER_50, A::CHALLENGE_MASTER_60, A::CHALLENGE_MASTER_70, A::CHALLENGE_MASTER_80}},
        {"a lost base game", {Expansion::None, false, 5, 90, true}, {}},
        {"a classic win", {Expansion::Classic, true, 10, 90, true}, {}},
        {"a wood win", {Expansion::Wood, true, 2, 90, true}, {A::FOREST_BUDDIES}},
        {"a desert win", {Expansion::Desert, true, 2, 10, false}, {A::DESERT_BUDDIES}},
        {"a lost desert game", {Expansion::Desert, false, 12, 10, true}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultRewards::OnlineAchievements(c.game), c.raised) << c.what;
}

TEST(ResultRewards, GainsAndTheirCaps) {
    EXPECT_EQ(ResultRewards::OnlineGains(true).base, 100);
    EXPECT_EQ(ResultRewards::OnlineGains(true).deck, 25);
    EXPECT_EQ(ResultRewards::OnlineGains(false).base, 50);
    EXPECT_EQ(ResultRewards::OnlineGains(false).deck, 10);
    // A win on a deck of 1120 adds 5 to the deck and 105 to the player; a deck at its top takes nothing.
    EXPECT_EQ(ResultRewards::CappedDeckGain(1120, 25), 5);
    EXPECT_EQ(ResultRewards::CappedDeckGain(1125, 25), 0);
    EXPECT_EQ(ResultRewards::CappedDeckGain(1200, 10), 0) << "never below 0";
    EXPECT_EQ(ResultRewards::CappedDeckGain(std::nullopt, 25), 0) << "no such deck";
    EXPECT_EQ(ResultRewards::CappedDeckGain(1110, 50), 15);
    EXPECT_EQ(ResultRewards::CappedDeckGain(0, 50), 50);
    EXPECT_EQ(ResultRewards::CappedExperience(123700 + 105), 123750);
    // 2^40 does not fit 32 bits. Narrowed before the cap it would become 0, and the result would
    // be 0 instead of the top.
    EXPECT_EQ(ResultRewards::CappedExperience(int64_t{1} << 40), 123750);
    EXPECT_EQ(ResultRewards::CappedExperience(-4), 0);

    // Rows sit on both sides of the borders: 9 and 10, 15 and 16, 39 and 40, 45 and 46, 99 and
    // 100.
    const std::pair<int32_t, ResultRewards::Gains> scores[] = {
        {-20, {0, 0}},  {9, {0, 0}},    {10, {0, 5}},   {15, {0, 5}},   {16, {0, 10}},   {39, {0, 15}},
        {40, {25, 15}}, {45, {25, 15}}, {46, {25, 20}}, {99, {25, 35}}, {100, {25, 50}}, {250, {25, 50}}};
    for (const auto& [score, want] : scores) {
        const auto got = ResultRewards::ScoreAttackGains(score);
        EXPECT_EQ(got.base, want.base) << score;
        EXPECT_EQ(got.deck, want.deck) << score;
    }
}

TEST(RecapRules, CountUpsRoundHalvesToEvenAndBarsFollowTheLevel) {
    // The count-up runs at double speed: progress 0.05 covers 0.1 of the way, so 0 to 5 stands at
    // 0.5, and 100 to 200 is at 150 after a quarter.
    EXPECT_EQ(RecapRules::Lerp(0, 5, 0.05f), 0) << "0.5";
    EXPECT_EQ(RecapRules::Lerp(0, 15, 0.05f), 2) << "1.5";
    EXPECT_EQ(RecapRules::Lerp(0, 25, 0.05f), 2) << "2.5";
    EXPECT_EQ(RecapRules::Lerp(0, 35, 0.05f), 4) << "3.5";
    EXPECT_EQ(RecapRules::Lerp(100, 200, 0.25f), 150);
    EXPECT_EQ(RecapRules::Lerp(100, 200, 1.0f), 200) << "clamped at the end";
    EXPECT_EQ(RecapRules::Lerp(100, 200, -1.0f), 100);
    EXPECT_EQ(RecapRules::Lerp(7, 7, 0.3f), 7);

    const auto bar = RecapRules::PlanPlayerBar(3, 80, true);
    EXPECT_FALSE(bar.maxLevel);
    EXPECT_EQ(bar.numbers, "5/75 ");
    EXPECT_FLOAT_EQ(bar.fill, 5.0f / 75);
    // At level 100 the text is the top-level one; the count-up fills the bar, the starting state does not.
    EXPECT_TRUE(RecapRules::PlanPlayerBar(100, 123750, true).maxLevel);
    EXPECT_FLOAT_EQ(RecapRules::PlanPlayerBar(100, 124000, true).fill, 1);
    // Level 100 starts at 123750, so 125000 lies 1250 into a step of 2500 and the bar is half
    // full.
    EXPECT_FLOAT_EQ(RecapRules::PlanPlayerBar(100, 125000, false).fill, 1250.0f / 2500);
}

}  // namespace
