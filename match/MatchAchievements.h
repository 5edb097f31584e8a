#pragma once

#include <cstdint>

// The match screen's one way to report progress of an achievement, by its number in the registry.
namespace MatchAchievements {

// One step of progress.
void Award(int32_t achievement);

}  // namespace MatchAchievements
