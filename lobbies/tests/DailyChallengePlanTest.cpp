/*
 * Checks the rules behind the daily challenge page without opening it: the countdown, level paths,
 * rank rewards, achievements, markers, recap texts and the reading of the server time. Most tests
 * run a table of inputs through functions that return a value, so their cases do not depend on
 * each other. Two reach further: the level sweep loads the real assets, and the once-per-day test
 * writes stored counters, so there each call builds on the ones before it.
 */
#include <gtest/gtest.h>

#include "lobbies/DailyChallengePlan.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

namespace {

using namespace DailyChallengePlan;
using ZEV::Rules::Expansion;
using Kind = Marker::Kind;
using A = AchievementNames;

// The rest of the day is 86400 seconds less the time gone. At 10:30:15 that is 86400 - 37815 =
// 48585 seconds, or 13:29:45. Midnight shows a full 24 hours, not zero, and the hours are not
// padded.
TEST(DailyChallengePlan, TheCountdownRunsToTheEndOfTheServerDay) {
    const struct {
        int h, m, s;
        const char* shown;
    } cases[] = {
        {0, 0, 0, "24:00:00"}, {10, 30, 15, "13:29:45"}, {23, 59, 59, "0:00:01"}, {23, 0, 0, "1:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Countdown(RemainingSeconds(c.h, c.m, c.s)), std::string(kCountdownPrefix) + c.shown)
            << c.shown;
}

// At the end of the server day the page fetches the new day rather than counting yesterday's again.
TEST(DailyChallengePlan, TheCountdownEndsWithTheServerDay) {
    // Two seconds before midnight. After two elapsed seconds nothing is left and the result is
    // empty, so "0:00:00" is never produced; the empty result is what tells the caller that the
    // day is over.
    const ServerTime late{20814, 23, 59, 58};
    EXPECT_EQ(CountdownAfter(late, 0), std::string(kCountdownPrefix) + "0:00:02");
    EXPECT_EQ(CountdownAfter(late, 1), std::string(kCountdownPrefix) + "0:00:01");
    EXPECT_FALSE(CountdownAfter(late, 2));
    EXPECT_FALSE(CountdownAfter(late, 3));
    EXPECT_EQ(CountdownAfter({20814, 0, 0, 0}, 3600), std::string(kCountdownPrefix) + "23:00:00");
}

// Three levels make a group and index 1 starts at the second level of the first. The cases fit
// group index / 3 + 1 and level index % 3 + 1: 75 gives 26-1, 76 gives 26-2.
TEST(DailyChallengePlan, ADayIndexNamesItsLevelAsset) {
    const std::pair<int, const char*> cases[] = {
        {1, "1-2"}, {2, "1-3"}, {3, "2-1"}, {75, "26-1"}, {76, "26-2"}};
    for (const auto& [index, level] : cases)
        EXPECT_EQ(LevelAssetPath(index), std::string("GameConfig/Levels/") + level + "_Config") << index;
    // The two-argument form takes group and level as they are, with no shift.
    EXPECT_EQ(LevelAssetPath(2, 3), "GameConfig/Levels/2-3_Config");
}

// Every day the backend can name must have its level, and the level must make a daily match.
TEST(DailyChallengePlan, EveryDayIndexLoadsItsLevel) {
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    for (int index = 1; index <= 76; ++index) {
        auto asset = assets.LoadGameConfig(LevelAssetPath(index));
        // Fatal, because the asset is dereferenced on the next line.
        ASSERT_TRUE(asset) << index;
        const auto config = ZEV::Rules::MakeRulesConfig(*asset, ZEV::Rules::GameType::DailyChallenge);
        EXPECT_GT(config.turnCount, 0) << index;
        EXPECT_FALSE(config.boardLayoutName.empty()) << index;
        EXPECT_FALSE(Markers(*asset).empty()) << index;
    }
}

// The table takes both sides of most band edges, such as 100 for 250 points and 101 for 200. Ranks
// 0 and -1 are worth 400, so a missing rank does not mean no points.
TEST(DailyChallengePlan, YesterdaysRankIsWorthItsBand) {
    const std::pair<int, int> cases[] = {
        {1, 1000},  {2, 800},   {3, 650},  {4, 500},  {5, 450},  {6, 400},   {7, 400},   {10, 400},
        {11, 350},  {20, 350},  {21, 300}, {50, 300}, {51, 250}, {100, 250}, {101, 200}, {200, 200},
        {201, 150}, {400, 100}, {500, 75}, {600, 50}, {601, 25}, {0, 400},   {-1, 400}};
    for (const auto& [rank, gain] : cases) EXPECT_EQ(RankGain(rank), gain) << rank;
}

// Placings nest: first place also earns the top 5 and top 10. The X3 achievement follows the
// expansion alone, so rank -1 still earns it, whereas an empty rank earns nothing. The lists are
// compared in order.
TEST(DailyChallengePlan, YesterdaysPlacingEarnsItsAchievements) {
    const struct {
        std::optional<int> rank;
        Expansion expansion;
        std::vector<A> earned;
    } cases[] = {
        {1, Expansion::None, {A::DAILY_WINNER, A::DAILY_TOP5, A::DAILY_TOP10}},
        {1,
         Expansion::Desert,
         {A::DAILY_WINNER, A::DAILY_TOP5, A::DAILY_TOP10, A::DAILY_CLIMBER_DESERT, A::DAILY_DESERT_X3}},
        {3, Expansion::Wood, {A::DAILY_TOP5, A::DAILY_TOP10, A::DAILY_CLIMBER_FOREST, A::DAILY_FOREST_X3}},
        {7, Expansion::None, {A::DAILY_TOP10}},
        {11, Expansion::Wood, {A::DAILY_FOREST_X3}},
        {-1, Expansion::Wood, {A::DAILY_FOREST_X3}},
        {-1, Expansion::None, {}},
        {std::nullopt, Expansion::Wood, {}},
    };
    // The -99 only labels a failing case, keeping the empty rank distinct from -1.
    for (const auto& c : cases)
        EXPECT_EQ(YesterdayAchievements(c.rank, c.expansion), c.earned) << c.rank.value_or(-99);
}

// A config with every multiplier at 1, the value that asks for no marker, so each further marker
// in a test comes from a change made there.
ZEV::Rules::GameConfigSO Plain(int turns) {
    ZEV::Rules::GameConfigSO config;
    config.turnCount = turns;
    for (int32_t* m :
         {&config.networkScoreMultiplier, &config.centralScoreMultiplier, &config.highwayScoreMultiplier,
          &config.railwayScoreMultiplier, &config.villagesScoreMultiplier, &config.expansionScoreMultiplier,
          &config.goalScoreMultiplier, &config.erroreScoreMultiplier})
        *m = 1;
    return config;
}

TEST(DailyChallengePlan, MarkersTakeTheSlotsInTheirFixedOrder) {
    const std::string folder = ScorePopupPlan::kDailyRowFolder;
    auto config = Plain(7);
    EXPECT_EQ(Markers(config), (std::vector<Marker>{{folder + "CustomTurns", Kind::Text, "7", 0}}));

    config.useCustomBaseDices = true;
    config.networkScoreMultiplier = 2;
    config.villagesScoreMultiplier = 0;
    config.erroreScoreMultiplier = -1;
    const auto markers = Markers(config);
    // Any multiplier other than 1 gets a marker, 0 and -1 included. Five markers still fit in one
    // row; the sixth, added below, calls for a second.
    EXPECT_EQ(markers, (std::vector<Marker>{{folder + "CustomTurns", Kind::Text, "7", 0},
                                            {folder + "CustomDice", Kind::Plain, "", 0},
                                            {folder + "Exits", Kind::Value, "", 2},
                                            {folder + "Villages", Kind::Value, "", 0},
                                            {folder + "Errors", Kind::Value, "", -1}}));
    EXPECT_FALSE(NeedsSecondRow(markers.size()));
    config.highwayScoreMultiplier = 3;
    const auto six = Markers(config);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[3].resource, folder + "LongestRoad")
        << "the fixed order puts the highway before the villages";
    EXPECT_TRUE(NeedsSecondRow(six.size()));

    // Only the special faces ask for the dice marker just as well.
    auto special = Plain(5);
    special.useCustomSpecialDices = true;
    // at() throws if the dice marker is missing instead of reading past the end.
    EXPECT_EQ(Markers(special).at(1).resource, folder + "CustomDice");
}

TEST(DailyChallengePlan, GoalMarksOnlyForANegatedGoalScore) {
    // Exactly -1 counts as negated; -2 does not.
    for (int value : {-2, 0, 1, 2}) EXPECT_FALSE(GoalMarksShown(value)) << value;
    EXPECT_TRUE(GoalMarksShown(-1));
}

TEST(DailyChallengePlan, FaceTagsNameTheUnrotatedArt) {
    ZEV::Rules::DiceFaceSO curve, straight;
    curve.prefabNameDictionary = {{Rotations::Ninety, {"HIGHWAYCURVE_1", false, CustomStation::Normal}},
                                  {Rotations::Base, {"HIGHWAYCURVE_0", false, CustomStation::Normal}}};
    straight.prefabNameDictionary = {{Rotations::Base, {"RailStraight_0", false, CustomStation::Normal}}};
    // The rotation suffix is dropped and only the first letter stays a capital: "RailStraight_0"
    // becomes "Railstraight".
    EXPECT_EQ(FaceTags({curve, straight}), "<sprite name=\"Highwaycurve\"><sprite name=\"Railstraight\">");
}

}  // namespace

namespace {

// The values before the redeem are today's less the gain, held at zero: 1000 - 250 = 750, but 100
// - 250 gives 0. GainText takes a rank, not points, so 7 reads as 400.
TEST(DailyChallengePlan, TheRecapStartsFromClampedValuesAndNamesItsSprites) {
    namespace R = DailyChallengePlan::Redeem;
    EXPECT_EQ(R::PreviousValues(1000, 2650, 250).experience, 750);
    EXPECT_EQ(R::PreviousValues(1000, 2650, 250).redeemedPoints, 2400);
    EXPECT_EQ(R::PreviousValues(100, 50, 250).experience, 0) << "clamped";
    EXPECT_EQ(R::PreviousValues(100, 50, 250).redeemedPoints, 0) << "clamped";
    EXPECT_EQ(R::GainText("Won:", 7), "Won: 400<sprite name=\"IconStar\">");
    EXPECT_EQ(R::GainText("Won:", -1), "Won: 400<sprite name=\"IconStar\">");
    EXPECT_EQ(R::RankText("Rank", 3), "<sprite name=\"IconRank\"> Rank #3");
    EXPECT_EQ(R::TotalText(1650), "1650<sprite name=\"IconStar\">");
    EXPECT_EQ(R::ToGoText(0), "+0");
    // Third place is worth 650. A balance of exactly that is yesterday's gain alone; one point
    // more must come from an earlier day.
    EXPECT_FALSE(R::WarningShown(650, 3));
    EXPECT_TRUE(R::WarningShown(651, 3)) << "points of an earlier day wait too";
}

}  // namespace

#include "lobbies/DailyAchievements.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/tests/TestSupport.h"

namespace {

TEST(DailyChallengePlan, TheServerTimeIsReadFromItsText) {
    const auto time = DailyChallengePlan::ParseServerTime("2026-12-27T10:30:15.250Z");
    ASSERT_TRUE(time);
    // Days since 1 January 1970. The fraction of a second in the text is dropped.
    EXPECT_EQ(time->day, 20814);
    EXPECT_EQ(time->hour, 10);
    EXPECT_EQ(time->minute, 30);
    EXPECT_EQ(time->second, 15);
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00Z", "2026-12-27T24:00:00Z"})
        EXPECT_FALSE(DailyChallengePlan::ParseServerTime(bad)) << bad;
}

class YesterdayCounted : public platform::testing::EngineTest {
protected:
    YesterdayCounted() { platform::Resources::SetRoot(JUNCTION_ASSETS_DIR); }
    // Stored counters are numbered from one, so the enum value is raised by one to form the key.
    static int32_t Progress(AchievementNames name) {
        return platform::SecurePlayerPrefs::GetInt("ZEVACH_" + std::to_string(static_cast<int>(name) + 1));
    }
    platform::testing::DataFolder data;
};

// Every visit of the page reads yesterday's board; only the first of a server day counts it.
TEST_F(YesterdayCounted, OncePerServerDayAndPlayer) {
    using DailyAchievements::CountOnce;
    EXPECT_TRUE(CountOnce("ada", 20813, 3, ZEV::Rules::Expansion::Wood));
    // The repeated visit must leave the counters alone, which the two values of 1 below confirm.
    EXPECT_FALSE(CountOnce("ada", 20813, 3, ZEV::Rules::Expansion::Wood));
    EXPECT_EQ(Progress(AchievementNames::DAILY_TOP5), 1);
    EXPECT_EQ(Progress(AchievementNames::DAILY_FOREST_X3), 1);
    EXPECT_TRUE(CountOnce("bea", 20813, 11, ZEV::Rules::Expansion::Wood)) << "another player's own mark";
    EXPECT_TRUE(CountOnce("ada", 20814, 1, ZEV::Rules::Expansion::None));
    EXPECT_EQ(Progress(AchievementNames::DAILY_TOP5), 2);
    EXPECT_EQ(Progress(AchievementNames::DAILY_WINNER), 1);
    // The day mark is kept per player, but the progress key holds no player: one of these counts
    // is Ada's and the other Bea's, whose rank 11 earns only the forest achievement.
    EXPECT_EQ(Progress(AchievementNames::DAILY_FOREST_X3), 2);
}

}  // namespace
