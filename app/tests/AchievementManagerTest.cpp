#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZEVAchievementManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/tests/TestSupport.h"

namespace {

class Achievements : public platform::testing::EngineTest {
protected:
    Achievements() {
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { lines.emplace_back(line); });
    }
    ~Achievements() override { platform::Debug::RemoveSubscriber(subscriber); }

    int subscriber = 0;
    std::vector<std::string> lines;
};

TEST_F(Achievements, KeysAndMaximaByIndex) {
    auto* manager = ZEVAchievementManager::Instance();
    ASSERT_EQ(manager->achivementDictionary.size(), 83u);
    struct Row {
        AchievementNames name;
        const char* key;
        int32_t max;
    };
    const Row rows[] = {
        {AchievementNames::FLAWLESS, "ZEVACH_1", 1},
        {AchievementNames::GOALS_HUNTER, "ZEVACH_9", 1},
        {AchievementNames::THREE_TIMES_BEST, "ZEVACH_26", 3},
        {AchievementNames::SCORE_ATTACK_10, "ZEVACH_27", 10},
        {AchievementNames::SCORE_ATTACK_50, "ZEVACH_28", 50},
        {AchievementNames::SCORE_ATTACK_100, "ZEVACH_29", 100},
        {AchievementNames::CHALLENGE_SPAMMER, "ZEVACH_38", 50},
        {AchievementNames::TOLLVANE_VETERAN, "ZEVACH_45", 1},
        {AchievementNames::DAILY_PLAY10, "ZEVACH_55", 10},
        {AchievementNames::DAILY_PLAY20, "ZEVACH_56", 20},
        {AchievementNames::DAILY_PLAY30, "ZEVACH_57", 30},
        {AchievementNames::DAILY_REDEEM5000, "ZEVACH_61", 5000},
        {AchievementNames::DAILY_REDEEM10000, "ZEVACH_62", 10000},
        {AchievementNames::DAILY_REDEEM15000, "ZEVACH_63", 15000},
        {AchievementNames::FOREST_BUDDIES, "ZEVACH_67", 3},
        {AchievementNames::DAILY_FOREST_X3, "ZEVACH_68", 3},
        {AchievementNames::DESERT_BUDDIES, "ZEVACH_77", 3},
        {AchievementNames::DAILY_DESERT_X3, "ZEVACH_78", 3},
        {AchievementNames::TOLLVANE_VETERAN_DESERT, "ZEVACH_83", 1},
    };
    int32_t longer = 0;
    for (const auto& [key, achievement] : manager->achivementDictionary) {
        EXPECT_EQ(achievement.Key, key);
        EXPECT_EQ(achievement.Progress(), 0);
        longer += achievement.MaxValue() != 1;
    }
    EXPECT_EQ(longer, 15);  // the rows above that need more than one step
    for (const Row& row : rows) {
        const auto& achievement = manager->achivementDictionary.at(static_cast<AchievementIds>(row.name));
        EXPECT_EQ(AchievementKey(achievement.Key), row.key);
        EXPECT_EQ(achievement.MaxValue(), row.max) << row.key;
    }
}

TEST_F(Achievements, ProgressIsStoredEncryptedLoggedAndNeverCapped) {
    auto* manager = ZEVAchievementManager::Instance();
    EXPECT_EQ(manager->gameObject().name(), "AchievementManager");
    EXPECT_EQ(lines.front(), "#PELKOR# Achievement Manager is NULL");

    platform::SecurePlayerPrefs::SetInt("ZEVACH_63", 14999);
    manager->LoadOffline();
    manager->AchieveProgress(AchievementNames::DAILY_REDEEM15000, 1);
    EXPECT_EQ(lines.back(),
              "#ACHIEVEMENTS# Update Achievement ZEVACH_63 by qty 1, progress equals to 15000 of 15000 "
              "completed equals to True");
    manager->AchieveProgress(AchievementNames::DAILY_REDEEM15000, 1);
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("ZEVACH_63"), 15001);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("ZEVACH_63"));  // never in the plain settings

    manager->AchieveProgress(AchievementNames::CHALLENGE_SPAMMER, 2);
    EXPECT_EQ(lines.back(),
              "#ACHIEVEMENTS# Update Achievement ZEVACH_38 by qty 2, progress equals to 2 of 50 completed "
              "equals to False");

    // A later registry starts from what is stored.
    platform::Object::DestroyImmediate(&manager->gameObject());
    auto* again = ZEVAchievementManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->achivementDictionary.at(static_cast<AchievementIds>(37)).Progress(), 2);
    again->ResetAllAchievements();
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("ZEVACH_38", -1), 0);
}

}  // namespace
