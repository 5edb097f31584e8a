/*
 * Pins the basic values the rules are written in: cell indices, enum numbers and names, constant
 * tables, the configuration constructor and the links between goals, expansions and game types.
 * Most checks compare with literal values, so renumbering an enum or reordering a parameter shows
 * up here first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_map>

#include "rules/CauseEnums.h"
#include "rules/CellIndex.h"
#include "rules/EnumExt.h"
#include "rules/EnumNames.h"
#include "rules/GoalsExt.h"
#include "rules/ZEVConstants.h"
#include "rules/ZEVRulesConfig.h"

using namespace ZEV::Rules;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;

TEST(CellIndex, HashAndTexts) {
    // The hash is 39701 + 37 * x + y, so (1,0) adds 37, (0,1) adds 1 and (-1,-1) takes away 38.
    EXPECT_EQ(CellIndex(0, 0).GetHashCode(), 39701);
    EXPECT_EQ(CellIndex(1, 0).GetHashCode(), 39701 + 37);
    EXPECT_EQ(CellIndex(0, 1).GetHashCode(), 39702);
    EXPECT_EQ(CellIndex(-1, -1).GetHashCode(), 39701 - 38);
    // With both coordinates at the maximum the sum is 38 times INT32_MAX plus 39701. The expected
    // value is worked out unsigned, because signed overflow would be undefined.
    EXPECT_EQ(CellIndex(INT32_MAX, INT32_MAX).GetHashCode(),
              static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) * 38u + 39701u));  // wraps, no UB
    EXPECT_EQ(CellIndex(3, 5).ToCompactString(), "(3,5)");
    EXPECT_EQ(CellIndex(3, 5).ToString(), "CellIndex => x = 3, y = 5");
    EXPECT_EQ(CellIndex(-1, -1).ToString(), "CellIndex => x = -1, y = -1");
    EXPECT_NE(CellIndex(3, 5), CellIndex(5, 3));

    // Using a cell as a key needs both a std::hash for CellIndex and equality that agrees with it.
    std::unordered_map<CellIndex, int> byCell{{CellIndex(1, 2), 7}};
    EXPECT_EQ(byCell.at(CellIndex(1, 2)), 7);
}

TEST(Enums, ValuesAndNames) {
    // Link grids and layouts hold these enums as plain integers, so a changed number would alter
    // the meaning of existing data.
    EXPECT_EQ(static_cast<int>(DiceType::Base), 1);
    EXPECT_EQ(static_cast<int>(FaceType::Mountain), 14);
    EXPECT_EQ(static_cast<int>(LinkDirection::SPECIAL), 9);
    EXPECT_EQ(static_cast<int>(GoalType::OasisSameNetwork3), 27);
    EXPECT_EQ(static_cast<int>(Rotations::TwoHundredSeventyFlipped), 7);
    EXPECT_EQ(EnumName(FaceType::Desert_Oasi), "Desert_Oasi");
    EXPECT_EQ(EnumName(Rotations::NinetyFlipped), "NinetyFlipped");
    // A value without a name is written as its number, while an unknown name gives an empty
    // optional. Name lookup is case-sensitive.
    EXPECT_EQ(EnumName(static_cast<GoalType>(99)), "99");
    EXPECT_EQ(EnumFromName<CellSpecialContent>("Research"), CellSpecialContent::Research);
    EXPECT_EQ(EnumFromName<CellSpecialContent>("research"), std::nullopt);
    EXPECT_FALSE(IsDefined<DiceType>(0));
    // The number 6 is a declared DiceValue although the names end at Face5, so the digit in a name
    // is not its value.
    EXPECT_TRUE(IsDefined<DiceValue>(6));
    EXPECT_EQ(EnumValues<GoalType>().size(), 28u);
}

TEST(EnumExt, GetValuesListsEveryDeclaredValueAscending) {
    using StudioBrisvane::Ext::EnumExt::GetValues;
    EXPECT_EQ(GetValues<DiceValue>(),
              (std::vector<DiceValue>{DiceValue::Face0, DiceValue::Face1, DiceValue::Face2, DiceValue::Face3,
                                      DiceValue::Face4, DiceValue::Face5}));
    // Numbered from 0 with no 6: the gap is skipped, nothing is invented for it.
    using ZEV::CauseManagement::ConsequenceId;
    const std::vector<ConsequenceId> consequences = GetValues<ConsequenceId>();
    ASSERT_EQ(consequences.size(), 27u);
    EXPECT_EQ(consequences.front(), ConsequenceId::InvalidCauseReceived);
    // From the gap on, each value is one more than its position: index 6 holds 7 and the last
    // index, 26, holds 27.
    EXPECT_EQ(consequences[6], ConsequenceId::PreTurnExpansionDone);
    EXPECT_EQ(static_cast<int>(consequences.back()), 27);
    for (size_t i = 1; i < consequences.size(); ++i)
        EXPECT_LT(static_cast<int>(consequences[i - 1]), static_cast<int>(consequences[i]));
}

TEST(Constants, Tables) {
    EXPECT_EQ(ZEVConstants::ConnectedExitScores.size(), 12u);
    EXPECT_EQ(ZEVConstants::ConnectedExitScores[11] - ZEVConstants::ConnectedExitScores[10], 5);
    EXPECT_EQ(ZEVConstants::ConnectedExitScores[1], 4);
    EXPECT_EQ(ZEVConstants::ChallengeDiceSetup[3], "Challenge1");
}

TEST(RulesConfig, ConstructorArgumentOrder) {
    ZEVRulesConfig::PrePlacedDict pre;
    EXPECT_TRUE(pre.TryAdd({2, 2}, {3, Rotations::Ninety}));
    EXPECT_FALSE(pre.TryAdd({2, 2}, {1, Rotations::Base}));  // first entry for a cell wins
    // Many neighbouring parameters share a type, so the compiler would accept swapped arguments.
    // The differing numbers reveal a shift: 7 has to reach goalScoreMultiplier and 8
    // errorScoreMultiplier, and the two flags at the end are opposites for the same reason.
    ZEVRulesConfig c(GameType::DailyChallenge, 42, "Challenge", {"Base0", "Base0", "Base0", "Base1"},
                     {"Special0"}, {"Desert0", "Desert1"}, Expansion::Desert, {GoalType::Cactus2x2}, 1,
                     {{"a", "b", "c", "d"}}, 7, "Hidden0", pre, 10, 5, 1, 2, 3, 4, 5, 6, 7, 8, true, false);
    EXPECT_EQ(c.availableExpansion, Expansion::Desert);
    EXPECT_EQ(c.expansionDiceNames[1], "Desert1");
    EXPECT_EQ(c.goalScoreMultiplier, 7);
    EXPECT_EQ(c.errorScoreMultiplier, 8);
    EXPECT_EQ(c.prePlacedDict.Find({2, 2})->faceIndex, 3);
    EXPECT_TRUE(c.IsExpansionUsed(Expansion::Desert));
    EXPECT_FALSE(c.IsExpansionUsed(Expansion::Classic));
    EXPECT_TRUE(c.useCustomBaseDices);
    EXPECT_FALSE(c.useCustomSpecialDices);
}

TEST(GoalsExt, Compatibility) {
    // None and Classic are different questions: None lists twelve goals, while Classic gives an
    // empty list.
    auto none = GoalsExt::GetCompatibleGoals(Expansion::None);
    ASSERT_EQ(none.size(), 12u);
    EXPECT_EQ(none.front(), GoalType::FiveCentralSpaces);
    EXPECT_EQ(none.back(), GoalType::MiddleExitNetwork);
    EXPECT_EQ(GoalsExt::GetCompatibleGoals(Expansion::Wood),
              (std::vector<GoalType>{GoalType::Forest5Times, GoalType::ForestDiagonal4,
                                     GoalType::ForestNearExits4}));
    EXPECT_EQ(GoalsExt::GetCompatibleGoals(Expansion::Desert).size(), 3u);
    EXPECT_TRUE(GoalsExt::GetCompatibleGoals(Expansion::Classic).empty());
    // This goal belongs to no expansion but is tied to a game type, so both lookups are needed to
    // place it.
    EXPECT_EQ(GoalsExt::GetCompatibleExpansion(GoalType::NineCentralSpaces), std::nullopt);
    EXPECT_EQ(GoalsExt::GetCompatibleGameType(GoalType::NineCentralSpaces), GameType::DailyChallenge);
    EXPECT_EQ(GoalsExt::GetCompatibleExpansion(GoalType::None), std::nullopt);
    // A number outside the known goals gives an empty optional as well, not an exception.
    EXPECT_EQ(GoalsExt::GetCompatibleExpansion(static_cast<GoalType>(40)), std::nullopt);

    EXPECT_EQ(SpiritEnumExt::GetSpiritIndex(Expansion::Desert), 3);
    // The two directions treat unknown input differently: an expansion value of 9 falls back to
    // index 0, whereas index 4 throws when turned into an expansion.
    EXPECT_EQ(SpiritEnumExt::GetSpiritIndex(static_cast<Expansion>(9)), 0);
    EXPECT_EQ(SpiritEnumExt::GetExpansionFromIndex(2), Expansion::Wood);
    EXPECT_THROW(SpiritEnumExt::GetExpansionFromIndex(4), std::out_of_range);
}
