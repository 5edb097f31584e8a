/*
 * Passes achievement progress on to ZEVAchievementManager and checks at build time that the match
 * plan's plain numbers agree with the registry's enum.
 */
#include "match/MatchAchievements.h"

#include <string>

#include "app/ZEVAchievementManager.h"
#include "match/MatchSequencePlan.h"
#include "platform/Journal.h"

namespace MatchAchievements {

namespace {
constexpr int32_t Number(AchievementNames name) {
    return static_cast<int32_t>(name);
}
// The plan hands achievements over as bare integers, and Award casts them straight back to the
// enum. These checks stop the build if either side is renumbered, which would otherwise credit a
// different achievement.
static_assert(MatchPlan::kGoalsHunter == Number(AchievementNames::GOALS_HUNTER));
static_assert(MatchPlan::kHighwayMaster == Number(AchievementNames::HIGHWAY_MASTER));
static_assert(MatchPlan::kRailwayMaster == Number(AchievementNames::RAILWAY_MASTER));
static_assert(MatchPlan::kHighwayGrandMaster == Number(AchievementNames::HIGHWAY_GRAND_MASTER));
static_assert(MatchPlan::kRailwayGrandMaster == Number(AchievementNames::RAILWAY_GRAND_MASTER));
static_assert(MatchPlan::kModelStudent == Number(AchievementNames::MODEL_STUDENT));
static_assert(MatchPlan::kUrbanization == Number(AchievementNames::URBANIZATION));
static_assert(MatchPlan::kIndustrialization == Number(AchievementNames::INDUSTRIALIZATION));
}  // namespace

void Award(int32_t achievement) {
    // The second argument is the size of the step: each call reports 1.
    ZEVAchievementManager::Instance()->AchieveProgress(static_cast<AchievementNames>(achievement), 1);
    platform::Journal::Record("achievement", std::to_string(achievement));
}

}  // namespace MatchAchievements
