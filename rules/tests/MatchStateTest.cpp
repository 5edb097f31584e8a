/*
 * Tests a whole ZEVMatchState: how it is put together, what Copy separates from the live state,
 * and what CopyTo carries into a state that already exists. The fixture builds a small match from
 * in-memory assets, and the last test runs the same set-up functions on the data set on disk. Copy
 * gives a read-only snapshot that later changes to the live state must not reach. CopyTo
 * overwrites board, dice, goals, causes, turn and generator, yet leaves the scores of the
 * destination as they were.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "rules/MatchSetup.h"
#include "rules/Readonly.h"
#include "rules/ZEVMatchState.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/MemoryAssetSource.h"
#include "rules/tests/ModelTestSupport.h"

using namespace ModelTest;
using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using ZEV::PublicAndInterfaces::Snapshot;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;

namespace {

// A match state assembled from the set-up steps, as the rulebook will.
class MatchState : public ::testing::Test {
protected:
    void SetUp() override {
        DiceSO die;
        die.name = "Route";
        for (int i = 0; i < 6; ++i) die.faces[i] = i % 2 ? kHighwayNS : kRailwayWE;
        // The assignments above copied the names of the shared assets as well, so the faces are
        // renamed only afterwards.
        for (int i = 0; i < 6; ++i) die.faces[i].name = "Route" + std::to_string(i);
        assets.Add("Dice/Route", die);
        // This is the only layout in the source and the configuration below names none, so the
        // default settings have to lead to it. Its one changed square puts an exit at (0,4),
        // beside the cell (1,4) that the tests draw on.
        assets.Add("BoardLayout/Classic", Layout({{0, 4, CellSpecialContent::HighExit}}));
        for (int i = 0; i < 6; ++i) assets.Add("DiceFaces/Base/S" + std::to_string(i), kHighwayWE);

        auto config = std::make_shared<ZEVRulesConfig>();
        config->randomSeed = 7;
        config->turnCount = 7;
        config->baseDiceNames.assign(4, "Route");
        config->specialDiceNames = {"S0", "S1", "S2", "S3", "S4", "S5"};
        config->availableGoals = {GoalType::CircularPath, GoalType::HighwaySixLength,
                                  GoalType::FullRowOrColumn};
        live = Build(config);
    }

    // The generator must be in place before InitDices, which draws from state.random and moves it
    // on. Setting it afterwards would put the count back to 0 and repeat the numbers already used
    // for the dice. Every state built from one pointer shares that configuration.
    ZEVMatchState Build(std::shared_ptr<const ZEVRulesConfig> config) {
        ZEVMatchState state(config);
        state.random = MatchRandom(config->randomSeed, 0);
        state.maxTurnIndex = config->turnCount;
        state.board = InitBoard(*LoadBoardLayout(*config, assets));
        state.player = InitPlayers();
        state.dices = InitDices(*config, assets, state.random);
        state.goals = InitGoals(*config);
        return state;
    }

    MemoryAssetSource assets;
    ZEVMatchState live;
};

}  // namespace

TEST(MatchStateDefaults, NewState) {
    const ZEVMatchState state;
    EXPECT_EQ(state.UsedUniversityIndex(), -1);
    EXPECT_TRUE(state.GetPossibleCauses().empty());
    EXPECT_TRUE(state.temporarySavedPossibleCauses.empty());
    EXPECT_EQ(state.GetPossibleCausesAsString(), "");
    EXPECT_EQ(state.TurnIndex(), 0);
}

TEST_F(MatchState, PossibleCausesAsText) {
    live.possibleCauses = {CauseId::PlaceTile, CauseId::PlaceSpecialTile};
    // Each cause is followed by a line break, the last one too, and an empty list gives an empty
    // string.
    EXPECT_EQ(live.GetPossibleCausesAsString(), "PlaceTile\nPlaceSpecialTile\n");
}

TEST_F(MatchState, SnapshotIsIndependentOfLiveState) {
    // The snapshot is taken first; the writes that follow then touch board, dice, goals, player,
    // causes and turn, so a part still shared with the live state would show up below.
    Snapshot snapshot = live.Copy();
    const int nextDraw = snapshot->MatchRandom().Iterations();

    Cell& cell = *live.board.GetCell({1, 4});
    cell.PopulateWithDiceFace(live.dices.diceList[0].CurrentFace());
    live.board.SetAllLinks(true);
    live.dices.baseDiceAvailable[0] = false;
    live.dices.diceList[1].SetState(DiceState::Six);
    live.goals.goals[0].consolidatedEarly = true;
    live.player.playerScore.exitScoreConsolidatedCells.push_back({1, 4});
    live.possibleCauses.push_back(CauseId::PassTurn);
    live.turnIndex = 3;

    const IReadonlyMatchState& view = *snapshot;
    EXPECT_TRUE(view.Board().IsCellEmpty({1, 4}));
    // The east end of the exit faces (1,4). That cell was filled in the live state only, so in the
    // snapshot the end has nothing to join.
    EXPECT_EQ(StatusAt(*view.Board().GetCell({0, 4}), LinkDirection::E), LinkStatus::Unlinked);
    EXPECT_TRUE(view.Dices().BaseDiceAvailable()[0]);
    EXPECT_FALSE(view.Goals().Goals()[0].ConsolidatedEarly());
    EXPECT_TRUE(view.Player().PlayerScoreRef().ExitScoreConsolidatedCells().empty());
    EXPECT_TRUE(view.GetPossibleCauses().empty());
    EXPECT_EQ(view.TurnIndex(), 0);
    EXPECT_EQ(view.MatchRandom().Iterations(), nextDraw);
    EXPECT_EQ(&view.MatchStateConfig(), &live.MatchStateConfig()) << "the configuration is shared";
}

TEST_F(MatchState, SnapshotGeneratorContinuesTheSequence) {
    live.random.Next(6);
    Snapshot snapshot = live.Copy();
    // Next changes the generator and the snapshot is read-only, so the draws are made on a copy of
    // its generator.
    MatchRandom fromSnapshot = snapshot->MatchRandom();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fromSnapshot.Next(6), live.random.Next(6));
    EXPECT_EQ(fromSnapshot.Iterations(), live.random.Iterations());
}

TEST_F(MatchState, CopyToKeepsDestinationScores) {
    ZEVMatchState simulator = Build(live.matchStateConfig);
    // Scores that differ from those of the live state, so that it is clear at the end whose values
    // survived.
    simulator.player.playerScore.exitScore = 16;
    simulator.player.previousPlayerScore.centerScore = 4;
    // Three causes against the single one in the live state: the result must be that one alone,
    // which shows that the list is replaced and not extended.
    simulator.possibleCauses = {CauseId::PlaceTile, CauseId::RotateTile, CauseId::PassTurn};

    Draw(live.board, {1, 4}, kHighwayWE).SetConfirmed(true);
    live.turnIndex = 2;
    live.player.playerScore.exitScore = 99;
    live.dices.diceList[2].SetState(DiceState::Three);
    live.dices.specialDiceAvailable[4] = false;
    live.goals.goals[1].consolidatedLate = true;
    live.possibleCauses = {CauseId::ResetTurn};
    live.temporarySavedPossibleCauses = {CauseId::PassTurn, CauseId::DiscardSpecial};
    live.usedUniversityIndex = 2;
    // Both states took four draws when they were built. This fifth one makes the counts differ, so
    // CopyTo has to carry the generator across for them to match again.
    live.random.Next(6);

    live.CopyTo(simulator);
    EXPECT_EQ(simulator.TurnIndex(), 2);
    EXPECT_EQ(simulator.Board().GetCell({1, 4})->CellLinks(), live.Board().GetCell({1, 4})->CellLinks());
    EXPECT_TRUE(simulator.Board().GetCell({1, 4})->IsConfirmed());
    EXPECT_EQ(simulator.Dices().BaseDices()[2].State(), DiceState::Three);
    EXPECT_FALSE(simulator.Dices().SpecialDiceAvailable()[4]);
    EXPECT_EQ(simulator.Goals(), live.Goals());
    EXPECT_EQ(simulator.GetPossibleCauses(), std::vector<CauseId>{CauseId::ResetTurn});
    EXPECT_EQ(simulator.temporarySavedPossibleCauses, live.temporarySavedPossibleCauses);
    EXPECT_EQ(simulator.UsedUniversityIndex(), 2);
    EXPECT_EQ(simulator.MatchRandom().Iterations(), live.MatchRandom().Iterations());
    EXPECT_EQ(simulator.Player().PlayerScoreRef().ExitScore(), 16);
    EXPECT_EQ(simulator.Player().PreviousPlayerScoreRef().CenterScore(), 4);
}

TEST_F(MatchState, SnapshotStaysSmall) {
    const Snapshot snapshot = live.Copy();
    const ZEVDices& dices = snapshot->Dices();
    // Adds the elements of the dice lists to the size of the state object itself. Memory that
    // those elements own elsewhere is not counted, so the figure is a lower bound set against a
    // limit of 16384 bytes.
    const size_t bytes = sizeof(ZEVMatchState) + dices.BaseDices().size() * sizeof(Dice) +
                         dices.SpecialDices().size() * sizeof(DiceFace) +
                         dices.ExpansionDices().size() * sizeof(Dice);
    std::printf("snapshot: %zu bytes (cell %zu, face %zu)\n", bytes, sizeof(Cell), sizeof(DiceFace));
    EXPECT_LT(bytes, 16u * 1024u);
}

TEST(MatchStateFromDataSet, ClassicDesertMatchSetsUp) {
    // The directory comes from a macro, and the test needs the real asset files to be there.
    FileAssetSource assets(JUNCTION_ASSETS_DIR);
    auto config = std::make_shared<ZEVRulesConfig>();
    config->randomSeed = 12345;
    for (auto name : ZEVConstants::BaseDiceSetup) config->baseDiceNames.emplace_back(name);
    for (auto name : ZEVConstants::SpecialDiceSetup) config->specialDiceNames.emplace_back(name);
    config->availableExpansion = Expansion::Desert;
    for (auto name : ZEVConstants::DesertExpansionDiceSetup) config->expansionDiceNames.emplace_back(name);

    ZEVMatchState state(config);
    state.random = MatchRandom(config->randomSeed, 0);
    state.board = InitBoard(*LoadBoardLayout(*config, assets));
    state.dices = InitDices(*config, assets, state.random);
    state.goals = InitGoals(*config);

    int exits = 0;
    // The comparison yields 0 or 1, so the sum counts the exits among the 81 squares.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) exits += state.Board().GetCell({x, y})->Type() == FaceType::Exit;
    EXPECT_EQ(exits, 12);
    EXPECT_EQ(state.Dices().BaseDices().size(), 4u);
    EXPECT_EQ(state.Dices().SpecialDices().size(), 6u);
    EXPECT_EQ(state.Dices().ExpansionDices().size(), 2u);
    // Four route dice and two expansion dice; the special dice take no draw.
    EXPECT_EQ(state.MatchRandom().Iterations(), 6);

    // Every route face drawn next to the middle west exit finds an orientation without a clash.
    for (const Dice& die : state.Dices().BaseDices())
        for (const DiceFace& face : die.DiceFaces()) {
            // Each face gets its own copy of the board, so a face drawn earlier cannot affect the
            // links tried for the next one.
            ZEVBoard board = state.Board().Copy();
            Cell& cell = *board.GetCell({1, 4});
            cell.PopulateWithDiceFace(face);
            EXPECT_TRUE(board.CheckIfAnyPossibleLink(cell)) << face.Name();
        }
}
