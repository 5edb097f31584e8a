/*
 * Feeds hand-written match states to ResultAchievements::Earned and looks for names in the list it
 * returns. Each test takes a fresh state from StateOf, then edits scores, dice flags or drawn
 * cells step by step and asks again, so later checks build on the earlier edits. Thresholds are
 * tried on both sides, and the negative checks show which single change loses an achievement.
 */
#include "results/ResultAchievements.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "results/tests/ResultsTestSupport.h"

namespace {

using namespace ResultsTest;
using A = AchievementNames;

bool Has(const std::vector<A>& list, A name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Fixes the third argument at false; the last test passes true there and expects nothing. The
// variant is given apart from the state, so a caller has to keep it in step with the expansion
// passed to StateOf.
std::vector<A> Earned(const ZEVMatchState& state, Expansion variant, MatchType type = MatchType::CustomGame) {
    return ResultAchievements::Earned(state, type, false, variant);
}

// Cells are numbered from 1 to 7 each way, so these four are the corners. Drawing again replaces
// the cell, which lets a test redraw one with another face.
void DrawCorners(ZEVMatchState& state, FaceType type = FaceType::Base) {
    for (auto [x, y] : {std::pair{1, 1}, {7, 1}, {1, 7}, {7, 7}}) DrawCell(state, x, y, type);
}

TEST(ResultAchievements, BaseGameAtItsEdges) {
    ZEVMatchState state = StateOf(Expansion::None);
    // A reference into the state, so each write to s is seen by the next Earned call.
    auto& s = state.player.playerScore;
    s.exitScore = 50;
    EXPECT_TRUE(Has(Earned(state, Expansion::None), A::MASTER_50));
    EXPECT_TRUE(Has(Earned(state, Expansion::None), A::FLAWLESS));
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::MASTER_60));
    s.exitScore = 49;
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::MASTER_50));

    // 65 before errors, −20 errors: the score part of both still holds.
    s.exitScore = 65;
    s.errorScore = -20;
    DrawCorners(state);
    auto earned = Earned(state, Expansion::None);
    EXPECT_TRUE(Has(earned, A::MASTER_OF_BASICS));
    EXPECT_TRUE(Has(earned, A::FOUR_CORNERS));
    EXPECT_FALSE(Has(earned, A::MASTER_50));  // final 45
    EXPECT_FALSE(Has(earned, A::FLAWLESS));
    // A used university and a spent special die each lose MASTER_OF_BASICS on their own. The flag
    // is put back before the die is spent, so the second check tests the die alone.
    state.usedUniversity = true;
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::MASTER_OF_BASICS));
    state.usedUniversity = false;
    state.dices.specialDiceAvailable[2] = false;
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::MASTER_OF_BASICS));
    // One point under 65 loses FOUR_CORNERS although the corners are still drawn.
    s.exitScore = 64;
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::FOUR_CORNERS));
}

TEST(ResultAchievements, NetworksCountOnlyWhenDrawn) {
    ZEVMatchState state = StateOf(Expansion::None);
    auto& s = state.player.playerScore;
    // One drawn network and two empty lists: counting the lists would give 3 and lose UNITY.
    s.exitScoreConsolidatedNetworks = {{CellIndex(1, 1)}, {}, {}};
    auto earned = Earned(state, Expansion::None);
    EXPECT_TRUE(Has(earned, A::UNITY));
    EXPECT_FALSE(Has(earned, A::SEGMENTATION));
    // Three drawn networks among four lists.
    s.exitScoreConsolidatedNetworks = {{CellIndex(1, 1)}, {CellIndex(3, 1)}, {}, {CellIndex(5, 1)}};
    // Twelve copies of one cell are enough for the checks below, so the entries need not be
    // distinct cells.
    s.exitScoreConsolidatedCells.assign(12, CellIndex(1, 1));
    earned = Earned(state, Expansion::None);
    EXPECT_TRUE(Has(earned, A::SEGMENTATION));
    EXPECT_TRUE(Has(earned, A::FULL_SEGMENTATION));
    EXPECT_FALSE(Has(earned, A::UNITY));
    // The empty list is still there: skipping empties must not strip them from the state.
    EXPECT_EQ(s.exitScoreConsolidatedNetworks.size(), 4u);
}

TEST(ResultAchievements, ClassicEdgesAndCorners) {
    ZEVMatchState state = StateOf(Expansion::Classic);
    auto& s = state.player.playerScore;
    s.exitScore = 55;
    s.errorScore = -30;
    auto earned = Earned(state, Expansion::Classic);
    EXPECT_TRUE(Has(earned, A::AT_LEAST_30_ERRORS_CLASSIC));
    EXPECT_FALSE(Has(earned, A::NO_CORNER_CLASSIC));  // final 25
    EXPECT_FALSE(Has(earned, A::MASTER_50));          // not a base-game achievement
    // -30 earns the achievement and -29 does not, so the limit itself counts.
    s.errorScore = -29;
    EXPECT_FALSE(Has(Earned(state, Expansion::Classic), A::AT_LEAST_30_ERRORS_CLASSIC));
    s.errorScore = 0;
    earned = Earned(state, Expansion::Classic);
    EXPECT_TRUE(Has(earned, A::NO_CORNER_CLASSIC));
    EXPECT_TRUE(Has(earned, A::FLAWLESS_CLASSIC));
    EXPECT_TRUE(Has(earned, A::MASTER_50_CLASSIC));
    EXPECT_FALSE(Has(earned, A::LIVING_ON_THE_EDGE));
    // A single drawn corner is enough to lose NO_CORNER_CLASSIC, with the score still at 55.
    DrawCell(state, 7, 7);
    EXPECT_FALSE(Has(Earned(state, Expansion::Classic), A::NO_CORNER_CLASSIC));
    // Walks all four sides at once. That makes 28 draws for 24 border cells, since each corner is
    // reached from two sides and is simply drawn again.
    for (int k = 1; k <= 7; ++k)
        for (auto [x, y] : {std::pair{k, 1}, {k, 7}, {1, k}, {7, k}}) DrawCell(state, x, y);
    EXPECT_TRUE(Has(Earned(state, Expansion::Classic), A::LIVING_ON_THE_EDGE));
}

TEST(ResultAchievements, ForestAndDesert) {
    ZEVMatchState wood = StateOf(Expansion::Wood);
    wood.player.playerScore.exitScore = 90;
    wood.player.playerScore.expansionScoreListsNotTruncated = {std::vector<CellIndex>(8), {}, {}, {}, {}, {}};
    // The nine cells around the centre (4, 4), as a 3 by 3 block.
    for (int x = 3; x <= 5; ++x)
        for (int y = 3; y <= 5; ++y) DrawCell(wood, x, y, FaceType::Forest);
    auto earned = Earned(wood, Expansion::Wood);
    for (A a : {A::MASTER_90_FOREST, A::FOOOREST, A::GROVES, A::CENTRAL_FOREST}) EXPECT_TRUE(Has(earned, a));
    EXPECT_FALSE(Has(earned, A::MASTER_100_FOREST));

    ZEVMatchState desert = StateOf(Expansion::Desert);
    desert.player.playerScore.expansionScore = 6;
    DrawCorners(desert, FaceType::Desert_Cactus);
    earned = Earned(desert, Expansion::Desert);
    EXPECT_TRUE(Has(earned, A::DESERT_SURVIVORS));
    EXPECT_TRUE(Has(earned, A::CACTI_CORNERS));
    EXPECT_FALSE(Has(earned, A::LET_IT_BURN));
    // Two burned cacti of three: the corner one no longer counts as standing.
    for (auto [x, y] : {std::pair{1, 1}, {4, 4}}) {
        // The board hands out a read-only cell, so the change is made on a copy and is lost unless
        // SetCell stores it. (1, 1) is one of the corners drawn above and (4, 4) is new, which
        // leaves three corners unburned.
        auto cell = *desert.board.GetCellReadOnly(CellIndex(x, y));
        cell.SetType(FaceType::Desert_Cactus);
        cell.SetExpansionDataConsumed(true);
        cell.SetExpansionDataCounter(3);
        desert.board.SetCell(CellIndex(x, y), cell);
    }
    earned = Earned(desert, Expansion::Desert);
    EXPECT_TRUE(Has(earned, A::LET_IT_BURN));
    EXPECT_FALSE(Has(earned, A::CACTI_CORNERS));
}

TEST(ResultAchievements, NoneForTheDailyOrTheTutorialAndScoreAttackCountsOnce) {
    ZEVMatchState state = StateOf(Expansion::None);
    state.player.playerScore.exitScore = 90;
    // A score of 90 is well above the base game's 50-point mark, so an empty list here comes from
    // the match type or the flag, not from a poor result.
    EXPECT_TRUE(ResultAchievements::Earned(state, MatchType::DailyChallenge, false, Expansion::None).empty());
    EXPECT_TRUE(ResultAchievements::Earned(state, MatchType::CustomGame, true, Expansion::None).empty());
    auto earned = Earned(state, Expansion::None, MatchType::ScoreAttack);
    // Counts instead of using Has, because a name listed twice would pass a mere search.
    for (A a : {A::SCORE_ATTACK_10, A::SCORE_ATTACK_50, A::SCORE_ATTACK_100})
        EXPECT_EQ(std::count(earned.begin(), earned.end(), a), 1);
    EXPECT_FALSE(Has(Earned(state, Expansion::None), A::SCORE_ATTACK_10));
    // The state is still a base-game one; the Wood argument alone takes the score attack names
    // away.
    EXPECT_FALSE(Has(Earned(state, Expansion::Wood, MatchType::ScoreAttack), A::SCORE_ATTACK_10));
}

}  // namespace
