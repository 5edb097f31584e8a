#pragma once

#include <cstdint>

// The match screen reports one step of an achievement's progress to the registry, by its number there.
namespace MatchAchievements {

// One step of progress.
void Award(int32_t achievement);

}  // namespace MatchAchievements
