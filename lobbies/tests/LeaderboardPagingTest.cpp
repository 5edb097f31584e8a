/*
 * Checks the leaderboard's paging arithmetic on plain numbers, without a service, nodes or frames.
 * Plan turns a page index and a board size into counter text and button states, NewPageIndex turns
 * a move into the next index, and PlanOwnScore decides the text and state of the own-score button.
 * Page indexes start at zero and ranks at one, and the paging cases use seven rows a page.
 */
#include <gtest/gtest.h>

#include "lobbies/LeaderboardPaging.h"

using LeaderboardPaging::Move;

namespace {

TEST(LeaderboardPaging, PagesCounterAndButtons) {
    struct Case {
        int32_t pageIndex, size;
        int32_t pageCount;
        bool forward, back;
        const char* counter;
    };
    // Sizes sit on both sides of a page edge: 7 entries fill one page and 8 need a second. Since a
    // part page counts as a page, 100 entries make 15. An empty board has zero pages and shows
    // "-/-" instead of a number.
    const Case cases[] = {
        {0, 0, 0, false, false, "-/-"},     {0, 1, 1, false, false, "1 / 1"},
        {0, 7, 1, false, false, "1 / 1"},   {0, 8, 2, true, false, "1 / 2"},
        {1, 8, 2, false, true, "2 / 2"},    {0, 100, 15, true, false, "1 / 15"},
        {6, 100, 15, true, true, "7 / 15"}, {14, 100, 15, false, true, "15 / 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pageIndex) + " of " + std::to_string(c.size));
        const auto view = LeaderboardPaging::Plan(c.pageIndex, c.size, 7);
        EXPECT_EQ(view.isEmpty, c.size == 0);
        EXPECT_EQ(view.pageCount, c.pageCount);
        // Next and last share one condition, as do previous and first: a page either has something
        // after it or it doesn't.
        EXPECT_EQ(view.next, c.forward);
        EXPECT_EQ(view.last, c.forward);
        EXPECT_EQ(view.previous, c.back);
        EXPECT_EQ(view.first, c.back);
        EXPECT_EQ(view.counter, c.counter);
    }
}

TEST(LeaderboardPaging, MovesNeverLeaveTheBoardBelowPageZero) {
    struct Case {
        Move move;
        int32_t pageIndex, size, myRank;
        int32_t expected;
    };
    // Last on exactly 7 entries stays at 0, since the last index is (7 - 1) / 7. Player uses the
    // same sum on the rank: 7 gives page 0, 8 gives page 1 and 150 gives 149 / 7 = 21. A rank of 0
    // or -1 has no page, so the index stays where it was.
    const Case cases[] = {
        {Move::First, 9, 100, 0, 0},     {Move::Previous, 3, 100, 0, 2}, {Move::Previous, 0, 100, 0, 0},
        {Move::Next, 3, 100, 0, 4},      {Move::Last, 0, 100, 0, 14},    {Move::Last, 5, 0, 0, 0},
        {Move::Last, 0, 7, 0, 0},        {Move::Player, 4, 100, 1, 0},   {Move::Player, 4, 100, 7, 0},
        {Move::Player, 0, 100, 8, 1},    {Move::Player, 3, 100, -1, 3},  {Move::Player, 3, 100, 0, 3},
        {Move::Player, 0, 100, 150, 21},  // ranks past the counted hundred still have their page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.move)) + " from " + std::to_string(c.pageIndex) +
                     " rank " + std::to_string(c.myRank));
        EXPECT_EQ(LeaderboardPaging::NewPageIndex(c.move, c.pageIndex, c.size, 7, c.myRank), c.expected);
    }
}

TEST(LeaderboardPaging, OwnScoreButton) {
    // Rank 0 stands for no own entry at all, which is different from rank -1 below: the button is
    // disabled and the text is dashes, not a zero.
    const auto none = LeaderboardPaging::PlanOwnScore(0, 0);
    EXPECT_FALSE(none.interactable);
    EXPECT_EQ(none.text, "--");
    // An own entry without a score (rank -1, score 0) still enables the button.
    const auto unscored = LeaderboardPaging::PlanOwnScore(-1, 0);
    EXPECT_TRUE(unscored.interactable);
    EXPECT_EQ(unscored.text, "0");
    const auto ranked = LeaderboardPaging::PlanOwnScore(8, 57);
    EXPECT_TRUE(ranked.interactable);
    EXPECT_EQ(ranked.text, "57");
}

}  // namespace
