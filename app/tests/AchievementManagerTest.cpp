#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZEVAchievementManager.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/tests/TestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

class Achievements : public platform::testing::EngineTest {
protected:
    // Subscribes before a test can create the manager, so that the lines of its creation are
    // collected too.
    Achievements() {
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { lines.emplace_back(line); });
    }
    // Both would outlive the fixture: the subscriber holds this, and trophySync is static and may
    // refer to a test's local vector.
    ~Achievements() override {
        platform::Debug::RemoveSubscriber(subscriber);
        ZEVAchievementManager::trophySync = {};
    }

    // The sign-in is expected to be complete two frames after the request. A failing ASSERT leaves
    // only this helper, so the test is marked as failed but still runs on.
    void SignInFirst() {
        platform::GameServices::SignIn({});
        Frames(2);
        ASSERT_TRUE(platform::GameServices::IsSignedIn());
    }
    // Stored progress that a registry made afterwards starts from.
    static void StoreDone(int32_t first, int32_t last) {
        // Both ends are included, and keys are one above indexes: StoreDone(0, 42) writes ZEVACH_1
        // to ZEVACH_43. The value 100000 is above the largest maximum, 15000, so each of them
        // counts as done.
        for (int32_t i = first; i <= last; ++i)
            platform::SecurePlayerPrefs::SetInt("ZEVACH_" + std::to_string(i + 1), 100000);
    }
    static nlohmann::json Reports() {
        std::ifstream in(platform::ServiceLog::Folder() / platform::GameServices::kReportsFile);
        // No report file means that nothing has been reported, which the tests compare as an empty
        // object.
        if (!in) return nlohmann::json::object();
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    // Counts the lines that contain the text, not how often it occurs within a line.
    int Count(std::string_view needle) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(needle) != std::string::npos;
        }));
    }
    // The first function answers true each time; the second stores a copy of each map. It holds
    // sent by reference, so the vector must live as long as the manager may send.
    void SyncTrophiesInto(std::vector<ZEVAchievementManager::TrophyMap>& sent) {
        ZEVAchievementManager::trophySync = {
            [] { return true; },
            [&sent](const ZEVAchievementManager::TrophyMap& map) { sent.push_back(map); }};
    }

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
    // Counts the entries whose maximum isn't 1. The rows above name 15 of these, so a total of 15
    // shows that each remaining achievement takes a single step.
    int32_t longer = 0;
    for (const auto& [key, achievement] : manager->achivementDictionary) {
        EXPECT_EQ(achievement.Key, key);
        EXPECT_EQ(achievement.Progress(), 0);
        longer += achievement.MaxValue() != 1;
    }
    EXPECT_EQ(longer, 15);  // the rows above that need more than one step
    for (const Row& row : rows) {
        // The cast works because both enums use the same index: DAILY_REDEEM15000 is 62 and leads
        // to key ZEVACH_63.
        const auto& achievement = manager->achivementDictionary.at(static_cast<AchievementIds>(row.name));
        EXPECT_EQ(AchievementKey(achievement.Key), row.key);
        EXPECT_EQ(achievement.MaxValue(), row.max) << row.key;
    }
}

TEST_F(Achievements, ProgressIsStoredEncryptedLoggedAndNeverCapped) {
    auto* manager = ZEVAchievementManager::Instance();
    EXPECT_EQ(manager->gameObject().name(), "AchievementManager");
    // The first Instance call finds no manager, logs this and creates one.
    EXPECT_EQ(lines.front(), "#PELKOR# Achievement Manager is NULL");

    platform::SecurePlayerPrefs::SetInt("ZEVACH_63", 14999);
    // The manager already exists, so it has to read the settings again to take in 14999. One more
    // step gives 15000 of 15000, the exact point of completion.
    manager->LoadOffline();
    manager->AchieveProgress(AchievementNames::DAILY_REDEEM15000, 1);
    EXPECT_EQ(lines.back(),
              "#ACHIEVEMENTS# Update Achievement ZEVACH_63 by qty 1, progress equals to 15000 of 15000 "
              "completed equals to True");
    // Steps beyond the maximum still count: 15001 is stored, not 15000.
    manager->AchieveProgress(AchievementNames::DAILY_REDEEM15000, 1);
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("ZEVACH_63"), 15001);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("ZEVACH_63"));  // never in the plain settings

    manager->AchieveProgress(AchievementNames::CHALLENGE_SPAMMER, 2);
    EXPECT_EQ(lines.back(),
              "#ACHIEVEMENTS# Update Achievement ZEVACH_38 by qty 2, progress equals to 2 of 50 completed "
              "equals to False");

    // A later registry starts from what is stored.
    platform::Object::DestroyImmediate(&manager->gameObject());
    // The old object is destroyed, so this call makes a second manager, and its index 37 must
    // start from the 2 steps stored under ZEVACH_38.
    auto* again = ZEVAchievementManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->achivementDictionary.at(static_cast<AchievementIds>(37)).Progress(), 2);
    again->ResetAllAchievements();
    // The default of -1 tells a stored zero from a removed key: the reset has to write zeros.
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("ZEVACH_38", -1), 0);
}

TEST_F(Achievements, ThePlatformHearsOnlyTheBaseGroupAndNeverRunsAhead) {
    SignInFirst();
    std::vector<ZEVAchievementManager::TrophyMap> sent;
    // Set before the manager is created, since its start already sends one map.
    SyncTrophiesInto(sent);
    auto* manager = ZEVAchievementManager::Instance();
    Frames(2);
    ASSERT_EQ(sent.size(), 1u);  // the start sends the whole state
    // The log length so far is the baseline, so that later checks count only the lines added by
    // progress.
    const auto signIns = platform::ServiceLog::Lines(platform::GameServices::kLogFile).size();

    manager->AchieveProgress(AchievementNames::THREE_TIMES_BEST, 1);
    manager->AchieveProgress(AchievementNames::THREE_TIMES_BEST, 1);
    // Steps are reported as a whole percentage: 2 of 3 gives 66.
    EXPECT_EQ(Reports()["ZEVACH_26"], (nlohmann::json{{"unlocked", false}, {"steps", 66}}));
    // Indexes above 44 are stored and logged only: nothing reaches the platform or the backend.
    for (int32_t i = 45; i < 83; ++i) manager->AchieveProgress(static_cast<AchievementNames>(i), 20000);
    Frames(2);
    // The two raises of THREE_TIMES_BEST add one line each; the 38 raises from index 45 to 82 add
    // none.
    EXPECT_EQ(platform::ServiceLog::Lines(platform::GameServices::kLogFile).size(), signIns + 2);
    // Neither unfinished steps nor completions outside the base group send a map. The third step
    // below completes a base achievement and sends the second one.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Count("#ACHIEVEMENTS# Update Achievement ZEVACH_83 by qty 20000"), 1);
    manager->AchieveProgress(AchievementNames::THREE_TIMES_BEST, 1);

    nlohmann::json expected = nlohmann::json::object();
    for (int32_t i = 1; i <= 45; ++i)
        expected["ZEVACH_" + std::to_string(i)] = {{"unlocked", false}, {"steps", 0}};
    // Completion sets the unlocked flag without a new percentage, so 66 from the second step
    // remains.
    expected["ZEVACH_26"] = {{"unlocked", true}, {"steps", 66}};
    EXPECT_EQ(Reports(), expected);
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent.back().size(), 83u);
    // The map covers all groups in index order, including those that were raised without a
    // message. Its second value is a done flag, not the progress.
    for (int32_t i = 0; i < 83; ++i) {
        EXPECT_EQ(sent.back()[static_cast<size_t>(i)].first, i);
        // Everything from 45 up was raised past its maximum above.
        const bool done = i == 25 || i >= 45;
        EXPECT_EQ(sent.back()[static_cast<size_t>(i)].second, done ? 1 : 0) << i;
    }
}

TEST_F(Achievements, PlatinumsAreAwardedOnceAndOnlyFromABaseCompletion) {
    SignInFirst();
    // Leaves 43 and the base platinum 44 open in the base group, and 52 and the classic platinum
    // 53 open in the classic one.
    StoreDone(0, 42);
    StoreDone(45, 51);
    auto* manager = ZEVAchievementManager::Instance();
    Frames(2);
    auto done = [&](int32_t index) {
        return manager->achivementDictionary.at(static_cast<AchievementIds>(index)).IsDone();
    };

    manager->AchieveProgress(AchievementNames::AT_LEAST_30_ERRORS_CLASSIC,
                             1);  // the classic group is complete
    // Index 52 fills the classic group from 45 to 52, but its completion doesn't start the
    // platinum check, so 53 stays open.
    EXPECT_FALSE(done(53));
    EXPECT_FALSE(done(44));

    manager->AchieveProgress(AchievementNames::BIG_CHALLENGE, 1);  // the last open base achievement
    // Index 43 is a base completion, so the check runs for the groups together: 0 to 43 give 44,
    // and 45 to 52 give 53.
    EXPECT_TRUE(done(44));
    EXPECT_TRUE(done(53));
    EXPECT_EQ(Reports()["ZEVACH_45"]["unlocked"], true);
    EXPECT_EQ(Reports()["ZEVACH_44"]["unlocked"], true);

    manager->AchieveProgress(AchievementNames::FLAWLESS, 1);  // done again: check runs, awards nothing
    EXPECT_EQ(Count("Update Achievement ZEVACH_45 "), 1);
    EXPECT_EQ(Count("Update Achievement ZEVACH_54 "), 1);
    // A second award would have raised this to 2.
    EXPECT_EQ(manager->achivementDictionary.at(static_cast<AchievementIds>(44)).Progress(), 1);
}

TEST_F(Achievements, BasePlatinumWaitsWhileOneIsOpen) {
    SignInFirst();
    // With 0 to 41 done, raising 42 is a base completion that starts the check while 43 is still
    // missing.
    StoreDone(0, 41);
    auto* manager = ZEVAchievementManager::Instance();
    manager->AchieveProgress(AchievementNames::CHALLENGE_ACCEPTED, 1);  // 43 stays open
    EXPECT_FALSE(manager->achivementDictionary.at(static_cast<AchievementIds>(44)).IsDone());
    EXPECT_EQ(Count("Update Achievement ZEVACH_45 "), 0);
}

TEST_F(Achievements, ARefusedSignInKeepsProgressForTheNextStart) {
    // Set before the manager exists, because its start is what asks for the sign-in.
    platform::GameServices::SetSignInFails(true);
    auto* manager = ZEVAchievementManager::Instance();
    manager->AchieveProgress(AchievementNames::FLAWLESS, 1);
    manager->AchieveProgress(AchievementNames::SCORE_ATTACK_10, 1);
    Frames(3);
    EXPECT_FALSE(platform::GameServices::IsSignedIn());
    EXPECT_EQ(Reports(), nlohmann::json::object());
    // The refused sign-in holds back the reports only; the progress itself is in the encrypted
    // settings.
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("ZEVACH_1"), 1);

    // The next start reports the whole base group once the sign-in works.
    platform::Object::DestroyImmediate(&manager->gameObject());
    platform::GameServices::SetSignInFails(false);
    ZEVAchievementManager::Instance();
    Frames(2);
    const nlohmann::json reports = Reports();
    // All 45 base achievements are reported, those without progress included.
    EXPECT_EQ(reports.size(), 45u);
    // A finished achievement is reported as unlocked with no percentage, an unfinished one by
    // percentage: 1 of 10 gives 10.
    EXPECT_EQ(reports["ZEVACH_1"], (nlohmann::json{{"unlocked", true}, {"steps", 0}}));
    EXPECT_EQ(reports["ZEVACH_27"], (nlohmann::json{{"unlocked", false}, {"steps", 10}}));
}

}  // namespace
