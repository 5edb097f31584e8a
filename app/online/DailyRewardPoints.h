#pragma once

#include <cstdint>

// The reward points a daily-challenge rank earns; the rows, the leaderboards and the redeeming popup all
// read this one table. Ranks of 0 or below (no rank yet) earn what ranks 6 to 10 earn.
int32_t DailyRewardPoints(int32_t rank);
