/*
 * Exercises the free functions that turn a few choices into a complete game record, with no page
 * or scene running. A record starts from DefaultRecord. ApplyBoard and ApplyFriends then edit it
 * in place, and OnlineGameConfig reads the result to form the request for an online game. Random
 * goals are pinned down by passing in the draw that supplies the sort keys, so the order can be
 * predicted. The last tests cover the choice of the newest save, the goal asset names and the
 * timer table, which take plain values and need no record.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/TimerSetting.h"
#include "lobbies/CreateGameCore.h"
#include "rules/GoalsExt.h"

using namespace CreateGameCore;
using ZEV::Rules::BoardPresetSO;
using ZEV::Rules::LayoutSO;

namespace {

// Keys counting down: the last goal of a set sorts first.
Draw Descending() {
    // The counter sits behind a shared pointer because the lambda may be copied: every copy goes
    // on with the same falling sequence, 1000, 999, 998, and a const call can still change it.
    auto n = std::make_shared<int32_t>(1000);
    return [n] { return (*n)--; };
}

// Builds a preset whose two optional parts are switched on separately, so a test can combine a
// mountain-free layout and a hidden die freely. The normal layout is named Peaks in either case.
BoardPresetSO Preset(std::string name, bool noMountains, bool hidden) {
    BoardPresetSO so;
    so.name = std::move(name);
    so.layout.name = "Peaks";
    if (noMountains) {
        so.noMountainsLayout = LayoutSO{};
        so.noMountainsLayout->name = "PeaksNoMountains";
    }
    so.hasPrePlacedDices = true;
    if (hidden) {
        so.hiddenDice.emplace();
        so.hiddenDice->name = "Mountains0";
    }
    // Exactly one cell is filled, which is why the copy in a record is later expected to count 1.
    so.prePlacedDict.TryAdd(ZEV::PublicAndInterfaces::CellIndex(2, 2), {1, ::Rotations::Base});
    return so;
}

}  // namespace

TEST(CreateGameCore, DefaultRecordAndEntries) {
    // The arguments come back as the seed, the creator's name and the avatar number 4 of the
    // single human player.
    const auto game = DefaultRecord(12345, "Ada", 4);
    EXPECT_EQ(game.type, MatchType::CustomGame);
    ASSERT_EQ(game.playerInstanceList.size(), 1u);
    EXPECT_EQ(game.playerInstanceList[0], PlayerInstance("Ada", PlayerType::Human, 4, 0));
    const auto& c = game.config;
    EXPECT_EQ(c.randomSeed, 12345);
    EXPECT_EQ(c.boardLayoutName, "Challenge");
    EXPECT_EQ(c.baseDiceNames, (std::vector<std::string>{"Base0", "Base0", "Challenge0", "Challenge1"}));
    EXPECT_EQ(c.specialDiceNames.size(), 6u);
    EXPECT_EQ(c.expansionDiceNames, (std::vector<std::string>{"None", "None"}));
    EXPECT_EQ(c.turnCount, 7);
    EXPECT_EQ(c.earlyGoalValue, 4);
    EXPECT_EQ(c.lateGoalValue, 1);
    // One loop covers the eight multipliers, all of which start at 1 and so leave the scores
    // unscaled.
    for (int32_t m : {c.networkScoreMultiplier, c.centralScoreMultiplier, c.highwayScoreMultiplier,
                      c.railwayScoreMultiplier, c.villagesScoreMultiplier, c.expansionScoreMultiplier,
                      c.goalScoreMultiplier, c.errorScoreMultiplier})
        EXPECT_EQ(m, 1);
    EXPECT_FALSE(game.isOnline);
    EXPECT_EQ(static_cast<int32_t>(game.timer), 0);
    EXPECT_EQ(game.dailyChallengeIndex, -1);

    struct Row {
        int entry;
        Expansion expansion;
        std::vector<std::string> base, extra;
        int32_t turns;
        std::string board;
        bool goals;
    };
    const std::vector<std::string> challenge{"Base0", "Base0", "Challenge0", "Challenge1"};
    // Entries 0 to 3 stand in carousel order. Only the classic entry goes without goals and swaps
    // the challenge dice for base dice; the last two shorten the game from 7 turns to 6 and fill
    // both expansion dice slots.
    const Row rows[] = {
        {0, Expansion::None, challenge, {"None", "None"}, 7, "Challenge", true},
        {1, Expansion::Classic, {"Base0", "Base0", "Base0", "Base1"}, {"None", "None"}, 7, "Classic", false},
        {2, Expansion::Wood, challenge, {"Wood0", "Wood0"}, 6, "Challenge", true},
        {3, Expansion::Desert, challenge, {"Desert0", "Desert1"}, 6, "Challenge", true}};
    for (const Row& row : rows) {
        const ExpansionSetup setup = ForEntry(row.entry);
        // The entry number is streamed into each check, since a failure inside the loop would not
        // tell which row it belongs to.
        EXPECT_EQ(setup.expansion, row.expansion) << row.entry;
        EXPECT_EQ(setup.baseDiceNames, row.base) << row.entry;
        EXPECT_EQ(setup.expansionDiceNames, row.extra) << row.entry;
        EXPECT_EQ(setup.turnCount, row.turns) << row.entry;
        EXPECT_EQ(setup.boardLayoutName, row.board) << row.entry;
        EXPECT_EQ(setup.goals, row.goals) << row.entry;
    }
}

TEST(CreateGameCore, SeedIsNeverTheClockRequest) {
    // Only the low 32 bits of the ticks survive: 0x1'0000'0005 loses its upper part and leaves 5,
    // and 0xFFFFFFFE read as a signed number is -2.
    EXPECT_EQ(SeedFromTicks(0x1'0000'0005LL), 5);
    EXPECT_EQ(SeedFromTicks(0x0'FFFF'FFFELL), -2);  // negative seeds are fine
    // Here the low 32 bits are all ones, which would read as -1, the one value a seed must not
    // take, so another number has to come out.
    EXPECT_NE(SeedFromTicks(0x7'FFFF'FFFFLL), -1);
    // The same rule holds when a caller hands -1 straight to DefaultRecord.
    EXPECT_NE(DefaultRecord(-1, "A", 0).config.randomSeed, -1);
    for (int i = 0; i < 50; ++i) EXPECT_NE(SeedNow(), -1);
}

TEST(CreateGameCore, RandomGoalsAreDistinctWithTheExpansionGoalThird) {
    using ZEV::Rules::GoalsExt::GetCompatibleExpansion;
    // A fixed draw: declaration order reversed.
    EXPECT_EQ(GetRandomGoals(Expansion::None, Descending()),
              (std::vector<GoalType>{GoalType::MiddleExitNetwork, GoalType::OppositeExitNetwork,
                                     GoalType::RailwaySixLength}));
    // Equal keys keep declaration order.
    EXPECT_EQ(GetRandomGoals(Expansion::Classic, [] { return 7; }),
              (std::vector<GoalType>{GoalType::FiveCentralSpaces, GoalType::ThreeVillagesWithStations,
                                     GoalType::FullRowOrColumn}));
    // Classic is left out of this loop because its third goal follows a different rule from the
    // one checked here.
    for (Expansion e : {Expansion::None, Expansion::Wood, Expansion::Desert}) {
        // One clock draw serves all 30 rounds of an expansion, so the rounds continue one sequence
        // instead of starting again each time.
        const Draw draw = ClockDraw();
        for (int round = 0; round < 30; ++round) {
            const auto goals = GetRandomGoals(e, draw);
            ASSERT_EQ(goals.size(), 3u);
            EXPECT_EQ(std::set<GoalType>(goals.begin(), goals.end()).size(), 3u);
            for (int i = 0; i < 3; ++i) {
                const auto own = GetCompatibleExpansion(goals[i]);
                // A goal with no compatible expansion and a goal compatible with None both count
                // as base goals here.
                const bool expansionGoal = own && *own != Expansion::None;
                // For Wood and Desert the goal at index 2 must be the expansion's own and the
                // first two must be base goals; for None all three are base goals.
                EXPECT_EQ(expansionGoal, i == 2 && e != Expansion::None) << static_cast<int>(goals[i]);
                if (expansionGoal) {
                    EXPECT_EQ(*own, e);
                }
            }
        }
    }
}

TEST(CreateGameCore, BoardChoicesAndTheHiddenDieSuffix) {
    struct Row {
        Expansion expansion;
        bool hidden, noMountains;
        std::string layout, die;
    };
    // The layout depends on the mountain switch alone, while the die name depends on the preset
    // and the expansion. Wood and Desert add their suffix even when the preset hides no die, so
    // the second Peaks row gives an empty name but the Wood row gives "_Wood". Classic adds
    // nothing.
    const Row rows[] = {{Expansion::None, true, false, "Peaks", "Mountains0"},
                        {Expansion::None, false, false, "Peaks", ""},
                        {Expansion::Wood, false, false, "Peaks", "_Wood"},
                        {Expansion::Desert, true, true, "PeaksNoMountains", "Mountains0_Desert"},
                        {Expansion::Classic, true, false, "Peaks", "Mountains0"}};
    for (const Row& row : rows) {
        auto game = DefaultRecord(1, "A", 0);
        game.config.availableExpansion = row.expansion;
        // The mountain-free layout is present in each row, so the row's own flag decides whether
        // it is taken. The returned label is built from the number in the name: Preset_12 gives
        // #12.
        const BoardPresetSO so = Preset("Preset_12", true, row.hidden);
        EXPECT_EQ(ApplyBoard(game, BoardPreset::Custom, &so, row.noMountains), "#12");
        EXPECT_EQ(game.config.boardLayoutName, row.layout);
        EXPECT_EQ(game.config.hiddenDiceName, row.die);
        EXPECT_EQ(game.config.prePlacedDict, so.prePlacedDict);
    }
    // The record holds its own copy of the cells, and a standard board clears them.
    auto game = DefaultRecord(1, "A", 0);
    // The preset is held by pointer so that it can be destroyed while the record lives on.
    auto so = std::make_unique<BoardPresetSO>(Preset("Preset_3", false, true));
    ApplyBoard(game, BoardPreset::Custom, so.get(), true);
    EXPECT_EQ(game.config.boardLayoutName, "Peaks");  // no mountain-free variant to take
    // If the record only referred to the preset's cells, the count after this line would read
    // freed memory.
    so.reset();
    EXPECT_EQ(game.config.prePlacedDict.Count(), 1u);
    EXPECT_EQ(ApplyBoard(game, BoardPreset::Classic, nullptr, false), "Classic");
    EXPECT_EQ(game.config.boardLayoutName, "Classic");
    EXPECT_TRUE(game.config.hiddenDiceName.empty());
    EXPECT_TRUE(game.config.prePlacedDict.empty());

    // Names that cannot be ordered are refused and leave the record alone.
    for (const char* bad : {"Preset", "Preset_", "Preset_1a", "Preset_x", "Preset_99999999999"}) {
        // A number must follow the underscore, consist of digits only and fit the integer type;
        // 99999999999 has digits only but is too large for 32 bits.
        EXPECT_FALSE(PresetNumber(bad)) << bad;
        const BoardPresetSO refused = Preset(bad, false, true);
        EXPECT_FALSE(ApplyBoard(game, BoardPreset::Custom, &refused, false)) << bad;
        // Classic was applied just before the loop, so finding it unchanged shows that a refusal
        // happens before anything is written.
        EXPECT_EQ(game.config.boardLayoutName, "Classic");
    }
    EXPECT_EQ(PresetNumber("Preset_10"), 10);
    // The text form keeps the leading zero and accepts another prefix than Preset.
    EXPECT_EQ(PresetNumberText("My_07"), "07");
}

TEST(CreateGameCore, FriendsAndTheOnlineRequest) {
    // A negative seed is used on purpose: it must reach the online request unchanged.
    auto game = DefaultRecord(-77, "Ada", 3);
    game.timer = TimerValues::d;
    GenericFriendsServices::Friend b, c;
    b.displayName = "Bea";
    b.id = "id-b";
    b.avatarCode = "12";
    c.displayName = "Cy";
    // An avatar code that is no number turns into avatar 0 and does not reject the friend.
    c.avatarCode = "x";
    // The creator's entry is rewritten too: the name Ada with avatar 3 becomes "Ada online" with
    // avatar 5, and stays first, ahead of the friends in the order given.
    ApplyFriends(game, "Ada online", 5, {b, c});
    ASSERT_EQ(game.playerInstanceList.size(), 3u);
    EXPECT_EQ(game.playerInstanceList[0], PlayerInstance("Ada online", PlayerType::Human, 5, 0));
    EXPECT_EQ(game.playerInstanceList[1], PlayerInstance("Bea", PlayerType::Online, 12, 0));
    EXPECT_EQ(game.playerInstanceList[2], PlayerInstance("Cy", PlayerType::Online, 0, 0));
    EXPECT_TRUE(game.isOnline);

    const NewGameConfig request = OnlineGameConfig(game, 2);
    EXPECT_EQ(request.randomSeed, -77);
    EXPECT_EQ(request.playerCount, 3);
    EXPECT_EQ(request.botCount, 0);
    EXPECT_EQ(request.startingPlayer, 0);
    // The waiting time is in minutes: the 2 passed above stands for two days, 2 x 24 x 60 = 2880.
    EXPECT_EQ(request.maxWaitingTimeInMinutes, 2880);
    EXPECT_EQ(request.maxPlayerGameTimeInMinutes, 240);
    EXPECT_FALSE(request.linearTurnOrder);
    EXPECT_TRUE(request.isRanked);

    // An empty list undoes the earlier call: the friends are dropped, the creator stays and the
    // record is offline again.
    ApplyFriends(game, "Ada online", 5, {});
    EXPECT_FALSE(game.isOnline);
    EXPECT_EQ(game.playerInstanceList.size(), 1u);
    EXPECT_EQ(OnlineGameConfig(game, 0).playerCount, 1);
}

TEST(CreateGameCore, NewestSaveAndGoalNames) {
    using Clock = DataManager::Clock;
    // The newest save is placed in the middle (50, 90, 70), so taking the first or the last entry
    // would fail.
    std::vector<DataManager::GameInstance> games(3);
    games[0].savePath = "a";
    games[0].lastModDate = Clock::time_point(std::chrono::seconds(50));
    games[1].savePath = "b";
    games[1].lastModDate = Clock::time_point(std::chrono::seconds(90));
    games[2].savePath = "c";
    games[2].lastModDate = Clock::time_point(std::chrono::seconds(70));
    EXPECT_EQ(Newest(games)->savePath, "b");
    EXPECT_EQ(Newest({}), nullptr);

    // The number in the name is the enum value minus one, so None, with value 0, leads to Goal-1
    // and the first real goal to Goal0.
    EXPECT_EQ(GoalThumbnail(GoalType::None), "Goals_Thumbs/Goal-1");
    EXPECT_EQ(GoalThumbnail(GoalType::FiveCentralSpaces), "Goals_Thumbs/Goal0");
    EXPECT_EQ(GoalThumbnail(GoalType::OasisSameNetwork3), "Goals_Thumbs/Goal26");
    EXPECT_EQ(GoalKey(GoalType::FiveCentralSpaces, "_TITLE"), "GOAL_FIVECENTRALSPACES_TITLE");
}

TEST(TimerSetting, TableAndCycle) {
    const TimerSetting day(TimerValues::e);
    EXPECT_EQ(static_cast<int32_t>(day.numericValue), 24);
    EXPECT_EQ(day.timerWord, TimerWords::hour);
    // Zero is not one of the named settings, yet it must still give a readable value, 0 minutes,
    // since a fresh record starts with timer 0.
    const TimerSetting unset(static_cast<TimerValues>(0));
    EXPECT_EQ(static_cast<int32_t>(unset.numericValue), 0);
    EXPECT_EQ(unset.timerWord, TimerWords::min);
    const TimerSetting week(TimerValues::g);
    EXPECT_EQ(static_cast<int32_t>(week.numericValue), 7);
    EXPECT_EQ(week.timerWord, TimerWords::day);
    EXPECT_EQ(TimerSetting::UnitKey(TimerWords::day), "TIMER_VALUE_2");

    TimerValues value = TimerValues::g;
    // The cycle has eight steps: from g the first press gives h, the second wraps to a, and the
    // eighth is back at g.
    for (int press = 0; press < 8; ++press) value = TimerSetting::Next(value);
    EXPECT_EQ(value, TimerValues::g);
    // A value outside the table restarts the cycle at a, the same place the last setting wraps to.
    EXPECT_EQ(TimerSetting::Next(static_cast<TimerValues>(45)), TimerValues::a);
    EXPECT_EQ(TimerSetting::Next(TimerValues::h), TimerValues::a);
}
