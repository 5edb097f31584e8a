#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/AchievementRegistry.h"

// One row of the game services' achievements screen.
struct AchievementsScreenRow {
    int32_t index = 0;  // the registry index, which also picks the trophy art
    std::string key;    // the service id, "ZEVACH_1"
    std::string title;  // "Master 50"
    bool unlocked = false;
    int32_t percent = 0;  // the reported steps, 0..100; shown while locked and under way
};

struct AchievementsScreenPlan {
    std::vector<AchievementsScreenRow> rows;  // every registry row, in registry order
    int32_t unlockedCount = 0;
    std::string countText;  // "2 / 83"
};

// "MASTER_50" → "Master 50".
std::string AchievementTitle(std::string_view name);

// The rows as the local game services hold them. reportsText is the services' reports file
// ({"<id>": {"unlocked": bool, "steps": int}}); ids the registry lacks are ignored, and a missing or broken
// file, or a broken entry, reads as nothing reported.
AchievementsScreenPlan PlanAchievementsScreen(const std::vector<AchievementRow>& registry,
                                              std::string_view reportsText);
