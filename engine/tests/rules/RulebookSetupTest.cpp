/*
 * Pins down the state of a rulebook right after set-up and the configurations that set-up refuses.
 * The tests mostly change one thing in a base configuration and then read matchState directly,
 * where the draw counter shows how much randomness was used. Others cover what surrounds the
 * state: the start announcement and its snapshot, the simulator's own rulebook, and copies. Set-up
 * happens in Prepare, so tests that act before it or expect it to throw build ZEVRules themselves.
 */
#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/AssetPaths.h"

namespace EngineTest {
namespace {

// Expected die states for one seed: four route dice and two expansion dice, at set-up and again
// after the first pass.
struct DrawOrderCase {
    int32_t seed;
    std::vector<int32_t> routeAtSetup, expansionAtSetup, routeAfterPass, expansionAfterPass;
};

class DrawOrder : public ::testing::TestWithParam<DrawOrderCase> {};

TEST_P(DrawOrder, SetUpAndFirstPassRollInDieOrder) {
    const auto& c = GetParam();
    auto rules = MakeRules(BaseConfig(c.seed, Expansion::Desert));
    EXPECT_EQ(RouteStates(rules->matchState), c.routeAtSetup);
    EXPECT_EQ(ExpansionStates(rules->matchState), c.expansionAtSetup);
    // Four route dice and two expansion dice make six draws from one stream, so rolling them in
    // another order would change the states even though the total stayed the same.
    EXPECT_EQ(rules->matchState.random.Iterations(), 6);

    ConsequenceList passed = PlayTurnGreedy(*rules);
    ASSERT_FALSE(Refused(passed));
    EXPECT_EQ(RouteStates(rules->matchState), c.routeAfterPass);
    EXPECT_EQ(ExpansionStates(rules->matchState), c.expansionAfterPass);
    // The second roll adds six, 6 + 6 = 12, so playing the turn itself must not draw.
    EXPECT_EQ(rules->matchState.random.Iterations(), 12);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawOrder,
                         ::testing::Values(DrawOrderCase{12345, {0, 0, 4, 3}, {4, 4}, {0, 4, 1, 3}, {1, 2}},
                                           DrawOrderCase{0, {4, 4, 4, 3}, {1, 3}, {5, 2, 5, 1}, {1, 2}}));

TEST(RulebookSetup, FreshMatchAnnouncesOnlyTheStart) {
    ConsequenceList start;
    auto rules = MakeRules(BaseConfig(7), &start);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]->consequenceId, ConsequenceId::GameStarted);
    EXPECT_EQ(start[0]->playerId, 0);
    EXPECT_TRUE(start[0]->parameters.empty());
    EXPECT_EQ(start[0]->invalidType, InvalidType::None);
    ASSERT_NE(start[0]->linkedSnapshot, nullptr);
    EXPECT_EQ(Fingerprint(*start[0]->linkedSnapshot), Fingerprint(rules->matchState));
    // The snapshot equals the live state but is a separate object, so later turns cannot rewrite
    // what was announced.
    EXPECT_NE(start[0]->linkedSnapshot.get(), &rules->matchState);

    EXPECT_EQ(rules->matchState.turnIndex, 0);
    EXPECT_EQ(rules->matchState.maxTurnIndex, 7);
    EXPECT_EQ(Possible(*rules), (std::vector<CauseId>{CauseId::PlaceTile, CauseId::PlaceSpecialTile}));
    ASSERT_NE(rules->Simulator(), nullptr);
    // The simulator works on a rulebook of its own that is marked as a simulation; the live one
    // must stay unmarked.
    EXPECT_TRUE(rules->Simulator()->SimulatorRulebook().IsSimulation());
    EXPECT_FALSE(rules->IsSimulation());
}

TEST(RulebookSetup, FixedDiceDrawNothingUnlessExpansionDiceRoll) {
    ZEVRulesConfig config = LevelConfig("1-1_Config");
    ASSERT_EQ(config.fixedDices, 1);
    auto fixed = MakeRules(config);
    // The faces come from the configuration, so set-up leaves the counter at zero.
    EXPECT_EQ(fixed->matchState.random.Iterations(), 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(fixed->matchState.dices.diceList[i].CurrentFace().Name(),
                  ZEV::Rules::AssetPaths::NameOf(config.fixedDicesList[0][i]));

    config.availableExpansion = Expansion::Wood;
    config.expansionDiceNames = Names(ZEVConstants::WoodExpansionDiceSetup);
    // The route dice are still fixed, so both draws belong to the two Wood dice.
    EXPECT_EQ(MakeRules(config)->matchState.random.Iterations(), 2);
}

TEST(RulebookSetup, AridDesertDieStartsUnavailable) {
    // The first seed whose set-up shows the arid face on some desert die.
    for (int32_t seed = 0; seed < 500; ++seed) {
        auto rules = MakeRules(BaseConfig(seed, Expansion::Desert));
        const auto& dices = rules->matchState.dices;
        bool arid = false;
        // Seeds without an arid face are checked on the way too, so both halves of the rule are
        // covered: arid is unavailable, any other face is available.
        for (size_t i = 0; i < dices.expansionDiceList.size(); ++i) {
            const bool isArid = dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid;
            EXPECT_EQ(dices.expansionDiceAvailable[i], !isArid) << "seed " << seed;
            arid = arid || isArid;
        }
        if (arid) return;
    }
    // Reached when 500 seeds show no arid face, so the test cannot pass without having met one.
    FAIL() << "no seed rolled an arid face";
}

TEST(RulebookSetup, SingleGoalLeavesTwoEmptySlots) {
    ZEVRulesConfig config = BaseConfig(1);
    config.availableGoals = {GoalType::CircularPath};
    auto rules = MakeRules(config);
    // The slots exist whatever the configuration names; those without a goal hold None.
    const auto& goals = rules->matchState.goals.goals;
    EXPECT_EQ(goals[0].goalType, GoalType::CircularPath);
    EXPECT_EQ(goals[0].roundLimit, 3);
    EXPECT_EQ(goals[1].goalType, GoalType::None);
    EXPECT_EQ(goals[2].goalType, GoalType::None);
}

TEST(RulebookSetup, BrokenConfigurationsStopTheSetUp) {
    // Each configuration has a single defect: a goal too many, a route die too few, an unknown
    // layout, or pre-placed cells without a hidden die name.
    ZEVRulesConfig fourGoals = BaseConfig(1);
    fourGoals.availableGoals.push_back(GoalType::CircularPath);
    ZEVRulesConfig threeDice = BaseConfig(1);
    threeDice.baseDiceNames.pop_back();
    ZEVRulesConfig missingLayout = BaseConfig(1);
    missingLayout.boardLayoutName = "Nowhere";
    ZEVRulesConfig prePlacedWithoutDie = WithPreset(BaseConfig(1), "Preset_1");
    prePlacedWithoutDie.hiddenDiceName.clear();
    for (const auto* config : {&fourGoals, &threeDice, &missingLayout, &prePlacedWithoutDie}) {
        // Built outside EXPECT_THROW, so the constructor has to accept the configuration and the
        // error has to come from Prepare.
        ZEVRules rules(*config, nullptr, Assets());
        EXPECT_THROW(rules.Prepare(), ZEV::Rules::AssetError);
    }
}

TEST(RulebookSetup, PrePlacedCellsAreDrawnConfirmedAndForcedInOrientation) {
    const ZEVRulesConfig config = WithPreset(BaseConfig(3), "Preset_1");
    // With no entries the loop below would pass without testing anything.
    ASSERT_FALSE(config.prePlacedDict.empty());
    auto rules = MakeRules(config);
    for (const auto& [index, placed] : config.prePlacedDict.entries) {
        const auto& cell = *rules->matchState.board.GetCell(index);
        EXPECT_NE(cell.Type(), FaceType::Empty) << index.ToCompactString();
        EXPECT_TRUE(cell.IsConfirmed());
        EXPECT_EQ(cell.CurrentOrientation(), placed.rotation);
    }
    // Pre-placed tiles use up none of the four route dice.
    EXPECT_EQ(rules->matchState.dices.baseDiceAvailable, (std::array<bool, 4>{true, true, true, true}));
}

TEST(RulebookSetup, CopyRulebookIsIndependentAndBare) {
    auto rules = MakeRules(BaseConfig(11));
    auto copy = rules->CopyRulebook();
    EXPECT_EQ(Fingerprint(copy->matchState), Fingerprint(rules->matchState));
    EXPECT_EQ(copy->Logger(), nullptr);
    EXPECT_EQ(copy->Simulator(), nullptr);
    EXPECT_FALSE(copy->IsSimulation());
    // Playing on the copy moves its turn index to 1 while the source stays at 0. It also shows
    // that a rulebook without a simulator can finish a turn.
    PlayTurnGreedy(*copy);
    EXPECT_EQ(copy->matchState.turnIndex, 1);
    EXPECT_EQ(rules->matchState.turnIndex, 0);
}

TEST(RulebookSetup, SimulationUsesTheInjectedLogger) {
    auto logger = std::make_shared<ZEV::Rules::EngineConsoleLogger>([](const std::string&) {});
    ZEVRules rules(BaseConfig(2), nullptr, Assets());
    // Handed over before Prepare; afterwards the simulator's rulebook holds it and the live one
    // has no logger.
    rules.SetSimulatorLogger(logger);
    rules.Prepare();
    EXPECT_EQ(rules.Logger(), nullptr);
    EXPECT_EQ(rules.Simulator()->SimulatorRulebook().Logger(), logger.get());
}

}  // namespace
}  // namespace EngineTest
