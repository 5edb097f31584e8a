#pragma once

#include <cstdint>

// Experience points and levels. Level L starts at 25 × L × (L − 1) / 2 points and lasts 25 × L points, for
// the player's level and for each deck's alike.
namespace ExpHelpers {

inline constexpr int32_t kMaxLevel = 100;
inline constexpr int32_t kMaxDeckLevel = 10;

// The player level (1 to 100) and a deck's (1 to 10) for an experience total. Exact at the thresholds: one
// point below a level's start is the level before. Negative totals (never stored) give 1 down to -3, then 0.
int32_t CalculateLevel(int32_t experience);
int32_t CalculateDeckLevel(int32_t experience);

// The first experience value of the level, computed in single precision as the curve has always been.
int32_t CalculateLevelBaseIndex(int32_t level);
// The experience gathered inside the level: what an experience bar shows before its slash.
int32_t CalculateMissingExp(int32_t level, int32_t experience);
// How many points the level spans: what the bar shows after its slash.
int32_t CalculateCurrentLevelSize(int32_t level);

}  // namespace ExpHelpers
