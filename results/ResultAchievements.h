#pragma once

#include <vector>

#include "app/GameInstance.h"
#include "app/ZEVAchievementManager.h"
#include "rules/Enums.h"
#include "rules/Readonly.h"

// The achievements a finished board earns, by the variant of the game, each reported once per match.
namespace ResultAchievements {

// None for a daily challenge or the tutorial. The variant is the current game's expansion.
std::vector<AchievementNames> Earned(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state,
                                     MatchType type, bool tutorial, ZEV::Rules::Expansion variant);

}  // namespace ResultAchievements
