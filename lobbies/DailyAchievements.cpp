/*
 * Credits the placing of a past day to a player's achievements and stores that day under a key
 * made from the player id, so a repeated call for the same day returns false and adds nothing.
 */
#include "lobbies/DailyAchievements.h"

#include "app/ZEVAchievementManager.h"
#include "lobbies/DailyChallengePlan.h"
#include "platform/PlayerPrefs.h"

namespace DailyAchievements {

std::string LastEvaluatedKey(const std::string& playerId) {
    return "DailyLastEvaluatedDay_" + playerId;
}

bool CountOnce(const std::string& playerId, int64_t yesterday, std::optional<int32_t> rank,
               ZEV::Rules::Expansion yesterdayExpansion) {
    // Kept with the achievement progress, encrypted: a cleared mark would count a day twice.
    const std::string key = LastEvaluatedKey(playerId);
    const std::string day = std::to_string(yesterday);
    // Only the last counted day is stored and compared for equality: with "20000" stored, 20000 is
    // refused and 20001 counts.
    if (platform::SecurePlayerPrefs::GetString(key) == day) return false;
    if (ZEVAchievementManager* achievements = ZEVAchievementManager::Instance())
        for (AchievementNames name : DailyChallengePlan::YesterdayAchievements(rank, yesterdayExpansion))
            achievements->AchieveProgress(name, 1);
    platform::SecurePlayerPrefs::SetString(key, day);
    platform::SecurePlayerPrefs::Save();
    return true;
}

}  // namespace DailyAchievements
