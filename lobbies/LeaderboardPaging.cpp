/*
 * Works out page counts, target pages and what the counter, paging buttons and own-score button
 * show. It keeps no state: each result depends on the arguments alone.
 */
#include "lobbies/LeaderboardPaging.h"

#include <algorithm>

namespace LeaderboardPaging {

int32_t PageCount(int32_t size, int32_t pageSize) {
    if (size <= 0 || pageSize <= 0) return 0;
    // Rounds up in 64 bits so the sum cannot overflow: 25 entries by 10 give 34 / 10 = 3 pages.
    return static_cast<int32_t>((int64_t{size} + pageSize - 1) / pageSize);
}

int32_t NewPageIndex(Move move, int32_t pageIndex, int32_t size, int32_t pageSize, int32_t myRank) {
    int64_t index = pageIndex;
    switch (move) {
        case Move::First:
            index = 0;
            break;
        case Move::Previous:
            index = int64_t{pageIndex} - 1;
            break;
        case Move::Next:
            index = int64_t{pageIndex} + 1;
            break;
        case Move::Last:
            // An empty board gives -1 here, which the clamp below turns into 0.
            index = int64_t{PageCount(size, pageSize)} - 1;
            break;
        case Move::Player:
            // Ranks start at 1, so rank 10 is on page 0 and rank 11 on page 1.
            if (myRank > 0 && pageSize > 0) index = (myRank - 1) / pageSize;
            break;
    }
    // The upper bound is the int range, not the last page.
    return static_cast<int32_t>(std::clamp<int64_t>(index, 0, INT32_MAX));
}

PageView Plan(int32_t pageIndex, int32_t size, int32_t pageSize) {
    PageView view;
    view.isEmpty = size <= 0;
    view.pageCount = PageCount(size, pageSize);
    view.next = view.last = pageIndex < view.pageCount - 1;
    view.previous = view.first = pageIndex > 0;
    if (!view.isEmpty) view.counter = std::to_string(pageIndex + 1) + " / " + std::to_string(view.pageCount);
    return view;
}

OwnScore PlanOwnScore(int32_t myRank, int32_t myScore) {
    if (myRank == 0) return {};
    return {true, std::to_string(myScore)};
}

OwnScore PlanDailyOwnScore(bool hasEntry, int32_t myRank, int32_t myScore) {
    if (!hasEntry || myRank == -1) return {};
    return {true, std::to_string(myScore)};
}

}  // namespace LeaderboardPaging
