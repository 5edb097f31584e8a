#include "app/ZEVAchievementManager.h"

#include <utility>

#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"

namespace {

// Every achievement needs one step but these.
constexpr std::array<int32_t, ZEVAchievementManager::TrophyCount> MaxValues() {
    std::array<int32_t, ZEVAchievementManager::TrophyCount> max{};
    max.fill(1);
    using N = AchievementNames;
    constexpr std::pair<N, int32_t> kLonger[] = {
        {N::THREE_TIMES_BEST, 3},      {N::SCORE_ATTACK_10, 10},      {N::SCORE_ATTACK_50, 50},
        {N::SCORE_ATTACK_100, 100},    {N::CHALLENGE_SPAMMER, 50},    {N::DAILY_PLAY10, 10},
        {N::DAILY_PLAY20, 20},         {N::DAILY_PLAY30, 30},         {N::DAILY_REDEEM5000, 5000},
        {N::DAILY_REDEEM10000, 10000}, {N::DAILY_REDEEM15000, 15000}, {N::FOREST_BUDDIES, 3},
        {N::DAILY_FOREST_X3, 3},       {N::DESERT_BUDDIES, 3},        {N::DAILY_DESERT_X3, 3},
    };
    for (auto [name, value] : kLonger) max[static_cast<size_t>(name)] = value;
    return max;
}

}  // namespace

const std::array<int32_t, ZEVAchievementManager::TrophyCount> ZEVAchievementManager::kMaxValues = MaxValues();

std::string AchievementKey(AchievementIds key) {
    return "ZEVACH_" + std::to_string(static_cast<int32_t>(key) + 1);
}

void ZEVAchievement::Serialize() const {
    platform::SecurePlayerPrefs::SetInt(AchievementKey(Key), Progress());
}

void ZEVAchievement::Deserialize() {
    Progress(platform::SecurePlayerPrefs::GetInt(AchievementKey(Key), 0));
}

ZEVAchievementManager* ZEVAchievementManager::Instance() {
    platform::Engine& engine = platform::Engine::Current();
    if (auto* existing =
            static_cast<ZEVAchievementManager*>(engine.SingletonOf(typeid(ZEVAchievementManager))))
        return existing;
    if (auto* found = Object::FindObjectOfType<ZEVAchievementManager>()) return found;
    platform::Debug::Log("#PELKOR# Achievement Manager is NULL");
    platform::GameObject* node = platform::GameObject::Create("AchievementManager");
    return node->AddComponent<ZEVAchievementManager>();
}

void ZEVAchievementManager::Awake() {
    if (!ClaimInstance()) return;
    Object::DontDestroyOnLoad(&gameObject());
    for (int32_t i = 0; i < TrophyCount; ++i) {
        auto key = static_cast<AchievementIds>(i);
        achivementDictionary.emplace(key, ZEVAchievement(key, 0, kMaxValues[static_cast<size_t>(i)]));
    }
    Init();
}

void ZEVAchievementManager::Init() {
    LoadOffline();
}

void ZEVAchievementManager::LoadOffline() {
    for (auto& [key, achievement] : achivementDictionary) achievement.Deserialize();
}

void ZEVAchievementManager::SaveOffline() {
    for (const auto& [key, achievement] : achivementDictionary) achievement.Serialize();
}

void ZEVAchievementManager::ResetAllAchievements() {
    for (auto& [key, achievement] : achivementDictionary) {
        achievement.Progress(0);
        achievement.Serialize();
    }
}

void ZEVAchievementManager::AchieveProgress(AchievementNames name, int32_t qty) {
    auto found = achivementDictionary.find(static_cast<AchievementIds>(name));
    if (found == achivementDictionary.end()) {
        platform::Debug::LogError("#ACHIEVEMENTS# No achievement " +
                                  std::to_string(static_cast<int32_t>(name)));
        return;
    }
    ZEVAchievement& achievement = found->second;
    achievement.Progress(achievement.Progress() + qty);
    achievement.Serialize();
    platform::Debug::Log("#ACHIEVEMENTS# Update Achievement " + AchievementKey(achievement.Key) + " by qty " +
                         std::to_string(qty) + ", progress equals to " +
                         std::to_string(achievement.Progress()) + " of " +
                         std::to_string(achievement.MaxValue()) + " completed equals to " +
                         (achievement.IsDone() ? "True" : "False"));
}
