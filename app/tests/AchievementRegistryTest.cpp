/*
 * Checks the achievement data in the assets against a table written out here, then checks that
 * damaged copies of it are refused. Parse returns a variant holding either the rows or an error
 * text, so each test first asserts which of the two it got. The first test also compares the
 * manager's maxima and one enum value with the table, which ties data, manager and enum to the
 * same index. The second test starts from the good data each time, so changing the data can affect
 * both tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AchievementRegistry.h"
#include "app/ZEVAchievementManager.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"
#include "platform/tests/TestSupport.h"

namespace {

// One expected row; its position in kTable is the achievement's index. The groups lie in unbroken
// ranges: base 0 to 44, classic 45 to 53, daily 54 to 62, forest 63 to 72 and desert 73 to 82.
// Each group but daily ends with the achievement raised by the platinum rule. A row put in the
// middle would shift the index and key of all those after it.
struct Expected {
    const char* name;
    int32_t max;
    const char* group;
    const char* raisedBy;
};

// The achievement table as the design gives it, by index.
const Expected kTable[] = {
    {"FLAWLESS", 1, "base", "end of match"},
    {"MASTER_50", 1, "base", "end of match"},
    {"MASTER_60", 1, "base", "end of match"},
    {"MASTER_70", 1, "base", "end of match"},
    {"MASTER_80", 1, "base", "end of match"},
    {"MASTER_90", 1, "base", "end of match"},
    {"MESSY_ROADS", 1, "base", "end of match"},
    {"ANARCHY", 1, "base", "end of match"},
    {"GOALS_HUNTER", 1, "base", "end of turn"},
    {"SEGMENTATION", 1, "base", "end of match"},
    {"FULL_SEGMENTATION", 1, "base", "end of match"},
    {"UNITY", 1, "base", "end of match"},
    {"ALL_IN_ONE_FOR_ALL", 1, "base", "end of match"},
    {"HIGHWAY_MASTER", 1, "base", "end of turn"},
    {"RAILWAY_MASTER", 1, "base", "end of turn"},
    {"HIGHWAY_GRAND_MASTER", 1, "base", "end of turn"},
    {"RAILWAY_GRAND_MASTER", 1, "base", "end of turn"},
    {"COUNTRY_LOVER", 1, "base", "end of match"},
    {"CITY_LOVER", 1, "base", "end of match"},
    {"XRAIL_XROAD", 1, "base", "end of match"},
    {"MODEL_STUDENT", 1, "base", "end of turn"},
    {"URBANIZATION", 1, "base", "end of turn"},
    {"INDUSTRIALIZATION", 1, "base", "end of turn"},
    {"MASTER_OF_BASICS", 1, "base", "end of match"},
    {"FOUR_CORNERS", 1, "base", "end of match"},
    {"THREE_TIMES_BEST", 3, "base", "online results"},
    {"SCORE_ATTACK_10", 10, "base", "end of match"},
    {"SCORE_ATTACK_50", 50, "base", "end of match"},
    {"SCORE_ATTACK_100", 100, "base", "end of match"},
    {"ALL_TIME_LEADER", 1, "base", "score-attack reply"},
    {"DAILY_LEADER", 1, "base", "score-attack reply"},
    {"DAILY_CLIMBER_1", 1, "base", "score-attack reply"},
    {"DAILY_CLIMBER_2", 1, "base", "score-attack reply"},
    {"MONTHLY_CLIMBER_1", 1, "base", "score-attack reply"},
    {"MONTHLY_CLIMBER_2", 1, "base", "score-attack reply"},
    {"BEST_OF_BUDDIES_5", 1, "base", "online results"},
    {"BEST_OF_BUDDIES_10", 1, "base", "online results"},
    {"CHALLENGE_SPAMMER", 50, "base", "online game created"},
    {"CHALLENGE_MASTER_50", 1, "base", "online results"},
    {"CHALLENGE_MASTER_60", 1, "base", "online results"},
    {"CHALLENGE_MASTER_70", 1, "base", "online results"},
    {"CHALLENGE_MASTER_80", 1, "base", "online results"},
    {"CHALLENGE_ACCEPTED", 1, "base", "online results"},
    {"BIG_CHALLENGE", 1, "base", "online results"},
    {"TOLLVANE_VETERAN", 1, "base", "platinum rule"},
    {"MASTER_50_CLASSIC", 1, "classic", "end of match"},
    {"MASTER_60_CLASSIC", 1, "classic", "end of match"},
    {"MASTER_70_CLASSIC", 1, "classic", "end of match"},
    {"ALL_IN_ONE_FOR_ALL_CLASSIC", 1, "classic", "end of match"},
    {"LIVING_ON_THE_EDGE", 1, "classic", "end of match"},
    {"FLAWLESS_CLASSIC", 1, "classic", "end of match"},
    {"NO_CORNER_CLASSIC", 1, "classic", "end of match"},
    {"AT_LEAST_30_ERRORS_CLASSIC", 1, "classic", "end of match"},
    {"TOLLVANE_VETERAN_CLASSIC", 1, "classic", "platinum rule"},
    {"DAILY_PLAY10", 10, "daily", "daily points"},
    {"DAILY_PLAY20", 20, "daily", "daily points"},
    {"DAILY_PLAY30", 30, "daily", "daily points"},
    {"DAILY_TOP10", 1, "daily", "daily lobby"},
    {"DAILY_TOP5", 1, "daily", "daily lobby"},
    {"DAILY_WINNER", 1, "daily", "daily lobby"},
    {"DAILY_REDEEM5000", 5000, "daily", "daily points"},
    {"DAILY_REDEEM10000", 10000, "daily", "daily points"},
    {"DAILY_REDEEM15000", 15000, "daily", "daily points"},
    {"MASTER_90_FOREST", 1, "forest", "end of match"},
    {"MASTER_100_FOREST", 1, "forest", "end of match"},
    {"MASTER_110_FOREST", 1, "forest", "end of match"},
    {"FOREST_BUDDIES", 3, "forest", "online results"},
    {"DAILY_FOREST_X3", 3, "forest", "daily lobby"},
    {"DAILY_CLIMBER_FOREST", 1, "forest", "daily lobby"},
    {"FOOOREST", 1, "forest", "end of match"},
    {"GROVES", 1, "forest", "end of match"},
    {"CENTRAL_FOREST", 1, "forest", "end of match"},
    {"TOLLVANE_VETERAN_FOREST", 1, "forest", "platinum rule"},
    {"MASTER_90_DESERT", 1, "desert", "end of match"},
    {"MASTER_100_DESERT", 1, "desert", "end of match"},
    {"MASTER_110_DESERT", 1, "desert", "end of match"},
    {"DESERT_BUDDIES", 3, "desert", "online results"},
    {"DAILY_DESERT_X3", 3, "desert", "daily lobby"},
    {"DAILY_CLIMBER_DESERT", 1, "desert", "daily lobby"},
    {"DESERT_SURVIVORS", 1, "desert", "end of match"},
    {"CACTI_CORNERS", 1, "desert", "end of match"},
    {"LET_IT_BURN", 1, "desert", "end of match"},
    {"TOLLVANE_VETERAN_DESERT", 1, "desert", "platinum rule"},
};

class Registry : public platform::testing::EngineTest {
protected:
    // The root must be set before Text or the manager loads anything, so it is done in the
    // constructor.
    Registry() { platform::Resources::SetRoot(JUNCTION_ASSETS_DIR); }
    std::string Text() {
        return platform::Resources::Load<platform::TextAsset>(AchievementRegistry::kPath)->text;
    }
};

TEST_F(Registry, DataMatchesTheTableRowByRow) {
    // Stops the build when a row is added or lost here, before a test could read past the end of
    // the table.
    static_assert(std::size(kTable) == 83);
    auto parsed = AchievementRegistry::Parse(Text());
    // The streamed std::get runs only when the assertion fails, and then the variant holds the
    // error text. Evaluated on success, it would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<AchievementRow>>(parsed)) << std::get<std::string>(parsed);
    const auto& rows = std::get<std::vector<AchievementRow>>(parsed);
    // An ASSERT, because the loop below uses the positions of rows to index kTable.
    ASSERT_EQ(rows.size(), 83u);
    // Checks the spelling of raisers apart from the table: a typo made in both the data and kTable
    // would pass the comparison but fail here.
    const std::set<std::string> raisers = {"end of match",        "end of turn",  "score-attack reply",
                                           "online results",      "daily points", "daily lobby",
                                           "online game created", "platinum rule"};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Adds the row number to each failure message inside the loop, since the checks themselves
        // don't show it.
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].index, static_cast<int32_t>(i));
        // Keys count from 1 and indexes from 0, so row 62 must have key ZEVACH_63.
        EXPECT_EQ(rows[i].key, "ZEVACH_" + std::to_string(i + 1));
        EXPECT_EQ(rows[i].name, kTable[i].name);
        EXPECT_EQ(rows[i].max, kTable[i].max);
        EXPECT_EQ(rows[i].group, kTable[i].group);
        EXPECT_EQ(rows[i].raisedBy, kTable[i].raisedBy);
        EXPECT_TRUE(raisers.contains(rows[i].raisedBy));
    }
    // The registry takes its maxima from the data.
    auto* manager = ZEVAchievementManager::Instance();
    ASSERT_EQ(manager->achivementDictionary.size(), 83u);
    // The dictionary's key is the index, so it picks the matching row whatever order the entries
    // come in.
    for (const auto& [key, achievement] : manager->achivementDictionary)
        EXPECT_EQ(achievement.MaxValue(), kTable[static_cast<size_t>(key)].max);
    // Ties the enum to the data: the last daily row is 62, so a name added or dropped before it in
    // the enum would show here.
    EXPECT_EQ(static_cast<int32_t>(AchievementNames::DAILY_REDEEM15000), 62);
}

// Each case makes one change to good data and expects the exact message. Row numbers in the
// messages count from 0, like the index. Messages about max and group also give the row's key in
// brackets, while those about index, key or missing fields give the number alone.
TEST_F(Registry, BrokenTablesAreRefusedNamingTheRow) {
    const nlohmann::json good = nlohmann::json::parse(Text());
    struct Case {
        const char* what;
        // Changes the document in place; the last case even replaces it with an array.
        std::function<void(nlohmann::json&)> breakIt;
        const char* message;
    };
    // The cases sit at telling places. The 84th row is a copy of row 0 and so has a wrong index as
    // well, yet the row count must be the error reported. Row 7 gets the key that would fit row 6,
    // the slip of counting keys from 0. Row 45 is the first after the base group, so "base" there
    // tests the border between two groups. The two bad maxima, 0 and -5, show that the lowest
    // allowed value is 1.
    const Case cases[] = {
        {"82 rows", [](nlohmann::json& j) { j["rows"].erase(j["rows"].end() - 1); },
         "the table has 82 rows, not 83"},
        {"84 rows", [](nlohmann::json& j) { j["rows"].push_back(j["rows"][0]); },
         "the table has 84 rows, not 83"},
        {"wrong key", [](nlohmann::json& j) { j["rows"][7]["key"] = "ZEVACH_7"; },
         "row 7: key \"ZEVACH_7\" should be \"ZEVACH_8\""},
        {"max 0", [](nlohmann::json& j) { j["rows"][25]["max"] = 0; },
         "row 25 (ZEVACH_26): max 0 is below 1"},
        {"max negative", [](nlohmann::json& j) { j["rows"][62]["max"] = -5; },
         "row 62 (ZEVACH_63): max -5 is below 1"},
        {"group out of range", [](nlohmann::json& j) { j["rows"][45]["group"] = "base"; },
         "row 45 (ZEVACH_46): group \"base\" should be \"classic\""},
        {"index out of order", [](nlohmann::json& j) { j["rows"][3]["index"] = 4; },
         "row 3: index 4 out of order"},
        {"missing field", [](nlohmann::json& j) { j["rows"][9].erase("max"); },
         "row 9: needs index, key, name, max, group and raisedBy"},
        {"not a table", [](nlohmann::json& j) { j = nlohmann::json::array(); },
         "the table is not a JSON object with a \"rows\" list"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the changes don't add up and hide one another's
        // message.
        nlohmann::json broken = good;
        c.breakIt(broken);
        // Parse takes text, so the changed document is written out as JSON again.
        auto parsed = AchievementRegistry::Parse(broken.dump());
        // An ASSERT, since std::get on the next line would throw if Parse had accepted the table.
        // It ends the whole test, so the cases after a failing one don't run; c.what names the one
        // that failed.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.what;
        EXPECT_EQ(std::get<std::string>(parsed), c.message) << c.what;
    }
}

}  // namespace
