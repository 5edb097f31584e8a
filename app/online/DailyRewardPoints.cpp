/*
 * Scans a fixed table of rank bands from the top.
 */
#include "app/online/DailyRewardPoints.h"

int32_t DailyRewardPoints(int32_t rank) {
    struct Band {
        int32_t lastRank;
        int32_t points;
    };
    // Rows must stay in rising order, because the first match wins: rank 7 passes 5 and stops at
    // 10, earning 400.
    static constexpr Band kBands[] = {{1, 1000},  {2, 800},   {3, 650},  {4, 500},   {5, 450},
                                      {10, 400},  {20, 350},  {50, 300}, {100, 250}, {200, 200},
                                      {300, 150}, {400, 100}, {500, 75}, {600, 50}};
    if (rank <= 0) return 400;
    for (const Band& band : kBands)
        if (rank <= band.lastRank) return band.points;
    return 25;
}
