/*
 * Keeps achievement progress on the device and passes it on to the platform's game services and
 * the backend. Awake fills the dictionary from the registry, then Init loads the saved progress
 * and reports it. After that AchieveProgress is the way in: it adds, saves, and for keys up to
 * LastReported goes on to ReportDone, signing in first if needed. The backend is reached only
 * through the functions installed in trophySync.
 */
#include "app/ZEVAchievementManager.h"

#include "app/AchievementRegistry.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ref.h"
#include "platform/services/GameServices.h"

namespace {

bool HasAuthenticatedPlayer() {
    const auto& sync = ZEVAchievementManager::trophySync;
    // An unset std::function throws when called, so its presence is tested first.
    return sync.hasAuthenticatedPlayer && sync.hasAuthenticatedPlayer();
}

struct Platinum {
    int32_t platinum;
    int32_t first;  // the members other than the platinum run first..platinum-1
};
// The first row means that 0 to 43 lead to 44. Indexes 54 to 62 belong to no group.
constexpr Platinum kPlatinums[] = {{44, 0}, {53, 45}, {72, 63}, {82, 73}};

}  // namespace

// This text is both the storage key and the id sent to the game services, so changing it would
// lose saved progress and break the reports.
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
    // Tries the registered singleton, then an object already in the scene, and creates a node only
    // when both fail.
    if (auto* existing =
            static_cast<ZEVAchievementManager*>(engine.SingletonOf(typeid(ZEVAchievementManager))))
        return existing;
    if (auto* found = Object::FindObjectOfType<ZEVAchievementManager>()) return found;
    platform::Debug::Log("#PELKOR# Achievement Manager is NULL");
    platform::GameObject* node = platform::GameObject::Create("AchievementManager");
    return node->AddComponent<ZEVAchievementManager>();
}

void ZEVAchievementManager::Awake() {
    // A component that can't claim the instance stops here, with no table loaded and nothing
    // reported.
    if (!ClaimInstance()) return;
    Object::DontDestroyOnLoad(&gameObject());
    for (const AchievementRow& row : AchievementRegistry::Load()) {
        auto key = static_cast<AchievementIds>(row.index);
        achivementDictionary.emplace(key, ZEVAchievement(key, 0, row.max));
    }
    // Must follow the loop, because Init loads and reports only what the dictionary already holds.
    Init();
}

void ZEVAchievementManager::Init() {
    LoadOffline();
    auto reportBase = [this] {
        for (const auto& [key, achievement] : achivementDictionary)
            if (static_cast<int32_t>(key) <= LastReported) ReportToPlatform(achievement);
    };
    if (platform::GameServices::IsSignedIn()) {
        reportBase();
    } else {
        // The sign-in may finish after this object is gone. reportBase holds a bare pointer, so
        // self has to be tested before it runs.
        platform::Ref<ZEVAchievementManager> self(this);
        platform::GameServices::SignIn([self, reportBase](bool success) {
            if (success && self) reportBase();
        });
    }
    if (HasAuthenticatedPlayer()) UpdateTrophies();
}

void ZEVAchievementManager::LoadOffline() {
    for (auto& [key, achievement] : achivementDictionary) achievement.Deserialize();
}

void ZEVAchievementManager::SaveOffline() {
    for (const auto& [key, achievement] : achivementDictionary) achievement.Serialize();
}

// Clears the progress in memory and on the device; nothing is sent from here.
void ZEVAchievementManager::ResetAllAchievements() {
    for (auto& [key, achievement] : achivementDictionary) {
        achievement.Progress(0);
        achievement.Serialize();
    }
}

void ZEVAchievementManager::ReportToPlatform(const ZEVAchievement& achievement) {
    const std::string id = AchievementKey(achievement.Key);
    // Unfinished progress goes out as a whole percentage, rounded down: 1 of 3 gives 100 / 3 = 33.
    if (achievement.IsDone())
        platform::GameServices::UnlockAchievement(id);
    else
        platform::GameServices::IncrementAchievement(id,
                                                     achievement.Progress() * 100 / achievement.MaxValue());
}

void ZEVAchievementManager::AchieveProgress(AchievementNames name, int32_t qty) {
    const auto key = static_cast<AchievementIds>(name);
    auto found = achivementDictionary.find(key);
    if (found == achivementDictionary.end()) {
        platform::Debug::LogError("#ACHIEVEMENTS# No achievement " +
                                  std::to_string(static_cast<int32_t>(name)));
        return;
    }
    ZEVAchievement& achievement = found->second;
    achievement.Progress(achievement.Progress() + qty);
    // Saved before any sign-in or report, so a failed sign-in loses no progress; the next Init
    // reports it again.
    achievement.Serialize();
    platform::Debug::Log("#ACHIEVEMENTS# Update Achievement " + AchievementKey(achievement.Key) + " by qty " +
                         std::to_string(qty) + ", progress equals to " +
                         std::to_string(achievement.Progress()) + " of " +
                         std::to_string(achievement.MaxValue()) + " completed equals to " +
                         (achievement.IsDone() ? "True" : "False"));
    // Keys above 44 end here, already saved.
    if (static_cast<int32_t>(key) > LastReported) return;
    if (!platform::GameServices::IsSignedIn()) {
        platform::Ref<ZEVAchievementManager> self(this);
        // Captures the key rather than the achievement, so ReportDone reads the progress as it
        // stands when the sign-in completes.
        platform::GameServices::SignIn([self, key](bool success) {
            if (success && self) self->ReportDone(key);
        });
        return;
    }
    ReportDone(key);
}

// Steps 6 and 7 of a base-group report, once signed in.
void ZEVAchievementManager::ReportDone(AchievementIds key) {
    const ZEVAchievement& achievement = achivementDictionary.at(key);
    if (!achievement.IsDone()) {
        ReportToPlatform(achievement);
        return;
    }
    // Can come back into this method: completing 0 to 43 raises 44 through AchieveProgress. Once
    // 44 is done the group is skipped, which ends the recursion.
    CheckForPlatinumAchievements();
    if (HasAuthenticatedPlayer()) UpdateTrophies();
    platform::GameServices::UnlockAchievement(AchievementKey(key));
}

void ZEVAchievementManager::CheckForPlatinumAchievements() {
    // The at() calls below throw on a missing index, so an empty or partial table is turned away
    // first.
    if (achivementDictionary.size() != static_cast<size_t>(TrophyCount)) return;
    for (const Platinum& group : kPlatinums) {
        auto done = [this](int32_t index) {
            return achivementDictionary.at(static_cast<AchievementIds>(index)).IsDone();
        };
        // A finished platinum is not raised again.
        if (done(group.platinum)) continue;
        bool complete = true;
        for (int32_t i = group.first; i < group.platinum && complete; ++i) complete = done(i);
        if (complete) AchieveProgress(static_cast<AchievementNames>(group.platinum), 1);
    }
}

ZEVAchievementManager::TrophyMap ZEVAchievementManager::TrophyFlags() const {
    TrophyMap flags;
    // The map iterates by key, so the flags come out in index order; progress 3 of 5 gives 0, 5 of
    // 5 gives 1.
    for (const auto& [key, achievement] : achivementDictionary)
        flags.emplace_back(static_cast<int32_t>(key), achievement.IsDone() ? 1 : 0);
    return flags;
}

void ZEVAchievementManager::UpdateTrophies() {
    // Sends the whole set each time, not just what changed, and does nothing while no function is
    // installed.
    if (trophySync.updateZEVTrophies) trophySync.updateZEVTrophies(TrophyFlags());
}
