#pragma once

#include <cstdint>
#include <string>

// The page maths of a paged leaderboard: pages of pageSize entries, indexes from 0, ranks from 1. Pure, so
// the pages and their subclasses share one reading of it.
namespace LeaderboardPaging {

enum class Move { First, Previous, Next, Last, Player };

// ceil(size / pageSize); 0 for an empty board (or a page size that is not positive).
int32_t PageCount(int32_t size, int32_t pageSize);

// The page a paging operation goes to. Never below 0: "last" on an empty board stays on page 0 and
// "previous" on the first page stays there. "player" keeps the index when the own rank is -1 (no score) or
// not a rank at all.
int32_t NewPageIndex(Move move, int32_t pageIndex, int32_t size, int32_t pageSize, int32_t myRank);

// What the counter and the four buttons show for a page.
struct PageView {
    bool isEmpty = true;
    int32_t pageCount = 0;
    bool next = false, last = false;       // forward
    bool previous = false, first = false;  // back
    std::string counter = "-/-";           // "2 / 15"
};
PageView Plan(int32_t pageIndex, int32_t size, int32_t pageSize);

// The own-score button: any own entry (rank other than 0, -1 included) enables it with its score;
// otherwise it is off and shows "--".
struct OwnScore {
    bool interactable = false;
    std::string text = "--";
};
OwnScore PlanOwnScore(int32_t myRank, int32_t myScore);
// The daily boards' reading: only an own entry with a score (a rank other than -1) enables it.
OwnScore PlanDailyOwnScore(bool hasEntry, int32_t myRank, int32_t myScore);

}  // namespace LeaderboardPaging
