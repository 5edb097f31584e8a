#pragma once

#include <cstdint>

// Experience points and levels. Level L starts at 25 × L × (L − 1) / 2 points and lasts 25 × L points, for
// the player's level and for each deck's alike.
namespace ExpHelpers {

// The first experience value of the level, computed in single precision as the curve has always been.
int32_t CalculateLevelBaseIndex(int32_t level);
// The experience gathered inside the level: what an experience bar shows before its slash.
int32_t CalculateMissingExp(int32_t level, int32_t experience);
// How many points the level spans: what the bar shows after its slash.
int32_t CalculateCurrentLevelSize(int32_t level);

}  // namespace ExpHelpers
