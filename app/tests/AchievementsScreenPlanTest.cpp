/*
 * Checks how the achievements screen is planned, with no menu or services running:
 * PlanAchievementsScreen takes a registry and the reports as JSON text, and returns the rows and
 * the count line to compare. One test covers AchievementTitle alone, the next runs a table of
 * report texts against the same three-row registry, and the last passes an empty registry. The
 * constant registry is all they share, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu/AchievementsScreenPlan.h"

namespace {

const std::vector<AchievementRow> kRegistry = {
    {0, "ZEVACH_1", "FLAWLESS", 1, "base", ""},
    {1, "ZEVACH_2", "MASTER_50", 1, "base", ""},
    {2, "ZEVACH_3", "TOLLVANE_VETERAN_DESERT", 10, "desert", ""},
};

TEST(AchievementsScreenPlan, TitlesAreReadableNames) {
    // Underscores part the words, and a word keeps its first capital while its other letters are
    // lowered. Empty pieces vanish, so "_A__B_" gives "A B" without stray spaces.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FLAWLESS", "Flawless"},
        {"MASTER_50", "Master 50"},
        {"TOLLVANE_VETERAN_DESERT", "Tollvane Veteran Desert"},
        {"_A__B_", "A B"},
        {"", ""},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(AchievementTitle(name), title) << name;
}

// What each row shows for a reports file: unlocked flags and percentages, in registry order.
TEST(AchievementsScreenPlan, RowsTakeTheReportsAndIgnoreWhatTheyCannotRead) {
    struct Case {
        const char* what;
        const char* reports;
        std::vector<bool> unlocked;
        // Steps are shown as a percentage as they stand: the third row carries a 10, yet 40 steps
        // give 40. The result is held between 0 and 100, so 250 gives 100 and -5 gives 0.
        std::vector<int32_t> percent;
    };
    const std::vector<Case> cases = {
        {"no file", "", {false, false, false}, {0, 0, 0}},
        {"broken file", R"({"ZEVACH_1": {"unlocked": tr)", {false, false, false}, {0, 0, 0}},
        {"not an object", R"([{"ZEVACH_1": {"unlocked": true}}])", {false, false, false}, {0, 0, 0}},
        {"unlocked and stepped",
         R"({"ZEVACH_2": {"unlocked": true, "steps": 0}, "ZEVACH_3": {"unlocked": false, "steps": 40}})",
         {false, true, false},
         {0, 0, 40}},
        {"unknown ids",
         R"({"ZEVACH_99": {"unlocked": true}, "MASTER_50": {"unlocked": true})",
         {false, false, false},
         {0, 0, 0}},
        {"broken entries",
         R"({"ZEVACH_1": true, "ZEVACH_2": {"unlocked": "yes", "steps": "10"}, "ZEVACH_3": {"steps": 250}})",
         {false, false, false},
         {0, 0, 100}},
        {"negative steps",
         R"({"ZEVACH_3": {"unlocked": false, "steps": -5}})",
         {false, false, false},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const AchievementsScreenPlan plan = PlanAchievementsScreen(kRegistry, c.reports);
        // A wrong size has to end the test here, because the loop below uses one index for the
        // rows, the registry and the expected lists.
        ASSERT_EQ(plan.rows.size(), kRegistry.size()) << c.what;
        int32_t unlocked = 0;
        for (size_t i = 0; i < plan.rows.size(); ++i) {
            EXPECT_EQ(plan.rows[i].key, kRegistry[i].key) << c.what;
            EXPECT_EQ(plan.rows[i].unlocked, c.unlocked[i]) << c.what << " row " << i;
            EXPECT_EQ(plan.rows[i].percent, c.percent[i]) << c.what << " row " << i;
            unlocked += c.unlocked[i];
        }
        EXPECT_EQ(plan.unlockedCount, unlocked) << c.what;
        // The 3 is the size of kRegistry and has to change with it.
        EXPECT_EQ(plan.countText, std::to_string(unlocked) + " / 3") << c.what;
    }
}

TEST(AchievementsScreenPlan, AnEmptyRegistryShowsNoRows) {
    // The count follows the rows, not the reports: the reported unlock has no row, so the text is
    // "0 / 0" and not "1 / 0".
    const AchievementsScreenPlan plan = PlanAchievementsScreen({}, R"({"ZEVACH_1": {"unlocked": true}})");
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_EQ(plan.countText, "0 / 0");
}

}  // namespace
