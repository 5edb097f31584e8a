/*
 * Sends tile causes to the rulebook one at a time and compares the consequences, the refusal
 * reasons and the resulting state. Tests arrange faces, counters and cell contents by writing to
 * the state, then act through Do or call a handler directly. Most build along x = 2, because a
 * first tile on (2, 1) links at the board edge and later ones extend it. Refusals go through
 * ExpectRefusal, which also compares the state before and after. The expected reasons depend on
 * the order in which conditions are tested, so reordering those tests in the engine can change
 * results here.
 */
#include <functional>

#include <gtest/gtest.h>

#include "rules/assets/AssetError.h"

#include "engine/tests/rules/EngineTestSupport.h"
#include "engine/tests/rules/HandlerFixture.h"

namespace EngineTest {
namespace {

using C = CauseId;
using K = ConsequenceId;
using ZEV::Rules::CellSpecialContent;

// A classic board whose four route dice all show a straight road.
class TileHandlers : public HandlerFixture {
protected:
    void SetUp() override { Start(Expansion::Classic); }

    // Replaces the rulebook, so references into the previous matchState must not be used
    // afterwards. StraightRoads runs after set-up and overrides the route faces that were rolled.
    void Start(Expansion expansion) {
        rules = MakeRules(BaseConfig(5, expansion));
        StraightRoads();
    }

    // Gives write access to the live cell. Tests use it to confirm a tile without passing the
    // turn.
    ZEV::Rules::Cell& CellAt(CellIndex at) { return *rules->matchState.board.GetCell(at); }

    // One refusal, as data, that left the match exactly as it was.
    void ExpectRefusal(const std::function<ConsequenceList()>& cause, InvalidType why,
                       std::vector<CellIndex> cells = {}) {
        // The cause comes in as a callable so that this fingerprint can be taken before it runs.
        // Leaving cells at its default is a demand as well: the refusal must then name no cell.
        const std::string before = Fingerprint(rules->matchState);
        ConsequenceList out = cause();
        // Guards the reads of out[0] below. On failure it leaves this helper, not the test that
        // called it.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->consequenceId, K::InvalidCauseReceived);
        EXPECT_EQ(out[0]->invalidType, why);
        EXPECT_EQ(out[0]->playerId, 0);
        EXPECT_EQ(Cells(out[0]), cells);
        EXPECT_EQ(Fingerprint(rules->matchState), before);
    }
};

TEST_F(TileHandlers, PlacementTakesTheDieAndLinksTheFace) {
    ConsequenceList out = Do(C::PlaceTile, {1}, CellIndex(2, 1));
    ASSERT_EQ(Ids(out), std::vector<K>{K::TilePlaced});
    EXPECT_EQ(out[0]->parameters, std::vector<int32_t>{1});
    EXPECT_EQ(Cells(out[0]), std::vector<CellIndex>{CellIndex(2, 1)});
    ASSERT_NE(out[0]->linkedSnapshot, nullptr);
    // The snapshot must show the board with the tile already on it.
    EXPECT_EQ(out[0]->linkedSnapshot->board.GetCell(CellIndex(2, 1))->BaseIndex(), 1);
    EXPECT_FALSE(rules->matchState.dices.baseDiceAvailable[1]);
    // No other tile has been placed, so the link can only be with an exit at the edge.
    EXPECT_EQ(CellAt(CellIndex(2, 1)).CellLinks()[1].LinkStatus(), ZEV::Rules::LinkStatus::Linked);
    // The comparison includes the order, with PlaceTile in front. Rotating, removing and resetting
    // appear once there is a tile of this turn to act on.
    EXPECT_EQ(Possible(*rules), (std::vector<CauseId>{C::PlaceTile, C::PlaceSpecialTile, C::RotateTile,
                                                      C::RemoveTile, C::ResetTurn}));
}

// Die 0 goes on (2, 1) first, so that later lines can meet a used die and an occupied cell. Here a
// wrong parameter or class is refused without naming a cell, while a bad place or a used die names
// the cell that was asked for.
TEST_F(TileHandlers, PlacementRefusalsAreDataAndChangeNothing) {
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    const std::vector<CellIndex> noCells;
    ExpectRefusal([&] { return Do(C::PlaceTile, {}, CellIndex(2, 2)); }, InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::PlaceTile, {4}, CellIndex(2, 2)); }, InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::PlaceTile, {-1}, CellIndex(2, 2)); }, InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::PlaceSpecialTile, {6}, CellIndex(2, 2)); },
                  InvalidType::WrongParameters);
    // A cause without a cell list has the wrong class; a cell cause with an empty list has the
    // right class but lacks its cell. The two get different reasons.
    ExpectRefusal([&] { return Do(C::PlaceTile, {1}); }, InvalidType::InvalidCauseClass);
    ExpectRefusal([&] { return Apply(*rules, *CellCause(C::PlaceTile, {1}, noCells)); },
                  InvalidType::MissingCellIndex);
    // Playable coordinates run from 1 to 7, so 0 and 8 are the first values outside on either
    // side.
    ExpectRefusal([&] { return Do(C::PlaceTile, {1}, CellIndex(0, 2)); }, InvalidType::UnavailablePlaceIndex,
                  {CellIndex(0, 2)});
    ExpectRefusal([&] { return Do(C::PlaceTile, {1}, CellIndex(8, 8)); }, InvalidType::UnavailablePlaceIndex,
                  {CellIndex(8, 8)});
    ExpectRefusal([&] { return Do(C::PlaceTile, {0}, CellIndex(2, 2)); }, InvalidType::UnavailableDice,
                  {CellIndex(2, 2)});
    ExpectRefusal([&] { return Do(C::PlaceTile, {1}, CellIndex(2, 1)); }, InvalidType::AlreadyOccupied,
                  {CellIndex(2, 1)});
    // (5, 5) is free but has no drawn neighbour and no exit beside it, so nothing can link there.
    ExpectRefusal([&] { return Do(C::PlaceTile, {1}, CellIndex(5, 5)); }, InvalidType::NotLinked,
                  {CellIndex(5, 5)});
    EXPECT_TRUE(rules->matchState.board.IsCellEmpty(CellIndex(5, 5)));
}

// A configuration may name more route dice than the match keeps flags for; the extra ones are out of
// range for every cause, so no flag of another die is written.
TEST_F(TileHandlers, RouteDieBeyondTheFourIsOutOfRange) {
    // Set-up refuses a fifth route die, and the handlers still guard the four availability flags.
    ZEVRulesConfig config = BaseConfig(5);
    // Repeating a name that is already in use leaves the number of dice as the one defect.
    config.baseDiceNames.push_back(config.baseDiceNames.front());
    EXPECT_THROW(MakeRules(config), ZEV::Rules::AssetError);

    ShowFace(rules->matchState.dices.diceList[0], "HighwayStraight");
    Refresh(*rules);
    ExpectRefusal([&] { return Do(C::PlaceTile, {4}, CellIndex(2, 1)); }, InvalidType::WrongParameters);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    // Raising the counter by hand makes the factory copy a possible cause. Without it the refusal
    // would be NonPossibleCause and would say nothing about die 4.
    rules->matchState.activeFactoryCounter = 1;
    Refresh(*rules);
    ExpectRefusal([&] { return Do(C::PlaceFactoryDuplicated, {4}, CellIndex(2, 2)); },
                  InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::RemoveTile, {4}); }, InvalidType::WrongParameters);
}

TEST_F(TileHandlers, SpecialLimitNeedsThreeUsedAndOneThisTurn) {
    auto& dices = rules->matchState.dices;
    // Three specials used but none placed this turn is the case in which the possible causes and
    // the handler disagree.
    dices.usedSpecialDiceCounter = 3;
    Refresh(*rules);
    // The possible causes keep it out; the handler's own test lets it through.
    ExpectRefusal([&] { return Do(C::PlaceSpecialTile, {0}, CellIndex(2, 1)); },
                  InvalidType::NonPossibleCause);
    ConsequenceList handled;
    EXPECT_TRUE(rules->CauseManager().ManageSpecialTilePlaced(
        *CellCause(C::PlaceSpecialTile, {0}, CellIndex(2, 1)), handled, true, false));
    EXPECT_EQ(dices.usedSpecialDiceCounter, 4);
    handled.clear();
    // A special has now been placed this turn as well, so the handler's own limit applies. (4, 1)
    // has not been used before, which rules out occupancy as the reason.
    EXPECT_FALSE(rules->CauseManager().ManageSpecialTilePlaced(
        *CellCause(C::PlaceSpecialTile, {1}, CellIndex(4, 1)), handled, true, false));
    EXPECT_EQ(Reason(handled), InvalidType::SpecialDiceLimitExceeded);
}

TEST_F(TileHandlers, RemovalGivesTheDieBackAndKeepsTheMoveMarker) {
    Accept(Do(C::PlaceTile, {1}, CellIndex(2, 1)));
    // The second parameter goes in as 7 and comes out as -1: its presence is reported, not its
    // value.
    ConsequenceList out = Do(C::RemoveTile, {1, 7});
    ASSERT_EQ(Ids(out), std::vector<K>{K::TileRemoved});
    EXPECT_EQ(out[0]->parameters, (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(Cells(out[0]), std::vector<CellIndex>{CellIndex(2, 1)});
    EXPECT_TRUE(rules->matchState.dices.baseDiceAvailable[1]);
    EXPECT_TRUE(rules->matchState.board.IsCellEmpty(CellIndex(2, 1)));
}

TEST_F(TileHandlers, RemovalThatDisconnectsIsRefused) {
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    Accept(Do(C::PlaceTile, {1}, CellIndex(2, 2)));
    // (2, 2) reaches the edge through (2, 1), so taking die 0 away would cut it off. The refusal
    // names the tile asked for and then the one left unlinked; removing them in reverse order
    // works.
    ExpectRefusal([&] { return Do(C::RemoveTile, {0}); }, InvalidType::NotRemovable,
                  {CellIndex(2, 1), CellIndex(2, 2)});
    Accept(Do(C::RemoveTile, {1}));
    Accept(Do(C::RemoveTile, {0}));
}

TEST_F(TileHandlers, RemovalThatNamesNothingOfThisTurnIsRefused) {
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    ExpectRefusal([&] { return Do(C::RemoveTile, {}); }, InvalidType::WrongParameters);
    // Die 2 is a valid index that has placed nothing, and it gets the same reason as an index out
    // of range.
    ExpectRefusal([&] { return Do(C::RemoveTile, {2}); }, InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::RemoveTile, {-1}); }, InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::RemoveTile, {9}); }, InvalidType::WrongParameters);
    // With no special on the board the cause is not possible at all, and that is reported before
    // its parameter is judged.
    ExpectRefusal([&] { return Do(C::RemoveSpecialTile, {0}); }, InvalidType::NonPossibleCause);
    // Once confirmed, the tile no longer answers to die 0, as if that die had placed nothing.
    CellAt(CellIndex(2, 1)).SetConfirmed(true);
    ExpectRefusal([&] { return Do(C::RemoveTile, {0}); }, InvalidType::WrongParameters);
}

TEST_F(TileHandlers, FactoryCopyBlocksItsSourceUntilRemoved) {
    // The content has to be there before a tile covers the cell, since that placement is what
    // raises activeFactoryCounter.
    SetContent(CellIndex(2, 2), CellSpecialContent::Factory);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    Accept(Do(C::PlaceTile, {1}, CellIndex(2, 2)));
    EXPECT_EQ(rules->matchState.activeFactoryCounter, 1);
    // Die 0 is already used on (2, 1), and its face can still be copied: the copy depends on the
    // active factory, not on a free die.
    ConsequenceList copy = Do(C::PlaceFactoryDuplicated, {0}, CellIndex(2, 3));
    ASSERT_EQ(Ids(copy), std::vector<K>{K::FactoryPlaced});
    EXPECT_EQ(CellAt(CellIndex(2, 3)).PlacementType(), 0);
    EXPECT_FALSE(rules->matchState.dices.baseDiceAvailable[0]);

    // A second attempt would reveal anything the first had left behind. The copy on (2, 3) also
    // hangs on (2, 2), yet the reason is BlockedSpecial and not NotRemovable, so the factory rule
    // comes before the link test.
    for (int attempt = 0; attempt < 2; ++attempt)
        ExpectRefusal([&] { return Do(C::RemoveTile, {1}); }, InvalidType::BlockedSpecial,
                      {CellIndex(2, 2), CellIndex(2, 3)});
    // Only the copy goes this way, and only while unconfirmed.
    ExpectRefusal([&] { return Do(C::RemoveFactoryDuplicated, {0}, CellIndex(2, 1)); },
                  InvalidType::WrongParameters, {CellIndex(2, 1)});
    ExpectRefusal([&] { return Do(C::RemoveFactoryDuplicated, {0}, CellIndex(6, 6)); },
                  InvalidType::WrongParameters, {CellIndex(6, 6)});
    ExpectRefusal([&] { return Do(C::RemoveFactoryDuplicated, {0}); }, InvalidType::InvalidCauseClass);

    ConsequenceList removed = Do(C::RemoveFactoryDuplicated, {0, -1}, CellIndex(2, 3));
    ASSERT_EQ(Ids(removed), std::vector<K>{K::FactoryRemoved});
    EXPECT_EQ(removed[0]->parameters, (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(rules->matchState.usedFactory, 0);
    // With the copy gone the factory tile can be removed, and uncovering the cell takes the
    // counter back to 0.
    Accept(Do(C::RemoveTile, {1}));
    EXPECT_EQ(rules->matchState.activeFactoryCounter, 0);
}

TEST_F(TileHandlers, ConfirmedFactoryCopyIsRefused) {
    SetContent(CellIndex(2, 2), CellSpecialContent::Factory);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    Accept(Do(C::PlaceTile, {1}, CellIndex(2, 2)));
    Accept(Do(C::PlaceFactoryDuplicated, {0}, CellIndex(2, 3)));
    // A confirmed copy is found by its cell and gets a reason of its own, unlike a confirmed route
    // tile, whose removal by die ends in WrongParameters.
    CellAt(CellIndex(2, 3)).SetConfirmed(true);
    ExpectRefusal([&] { return Do(C::RemoveFactoryDuplicated, {0}, CellIndex(2, 3)); },
                  InvalidType::AlreadyConfirmed, {CellIndex(2, 3)});
}

TEST_F(TileHandlers, UniversityActivatesOnTheThirdCellAndAnnouncesItUntilTaken) {
    for (int y : {2, 3, 4}) SetContent(CellIndex(2, y), CellSpecialContent::University);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    // Tiles on the first two university cells announce nothing; the count reaches 3 with die 3 on
    // (2, 4).
    EXPECT_EQ(Ids(Do(C::PlaceTile, {1}, CellIndex(2, 2))), std::vector<K>{K::TilePlaced});
    EXPECT_EQ(Ids(Do(C::PlaceTile, {2}, CellIndex(2, 3))), std::vector<K>{K::TilePlaced});
    EXPECT_EQ(Ids(Do(C::PlaceTile, {3}, CellIndex(2, 4))),
              (std::vector<K>{K::TilePlaced, K::UniversityActivated}));
    EXPECT_EQ(rules->matchState.board.UniversityCounter(), 3);
    // (2, 5) is no university cell, but the bonus is still open, so the placement repeats the
    // announcement.
    EXPECT_EQ(Ids(Do(C::PlaceSpecialTile, {0}, CellIndex(2, 5))),
              (std::vector<K>{K::SpecialTilePlaced, K::UniversityActivated}));

    ConsequenceList bonus = Do(C::PlaceUniversity, {2}, CellIndex(2, 6));
    ASSERT_EQ(Ids(bonus), std::vector<K>{K::UniversityPlaced});
    EXPECT_EQ(CellAt(CellIndex(2, 6)).PlacementType(), 1);
    EXPECT_EQ(rules->matchState.usedUniversityIndex, 2);
    // The 1 comes from the special on (2, 5); the bonus adds nothing to the count.
    EXPECT_EQ(rules->matchState.dices.usedSpecialDiceCounter, 1);

    // A university cell cannot go while the bonus it paid for is on the board.
    ExpectRefusal([&] { return Do(C::RemoveTile, {3}); }, InvalidType::BlockedSpecial,
                  {CellIndex(2, 4), CellIndex(2, 6)});
    ASSERT_EQ(Ids(Do(C::RemoveUniversity, {2})), std::vector<K>{K::UniversityRemoved});
    EXPECT_FALSE(rules->matchState.usedUniversity);
    EXPECT_TRUE(rules->matchState.dices.specialDiceAvailable[2]);
    // The refused removal left the tile of die 3 on (2, 4), so neither the die nor the cell is
    // free.
    EXPECT_EQ(Ids(Do(C::PlaceTile, {3}, CellIndex(2, 4))), std::vector<K>{K::InvalidCauseReceived});
}

TEST_F(TileHandlers, BonusTakenBackAsASpecialKeepsTheSpecialCount) {
    for (int y : {2, 3, 4}) SetContent(CellIndex(2, y), CellSpecialContent::University);
    // Dice 0 to 3 go to (2, 1) to (2, 4), so dice 1 to 3 cover the three university cells.
    for (int die = 0; die < 4; ++die) Accept(Do(C::PlaceTile, {die}, CellIndex(2, 1 + die)));
    Accept(Do(C::PlaceUniversity, {0}, CellIndex(2, 5)));
    ASSERT_EQ(Ids(Do(C::RemoveSpecialTile, {0})), std::vector<K>{K::SpecialTileRemoved});
    // The bonus did not raise this counter, so taking it back as an ordinary special must not
    // lower it from 0 to -1.
    EXPECT_EQ(rules->matchState.dices.usedSpecialDiceCounter, 0);
    EXPECT_FALSE(rules->matchState.usedUniversity);
    // The three cells are still covered, so the bonus stays on offer.
    EXPECT_TRUE(rules->matchState.activeUniversity);
    EXPECT_EQ(rules->matchState.board.UniversityCounter(), 3);
}

TEST_F(TileHandlers, VillageStationsAreCountedAndUncounted) {
    SetContent(CellIndex(2, 2), CellSpecialContent::Village);
    ShowFace(rules->matchState.dices.diceList[3], "StationStraight");
    Refresh(*rules);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    Accept(Do(C::PlaceTile, {3}, CellIndex(2, 2)));
    // A reference, so the checks after the removal read the updated score.
    const auto& score = rules->matchState.player.playerScore;
    EXPECT_EQ(score.villagesCounter, 1);
    EXPECT_EQ(score.villagesScoreConsolidatedCells, std::vector<CellIndex>{CellIndex(2, 2)});
    // Removal has to undo both the counter and the cell list, or the village would keep counting a
    // station that is gone.
    Accept(Do(C::RemoveTile, {3}));
    EXPECT_EQ(score.villagesCounter, 0);
    EXPECT_TRUE(score.villagesScoreConsolidatedCells.empty());
}

TEST_F(TileHandlers, RotationTurnsToTheNextOrientationThatKeepsEverythingLinked) {
    // A straight road in this column has no second orientation that links, so the die is given a
    // T, which has.
    ShowFace(rules->matchState.dices.diceList[0], "HighwayT");
    Refresh(*rules);
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    const auto before = CellAt(CellIndex(2, 1)).CurrentOrientation();
    ConsequenceList out = Do(C::RotateTile, {0}, CellIndex(2, 1));
    ASSERT_EQ(Ids(out), std::vector<K>{K::TileRotated});
    EXPECT_NE(CellAt(CellIndex(2, 1)).CurrentOrientation(), before);
    EXPECT_EQ(CellAt(CellIndex(2, 1)).CellLinks()[1].LinkStatus(), ZEV::Rules::LinkStatus::Linked);
}

TEST_F(TileHandlers, RotationRefusals) {
    Accept(Do(C::PlaceSpecialTile, {0}, CellIndex(2, 1)));
    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 2)));
    // The cross has a single orientation; the straight road has no other orientation that links.
    ExpectRefusal([&] { return Do(C::RotateTile, {0}, CellIndex(2, 1)); }, InvalidType::CantRotate,
                  {CellIndex(2, 1)});
    ExpectRefusal([&] { return Do(C::RotateTile, {0}, CellIndex(2, 2)); }, InvalidType::CantRotate,
                  {CellIndex(2, 2)});
    // An empty cell gets the same reason as a tile that has nowhere to turn.
    ExpectRefusal([&] { return Do(C::RotateTile, {0}, CellIndex(5, 5)); }, InvalidType::CantRotate,
                  {CellIndex(5, 5)});
    ExpectRefusal([&] { return Do(C::RotateTile, {0}, CellIndex(0, 0)); },
                  InvalidType::UnavailablePlaceIndex);
    ExpectRefusal([&] { return Do(C::RotateTile, {0}); }, InvalidType::InvalidCauseClass);
    // The same tile was refused with CantRotate above, so confirmation is tested before the
    // orientations are tried.
    CellAt(CellIndex(2, 2)).SetConfirmed(true);
    ExpectRefusal([&] { return Do(C::RotateTile, {0}, CellIndex(2, 2)); }, InvalidType::AlreadyConfirmed,
                  {CellIndex(2, 2)});
}

TEST_F(TileHandlers, TutorialForcesTheOrientationOfLivePlacementsOnly) {
    // Set before the set-up, so the simulator's copy has it too.
    rules = std::make_unique<ZEVRules>(BaseConfig(5), nullptr, Assets());
    rules->SetTutorialRotationSource([] { return ZEV::Rules::TutorialRotation{true, ::Rotations::Ninety}; });
    rules->Prepare();
    // This rulebook did not go through Start, so the rolled face of die 0 has to be replaced by
    // hand.
    ShowFace(rules->matchState.dices.diceList[0], "HighwayStraight");
    Refresh(*rules);

    ZEVSimulator& simulator = *rules->Simulator();
    // Shows that the simulator has the source too; otherwise the base orientation below could
    // simply mean that nothing asked for another.
    ASSERT_TRUE(simulator.SimulatorRulebook().TutorialRotationCallback());
    // Brings the face set above into the simulator's state before the dry run.
    simulator.ForceState(rules->matchState);
    ConsequenceList dry;
    const ZEVMatchState& simulated =
        simulator.SimulateCause(*CellCause(C::PlaceTile, {0, -2}, CellIndex(2, 1)), dry);
    EXPECT_EQ(simulated.board.GetCell(CellIndex(2, 1))->CurrentOrientation(), ::Rotations::Base);

    Accept(Do(C::PlaceTile, {0}, CellIndex(2, 1)));
    EXPECT_EQ(CellAt(CellIndex(2, 1)).CurrentOrientation(), ::Rotations::Ninety);
}

TEST_F(TileHandlers, DesertDiceAndTheAridFace) {
    // Start comes before the reference below, because it replaces the rulebook that dices points
    // into.
    Start(Expansion::Desert);
    auto& dices = rules->matchState.dices;
    ShowFace(dices.expansionDiceList[0], "Cactus1");
    ShowFace(dices.expansionDiceList[1], "AridB");
    // Both flags are raised by hand, so die 1 is refused for its arid face and not for its flag.
    dices.expansionDiceAvailable = {true, true};
    Refresh(*rules);
    ExpectRefusal([&] { return Do(C::PlaceExpansionTile, {1}, CellIndex(4, 4)); },
                  InvalidType::UnavailableDice);
    // There are two expansion dice, so 2 is the first index out of range.
    ExpectRefusal([&] { return Do(C::PlaceExpansionTile, {2}, CellIndex(4, 4)); },
                  InvalidType::WrongParameters);
    ExpectRefusal([&] { return Do(C::PlaceExpansionTile, {0}, CellIndex(9, 4)); },
                  InvalidType::UnavailablePlaceIndex);

    // Nothing is drawn around (4, 4), so this face needs no link, unlike the route tile refused as
    // NotLinked on (5, 5).
    ConsequenceList out = Do(C::PlaceExpansionTile, {0}, CellIndex(4, 4));
    ASSERT_EQ(Ids(out), std::vector<K>{K::ExpansionTilePlaced});
    EXPECT_EQ(CellAt(CellIndex(4, 4)).ExpansionIndex(), 0);
    EXPECT_FALSE(dices.expansionDiceAvailable[0]);
    // Aims at another free cell, so the used die is the reason and not the tile just placed.
    ExpectRefusal([&] { return Do(C::PlaceExpansionTile, {0}, CellIndex(4, 5)); },
                  InvalidType::UnavailableDice);
    ConsequenceList back = Do(C::RemoveExpansionTile, {0});
    ASSERT_EQ(Ids(back), std::vector<K>{K::ExpansionTileRemoved});
    EXPECT_TRUE(dices.expansionDiceAvailable[0]);
}

}  // namespace
}  // namespace EngineTest
