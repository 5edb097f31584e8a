/*
 * Checks which causes the manager offers in a given state and how the validator, the simulator and
 * the usability queries treat causes sent to them. The list cases write flags and counters into a
 * fresh match, rebuild the possible causes and compare them in order. The other tests start from a
 * fixed seed and use fingerprints, or the consequences returned, to show what changed and what did
 * not. Simulator tests first copy the live state in with ForceState, then read the outcome from
 * the simulator's side.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"

namespace EngineTest {
namespace {

using C = CauseId;

// One row of the table: a state, described as changes to a fresh match, and the list it must give.
struct ListCase {
    // Becomes the last part of the test name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    Expansion expansion;
    // Runs after the defaults of the test body, so a row writes only what differs from them.
    std::function<void(ZEVMatchState&)> arrange;
    // Handed to SetPossibleCauses. With true the ordinary causes give way to the choice between
    // accepting the malus and discarding a special, as the last row shows.
    bool preTurnChoice;
    // Compared element by element, so the order counts as much as the content.
    std::vector<CauseId> expected;
};

class PossibleCauseList : public ::testing::TestWithParam<ListCase> {};

TEST_P(PossibleCauseList, FollowsTheBindingOrder) {
    const auto& c = GetParam();
    auto rules = MakeRules(BaseConfig(5, c.expansion));
    auto& dices = rules->matchState.dices;
    // Set by hand so the result does not depend on whether the faces rolled with this seed fit the
    // board.
    dices.baseDiceUsable = {true, true, true, true};
    // Set for classic rows too, where PlaceExpansionTile still must not appear: the expansion
    // decides, not these flags alone.
    dices.expansionDiceAvailable = {true, true};
    // Has to come before SetPossibleCauses, which derives the list from the state as it stands at
    // the call.
    c.arrange(rules->matchState);
    rules->CauseManager().SetPossibleCauses(c.preTurnChoice);
    EXPECT_EQ(Possible(*rules), c.expected);
}

// Marks the dice as drawn without putting tiles on the board; the rows work with the flags alone.
void PlaceAll(ZEVMatchState& s) {
    s.dices.baseDiceAvailable = {false, false, false, false};
}

INSTANTIATE_TEST_SUITE_P(
    States, PossibleCauseList,
    ::testing::Values(
        ListCase{"StartOfTurn",
                 Expansion::Classic,
                 [](ZEVMatchState&) {},
                 false,
                 {C::PlaceTile, C::PlaceSpecialTile}},
        ListCase{"StartOfDesertTurn",
                 Expansion::Desert,
                 [](ZEVMatchState&) {},
                 false,
                 {C::PlaceTile, C::PlaceSpecialTile, C::PlaceExpansionTile}},
        ListCase{"AllRouteDicePlaced",
                 Expansion::Classic,
                 PlaceAll,
                 false,
                 {C::PassTurn, C::PlaceSpecialTile, C::RotateTile, C::RemoveTile, C::ResetTurn}},
        ListCase{"SpecialDrawnThisTurn",
                 Expansion::Classic,
                 [](ZEVMatchState& s) {
                     // Both fields are needed: the flag turns PlaceSpecialTile into
                     // RemoveSpecialTile, while the counter is the total for the match. The next
                     // row sets only the counter, to 3, and gets neither cause.
                     s.dices.specialDiceUsedCurrentTurn = true;
                     s.dices.usedSpecialDiceCounter = 1;
                 },
                 false,
                 {C::PlaceTile, C::RemoveSpecialTile, C::RotateTile, C::ResetTurn}},
        ListCase{"ThreeSpecialsInEarlierTurns",
                 Expansion::Classic,
                 [](ZEVMatchState& s) { s.dices.usedSpecialDiceCounter = 3; },
                 false,
                 {C::PlaceTile}},
        ListCase{"UniversityBonusTakenEarlier",
                 Expansion::Classic,
                 [](ZEVMatchState& s) {
                     // One special is below the three of the row above, so another may still be
                     // drawn. usedUniversity without activeUniversity offers no RemoveUniversity,
                     // unlike UniversityBonusDrawn, which sets both.
                     s.dices.usedSpecialDiceCounter = 1;
                     s.usedUniversity = true;
                 },
                 false,
                 {C::PlaceTile, C::PlaceSpecialTile, C::RemoveSpecialTile, C::RotateTile}},
        ListCase{"RemainingDieFitsNowhere",
                 Expansion::Classic,
                 [](ZEVMatchState& s) {
                     // Die 3 is available but not usable, dice 0 to 2 are usable but already
                     // drawn. No die is both, so the list equals that of AllRouteDicePlaced.
                     s.dices.baseDiceAvailable = {false, false, false, true};
                     s.dices.baseDiceUsable = {true, true, true, false};
                 },
                 false,
                 {C::PassTurn, C::PlaceSpecialTile, C::RotateTile, C::RemoveTile, C::ResetTurn}},
        ListCase{"FactoryCopyEarned",
                 Expansion::Classic,
                 [](ZEVMatchState& s) {
                     // One die is drawn and one copy is earned but not used, so
                     // PlaceFactoryDuplicated joins the list while PlaceTile stays for the other
                     // three.
                     s.dices.baseDiceAvailable = {false, true, true, true};
                     s.activeFactoryCounter = 1;
                 },
                 false,
                 {C::PlaceTile, C::PlaceSpecialTile, C::RotateTile, C::RemoveTile, C::PlaceFactoryDuplicated,
                  C::ResetTurn}},
        ListCase{"FactoryCopyDrawnAndUniversityActive",
                 Expansion::Classic,
                 [](ZEVMatchState& s) {
                     PlaceAll(s);
                     s.dices.usedSpecialDiceCounter = 3;
                     // Earned and used are both 1, so no further copy is offered, only the removal
                     // of the one drawn. The active, unused university adds PlaceUniversity.
                     s.activeFactoryCounter = 1;
                     s.usedFactory = 1;
                     s.activeUniversity = true;
                 },
                 false,
                 {C::PassTurn, C::RotateTile, C::RemoveTile, C::RemoveFactoryDuplicated, C::PlaceUniversity,
                  C::ResetTurn}},
        ListCase{
            "UniversityBonusDrawn",
            Expansion::Classic,
            [](ZEVMatchState& s) {
                s.activeUniversity = true;
                s.usedUniversity = true;
            },
            false,
            {C::PlaceTile, C::PlaceSpecialTile, C::RemoveSpecialTile, C::RotateTile, C::RemoveUniversity}},
        ListCase{"ExpansionDieDrawn",
                 Expansion::Desert,
                 [](ZEVMatchState& s) {
                     // One expansion die drawn and one left, so placing and removing are offered
                     // side by side.
                     s.dices.expansionDiceAvailable = {false, true};
                 },
                 false,
                 {C::PlaceTile, C::PlaceSpecialTile, C::PlaceExpansionTile, C::RemoveExpansionTile,
                  C::RotateTile, C::ResetTurn}},
        ListCase{"PreTurnChoice",
                 Expansion::Desert,
                 PlaceAll,
                 true,
                 {C::AcceptExpansionMalus, C::DiscardSpecial}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PossibleCauses, TextListsNamesWithSeparators) {
    auto rules = MakeRules(BaseConfig(5));
    // Each name is followed by the separator, the last one too.
    EXPECT_EQ(rules->CauseManager().PossibleCausesAsString(), "PlaceTile / PlaceSpecialTile / ");
    // Saving must come first, since the game-over call replaces the list that is restored below.
    rules->CauseManager().SaveCurrentPossibleCauses();
    rules->CauseManager().SetGameOverPossibleCauses();
    EXPECT_EQ(rules->CauseManager().PossibleCausesAsString(), "");
    rules->CauseManager().RestorePreviousPossibleCauses();
    EXPECT_EQ(Possible(*rules), (std::vector<CauseId>{C::PlaceTile, C::PlaceSpecialTile}));
}

TEST(Validator, RefusesACauseThatIsNotPossibleAndTouchesNothing) {
    auto rules = MakeRules(BaseConfig(5));
    // Taken before the four refusals and compared after them, so a trace left by any of them fails
    // the test.
    const std::string before = Fingerprint(rules->matchState);
    for (auto id : {C::PassTurn, C::DoPreTurnExpansion, C::RemoveTile, C::DiscardSpecial}) {
        ConsequenceList out = Apply(*rules, *Cause(id, {0}));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->consequenceId, ConsequenceId::InvalidCauseReceived);
        EXPECT_EQ(out[0]->invalidType, InvalidType::NonPossibleCause);
        EXPECT_EQ(out[0]->parameters, std::vector<int32_t>{0});
        EXPECT_EQ(out[0]->playerId, 0);
        // A refusal carries a snapshot as well, because Apply asks for export.
        EXPECT_NE(out[0]->linkedSnapshot, nullptr);
    }
    EXPECT_EQ(Fingerprint(rules->matchState), before);
}

TEST(Validator, WithoutExportEveryConsequenceStaysWithoutSnapshot) {
    auto rules = MakeRules(BaseConfig(5));
    // The same refused cause as above, with only the export argument changed.
    ConsequenceList out = rules->CauseManager().CauseValidator(*Cause(C::PassTurn, {0}), false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->linkedSnapshot, nullptr);
}

TEST(Validator, DryRunFormIsHonouredOnlyInTheSimulator) {
    auto rules = MakeRules(BaseConfig(5));
    // Ordinary placements are now refused, so an accepted one can only be due to the [die, -2]
    // form.
    rules->CauseManager().SetGameOverPossibleCauses();
    const auto dryRun = CellCause(C::PlaceTile, {0, -2}, CellIndex(2, 1));
    // Puts a fitting face on die 0. It must precede ForceState, which takes over the live state
    // including this face.
    ShowFace(rules->matchState.dices.diceList[0], "HighwayStraight");

    EXPECT_EQ(Reason(Apply(*rules, *dryRun)), InvalidType::NonPossibleCause);

    ZEVSimulator& simulator = *rules->Simulator();
    simulator.ForceState(rules->matchState);
    ConsequenceList out;
    simulator.SimulateCause(*dryRun, out);
    EXPECT_EQ(Ids(out), std::vector<ConsequenceId>{ConsequenceId::TilePlaced});
    EXPECT_EQ(out[0]->linkedSnapshot, nullptr);

    // [die, -1] and three parameters are ordinary placements, refused at game over.
    for (auto parameters : {std::vector<int32_t>{0, -1}, std::vector<int32_t>{0, -2, 0}}) {
        // Starts again from the live state, so the tile placed by the first simulation is not
        // there.
        simulator.ForceState(rules->matchState);
        // The simulator appends to the list it is given, and Reason reads the first entry, which
        // would otherwise be the earlier TilePlaced.
        out.clear();
        simulator.SimulateCause(*CellCause(C::PlaceTile, parameters, CellIndex(2, 1)), out);
        EXPECT_EQ(Reason(out), InvalidType::NonPossibleCause);
    }
}

TEST(Simulator, BatchMovesAFaceWithoutTouchingTheLiveMatch) {
    auto rules = MakeRules(BaseConfig(5));
    ShowFace(rules->matchState.dices.diceList[1], "HighwayStraight");
    ASSERT_FALSE(Refused(Apply(*rules, *CellCause(C::PlaceTile, {1}, CellIndex(2, 1)))));
    // Taken after the live placement, so die 1 at (2, 1) is part of what must stay.
    const std::string live = Fingerprint(rules->matchState);

    ZEVSimulator& simulator = *rules->Simulator();
    simulator.ForceState(rules->matchState);
    // Begins with an entry of its own to show that the batch appends and does not overwrite.
    ConsequenceList out{std::make_shared<GeneralConsequence>(0, ConsequenceId::GameStarted,
                                                             std::vector<int32_t>{}, InvalidType::None)};
    // The causes run in order on one state: die 1 leaves (2, 1) first, which frees it for (6, 1).
    // The result is a reference, so read it before simulating anything else.
    const ZEVMatchState& after = simulator.SimulateCauseBatch(
        {Cause(C::RemoveTile, {1, -1}), CellCause(C::PlaceTile, {1}, CellIndex(6, 1))}, out);
    EXPECT_EQ(Ids(out), (std::vector<ConsequenceId>{ConsequenceId::GameStarted, ConsequenceId::TileRemoved,
                                                    ConsequenceId::TilePlaced}));
    EXPECT_EQ(out[1]->parameters, (std::vector<int32_t>{1, -1}));
    EXPECT_TRUE(after.board.IsCellEmpty(CellIndex(2, 1)));
    EXPECT_EQ(after.board.GetCell(CellIndex(6, 1))->BaseIndex(), 1);
    EXPECT_EQ(Fingerprint(rules->matchState), live);
}

TEST(Usability, PlacedDieNeverBlocksAndFullBoardBlocksAll) {
    auto rules = MakeRules(BaseConfig(5));
    auto& manager = rules->CauseManager();
    // Die 2 counts as drawn, and a drawn die answers true: it has no placement left that could
    // fail.
    rules->matchState.dices.baseDiceAvailable[2] = false;
    EXPECT_TRUE(manager.IsBaseDiceUsable(2));
    EXPECT_TRUE(manager.IsBaseDiceUsable(0));

    // Fills all 49 inner cells directly, past the validator, so whether the face would fit there
    // plays no part.
    ZEV::Rules::DiceFace special = rules->matchState.dices.specialFaceList[0];
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y)
            rules->matchState.board.GetCell(CellIndex(x, y))->PopulateWithDiceFace(special);
    // Die 2 is left out because it is marked as drawn. Both ways of asking must agree for the
    // others.
    for (int32_t die : {0, 1, 3}) {
        EXPECT_FALSE(manager.IsBaseDiceUsable(die));
        EXPECT_FALSE(manager.IsBaseDiceUsableBySimulation(die));
    }
    // Indexes just outside 0 to 3 answer false on either side.
    EXPECT_FALSE(manager.IsBaseDiceUsable(4));
    EXPECT_FALSE(manager.IsBaseDiceUsable(-1));
}

}  // namespace
}  // namespace EngineTest
