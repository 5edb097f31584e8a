#include <gtest/gtest.h>

#include "view/board/BoardCellPlan.h"
#include "view/board/BoardConsolidationPlan.h"
#include "view/board/BoardExitPlan.h"
#include "view/board/BoardScorePlan.h"
#include "view/tests/board/BoardScenarios.h"

namespace ViewTest {
namespace {

using BoardPlan::Look;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::LinkDirection;
using ZEV::Rules::LinkStatus;

const BoardPlan::CellPlan& At(const BoardPlan::RebuildPlan& plan, int x, int y) {
    return plan.cells[x - 1][y - 1];
}

// A classic board after one consolidated turn and one die placed in the next:
//   (1,2) rail west to the rail exit, its east end against the highway of (2,2): an error;
//   (2,1) and (2,2) a highway from the north exit; (4,1) a station under the north rail exit;
//   (6,1) a highway from the north exit, placed this turn.
Match ClassicMidTurn() {
    Match m(Expansion::Classic);
    m.Place(0, "RailwayStraight", {1, 2});
    m.Place(1, "HighwayStraight", {2, 1});
    m.Place(2, "HighwayStraight", {2, 2});
    m.Place(3, "StationStraight", {4, 1});
    m.Pass();
    m.Place(0, "HighwayStraight", {6, 1});
    return m;
}

TEST(BoardPlan, RebuildShowsEachCellsLook) {
    Match m = ClassicMidTurn();
    const auto state = m.Snapshot();
    const auto plan = BoardPlan::PlanRebuild(*state);

    const auto& rail = At(plan, 1, 2);
    EXPECT_EQ(rail.look, Look::Confirmed);
    EXPECT_EQ(rail.maskAlpha, 0);
    EXPECT_FALSE(rail.dashed);
    EXPECT_EQ(rail.art.name, "RailwayStraight_1");
    EXPECT_FALSE(rail.art.flipped);
    // Outline on the board's edge and towards open cells, none towards the consolidated highway east.
    EXPECT_EQ(rail.placedBorders, (std::array<bool, 5>{false, true, true, true, true}));
    ASSERT_TRUE(rail.errors);
    EXPECT_EQ(rail.errors->marks, (std::array<bool, 4>{false, false, true, false}));  // N, W, E, S
    EXPECT_TRUE(rail.errors->parent);

    const auto& top = At(plan, 2, 1);
    EXPECT_EQ(top.art.name, "HighwayStraight_0");
    EXPECT_EQ(top.placedBorders, (std::array<bool, 5>{true, true, true, false, false}));

    const auto& station = At(plan, 4, 1);
    EXPECT_EQ(station.art.name, "StationStraight_2");  // the rail turned north to its exit
    EXPECT_EQ(station.station.object, BoardPlan::StationObject::Station);
    EXPECT_TRUE(station.station.shown);

    const auto& pending = At(plan, 6, 1);
    EXPECT_EQ(pending.look, Look::Pending);
    EXPECT_EQ(pending.maskAlpha, 1);
    EXPECT_TRUE(pending.dashed);
    EXPECT_EQ(pending.box, BoardPlan::CellPlan::Box::Normal);
    EXPECT_FALSE(pending.whiteFace);
    EXPECT_EQ(pending.art.name, "HighwayStraight_0");

    const auto& empty = At(plan, 5, 5);
    EXPECT_EQ(empty.look, Look::Empty);
    EXPECT_TRUE(empty.dashed);
    EXPECT_FALSE(empty.icon);
    EXPECT_FALSE(empty.errors);  // an open cell's marks are left as they are

    EXPECT_EQ(plan.permanentErrors, -1);

    // The same die as a factory copy or a university placement stands in the box of its kind.
    struct Kind {
        int32_t placement;
        BoardPlan::CellPlan::Box box;
        bool white;
    };
    for (const Kind& k : {Kind{0, BoardPlan::CellPlan::Box::Factory, true},
                          Kind{1, BoardPlan::CellPlan::Box::University, false}}) {
        auto copy = std::make_shared<ZEVMatchState>(*state);
        copy->board.GetCell({6, 1})->SetPlacementType(k.placement);
        const auto kindPlan = BoardPlan::PlanRebuild(*copy);
        const auto& cell = At(kindPlan, 6, 1);
        EXPECT_EQ(cell.box, k.box) << k.placement;
        EXPECT_EQ(cell.whiteFace, k.white) << k.placement;
    }
}

TEST(BoardPlan, ExitMarksFollowTheCellBesideTheExit) {
    Match m = ClassicMidTurn();
    const auto state = m.Snapshot();
    const auto exits = BoardPlan::PlanExits(*state);
    struct Case {
        const char* what;
        CellIndex cell;
        bool highway;
        size_t side;
        bool connected, open;
    };
    const Case cases[] = {
        {"rail exit west of a linked rail", {1, 2}, false, 1, true, false},
        {"highway exit north of a linked highway", {2, 1}, true, 2, true, false},
        {"rail exit north of a station's rail", {4, 1}, false, 2, true, false},
        {"highway exit north of a die placed this turn", {6, 1}, true, 2, false, true},
        {"highway exit west of an empty cell", {1, 4}, true, 1, false, true},
        {"rail exit east of an empty cell", {7, 6}, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& marks = exits[c.cell.x - 1][c.cell.y - 1];
        const auto& kind = c.highway ? marks.road : marks.rail;
        EXPECT_TRUE(marks.container);
        EXPECT_EQ(kind.wireParent, !c.connected);
        EXPECT_EQ(kind.exitsParent, c.connected);
        EXPECT_TRUE(kind.wires[c.side]);
        EXPECT_TRUE(kind.exits[c.side]);
        EXPECT_EQ(kind.wireChild[c.side], c.open);
    }
    EXPECT_FALSE(exits[4][4].container);  // (5,5) touches no exit
}

TEST(BoardPlan, AnExitLinkedOnlyByAnOverpassSecondLineCountsAsConnected) {
    Match m(Expansion::Classic);
    m.Place(3, "OverpassRoadRail", {1, 2});  // the rail runs west to the rail exit, the highway north–south
    m.Pass();
    const auto state = m.Snapshot();
    const auto& cell = BoardPlan::InnerCell(*state, 1, 2);
    ASSERT_TRUE(cell.HasSecondaryCellLinks());
    EXPECT_NE(cell.CellLinks()[static_cast<size_t>(LinkDirection::W)].LinkStatus(), LinkStatus::Linked);
    const auto exits = BoardPlan::PlanExits(*state);
    const auto& marks = exits[0][1];
    EXPECT_TRUE(marks.rail.exitsParent);
    EXPECT_FALSE(marks.rail.wireParent);
}

TEST(BoardPlan, FlippedFacesNameTheTurnTheyMirror) {
    Match m(Expansion::Classic, "Challenge");
    m.Place(0, "RailwayT", {2, 1});  // from the north rail exit, with a rail west to (1,1)
    m.Place(3, "StationCurve", {1, 1});
    const auto placed = BoardPlan::PlanRebuild(*m.Snapshot());
    EXPECT_EQ(At(placed, 1, 1).art.name, "StationCurve_0");
    EXPECT_FALSE(At(placed, 1, 1).art.flipped);

    m.Rotate({1, 1});  // the next orientation that links: the mirror of the half turn
    ASSERT_EQ(m.State().board.GetCell({1, 1})->CurrentOrientation(), Rotations::OneHundredEightyFlipped);
    const auto turned = BoardPlan::PlanRebuild(*m.Snapshot());
    EXPECT_EQ(At(turned, 1, 1).look, Look::Pending);
    EXPECT_EQ(At(turned, 1, 1).art.name, "StationCurve_2");
    EXPECT_TRUE(At(turned, 1, 1).art.flipped);
    EXPECT_EQ(At(turned, 1, 1).icon, BoardPlan::Content::Village);  // still open: its village icon shows

    m.Pass();
    const auto state = m.Snapshot();
    const auto consolidated = BoardPlan::PlanRebuild(*state);
    EXPECT_EQ(At(consolidated, 1, 1).look, Look::Confirmed);
    EXPECT_TRUE(At(consolidated, 1, 1).art.flipped);
    // A village shows its houses after a consolidation only when its tile is a station; this one is.
    const auto buildings = BoardPlan::UpdatedBuildings(*state->Board().GetCell({1, 1}));
    ASSERT_TRUE(buildings.buildings);
    EXPECT_EQ(*buildings.buildings, (std::array<bool, 4>{false, false, true, false}));
}

TEST(BoardPlan, OpenCellsShowTheIconOfTheirContent) {
    Match m(Expansion::Classic, "Challenge");
    const auto plan = BoardPlan::PlanRebuild(*m.Snapshot());
    struct Case {
        CellIndex cell;
        std::optional<BoardPlan::Content> icon;
    };
    for (const Case& c :
         {Case{{1, 1}, BoardPlan::Content::Village}, Case{{7, 1}, BoardPlan::Content::Factory},
          Case{{3, 2}, BoardPlan::Content::University}, Case{{2, 4}, BoardPlan::Content::Research},
          Case{{4, 4}, std::nullopt}})
        EXPECT_EQ(At(plan, c.cell.x, c.cell.y).icon, c.icon) << c.cell.ToCompactString();
}

TEST(BoardPlan, ErrorMarksCountEachSideOnceAndMatchTheOpenEndsAtTheEnd) {
    Match m = ClassicMidTurn();
    // The same snapshot with the rail's east end in error on a second line as well: still one mark.
    auto doubled = std::make_shared<ZEVMatchState>(*m.Snapshot());
    auto& rail = *doubled->board.GetCell({1, 2});
    rail.MutableSecondaryCellLinks()[static_cast<size_t>(LinkDirection::E)].SetLinkStatus(LinkStatus::Error);
    const auto plan = BoardPlan::PlanErrors(*doubled);
    EXPECT_EQ(plan.cells[0][1].marks, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(plan.permanentErrors, -1);
    EXPECT_EQ(BoardPlan::ErrorCountsOf(*doubled)[0][1], (std::array<int32_t, 4>{0, 0, 2, 0}));

    // At the end of a whole match every open end is an error: the marks are the board's error score.
    auto rules = MakeRules(BaseConfig(11));
    for (int turn = 0; turn < 10 && !rules->matchState.possibleCauses.empty(); ++turn) PlayTurnGreedy(*rules);
    ASSERT_TRUE(rules->matchState.possibleCauses.empty()) << "the match should have ended";
    const auto& end = rules->matchState;
    const auto marks = BoardPlan::PlanErrors(end);
    EXPECT_LT(marks.permanentErrors, 0);
    EXPECT_EQ(marks.permanentErrors, end.player.playerScore.errorScore);
}

// A classic board whose first turn leaves open ends towards an empty cell, the board's edge and a rail
// end against an empty cell: (1,2) rail from the west exit; (2,1) a highway T from the north exit, west
// towards (1,1) and east into (3,1), a curve turned north against the ring.
Match OpenEnds() {
    Match m(Expansion::Classic);
    m.Place(0, "RailwayStraight", {1, 2});
    m.Place(1, "HighwayT", {2, 1});
    m.Place(2, "HighwayCurve", {3, 1});
    if (m.State().board.GetCell({3, 1})->CurrentOrientation() != Rotations::TwoHundredSeventy)
        m.Rotate({3, 1});
    m.Place(3, "StationStraight", {4, 1});
    m.Pass();
    return m;
}

TEST(BoardPlan, ConsolidationMarksOpenEndsAndOutlinesOnlyAgainstOpenCells) {
    Match m = OpenEnds();
    ASSERT_EQ(m.State().board.GetCell({3, 1})->CurrentOrientation(), Rotations::TwoHundredSeventy);
    BoardPlan::Grid<bool> boxes{};
    for (auto cell : {CellIndex(1, 2), CellIndex(2, 1), CellIndex(3, 1), CellIndex(4, 1)})
        boxes[cell.x - 1][cell.y - 1] = true;
    const auto state = m.Snapshot();
    const auto plan = BoardPlan::PlanConsolidation(*state, boxes);
    auto cell = [&](int x, int y) -> const BoardPlan::ConsolidatedCell& { return plan.cells[x - 1][y - 1]; };

    EXPECT_TRUE(cell(2, 1).newTile);
    EXPECT_FALSE(cell(5, 5).newTile);
    EXPECT_FALSE(cell(2, 1).forest);  // not a Wood match
    // (2,1): west towards the empty (1,1); its east end links the curve.
    EXPECT_TRUE(cell(2, 1).openEnds.bleedParents);
    EXPECT_EQ(cell(2, 1).openEnds.bleedRoads, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_FALSE(cell(2, 1).openEnds.countryExitParent);
    // (3,1): its north end runs into the ring where there is no exit: the edge mark N (entry 3), no bleed.
    EXPECT_TRUE(cell(3, 1).openEnds.countryExitParent);
    EXPECT_EQ(cell(3, 1).openEnds.countryExits, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(cell(3, 1).openEnds.bleedRoads, (std::array<bool, 4>{}));
    // (4,1): the station's highway south into the empty (4,2); (1,2): the rail east into the empty (2,2).
    EXPECT_EQ(cell(4, 1).openEnds.bleedRoads, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(cell(1, 2).openEnds.bleedRails, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(cell(5, 5).openEnds.bleedParents);

    // No outline between two consolidated tiles, one towards open cells and the board's edge.
    EXPECT_TRUE(cell(2, 1).placedParent);
    EXPECT_EQ(cell(2, 1).placed, (std::array<bool, 5>{false, true, true, true, true}));
    EXPECT_EQ(cell(3, 1).placed, (std::array<bool, 5>{false, false, true, true, true}));
    EXPECT_EQ(cell(2, 1).shadows, (std::array<bool, 4>{}));
    EXPECT_TRUE(cell(5, 5).dashed);
    EXPECT_FALSE(cell(5, 5).placedParent);
}

TEST(BoardPlan, AnOpenEndFacingAMountainTakesTheMountainBleed) {
    ZEVRulesConfig config = WithPreset(BaseConfig(3), "Preset_1");  // mountains at (2,2) and (3,3)
    Match m(Expansion::Classic);
    m.rules = MakeRules(config);
    ASSERT_EQ(m.State().board.GetCell({2, 2})->Type(), ZEV::Rules::FaceType::Mountain);
    m.Place(0, "HighwayStraight", {2, 1});
    m.Pass();
    const auto state = m.Snapshot();
    const auto ends = BoardPlan::OpenEndsOf(*state, *state->Board().GetCell({2, 1}));
    EXPECT_EQ(ends.bleedRoadsMountain, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(ends.bleedRoads, (std::array<bool, 4>{}));
}

TEST(BoardPlan, ForestGroupsAreTintedAndOutlinedAndTheirGainSplitsTwoOne) {
    Match m(Expansion::Wood);
    m.PlaceExpansion(0, "Forest0", {3, 3});
    m.PlaceExpansion(1, "Forest1", {6, 6});
    BoardPlan::Grid<bool> boxes{};
    boxes[2][2] = boxes[5][5] = true;
    m.Pass();
    const auto passed = m.Find(ConsequenceId::TurnPassed);
    ASSERT_TRUE(passed);
    const auto state = passed->linkedSnapshot;
    const auto& score = state->Player().PlayerScoreRef();
    ASSERT_EQ(score.ExpansionScoreLists().size(), 2u);
    const auto plan = BoardPlan::PlanConsolidation(*state, boxes);
    const CellIndex first = score.ExpansionScoreLists()[0].front(),
                    second = score.ExpansionScoreLists()[1].front();
    const auto& primary = plan.cells[first.x - 1][first.y - 1];
    const auto& secondary = plan.cells[second.x - 1][second.y - 1];
    ASSERT_TRUE(primary.forest && secondary.forest);
    EXPECT_TRUE(primary.forest->isPrimary);
    EXPECT_FALSE(primary.forest->isSecondary);
    EXPECT_FALSE(secondary.forest->isPrimary);
    EXPECT_TRUE(secondary.forest->isSecondary);
    // A lone forest tile faces open cells everywhere: outline and its effect on all four sides.
    EXPECT_EQ(primary.shadows, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(primary.placed, (std::array<bool, 5>{true, true, true, true, true}));

    // Expansion score 0 → 3 over the two new forest cells: the first gets 2, the other 1.
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(passed.get());
    ASSERT_NE(withCells, nullptr);
    const auto indexes = BoardPlan::ExpansionIndexes(passed->parameters, withCells->cellIndexes);
    ASSERT_EQ(indexes.size(), 2u);
    BoardPlan::ScoreGrid gains{};
    BoardPlan::AddExpansionScore(score, state->Player().PreviousPlayerScoreRef(), gains, indexes, false);
    EXPECT_EQ(score.ExpansionScore() - state->Player().PreviousPlayerScoreRef().ExpansionScore(), 3);
    EXPECT_EQ(gains[indexes[0].x - 1][indexes[0].y - 1], 2);
    EXPECT_EQ(gains[indexes[1].x - 1][indexes[1].y - 1], 1);
}

TEST(BoardPlan, ALongestHighwayGrowingByFiveOverThreeCellsGivesTwoTwoOne) {
    Match m(Expansion::Classic);
    m.Place(0, "HighwayStraight", {1, 4});
    m.Place(1, "HighwayStraight", {2, 4});
    m.Place(2, "HighwayStraight", {7, 4});
    m.Place(3, "OverpassRoadRail", {6, 4});
    m.Pass();
    m.Place(0, "HighwayStraight", {3, 4});
    m.Place(1, "HighwayStraight", {4, 4});
    m.Place(2, "HighwayStraight", {5, 4});
    m.Pass();
    const auto passed = m.Find(ConsequenceId::TurnPassed);
    ASSERT_TRUE(passed);
    const auto& current = passed->linkedSnapshot->Player().PlayerScoreRef();
    const auto& previous = passed->linkedSnapshot->Player().PreviousPlayerScoreRef();
    ASSERT_EQ(current.LongestHighwayScore() - previous.LongestHighwayScore(), 5)
        << current.LongestHighwayScore() << " after " << previous.LongestHighwayScore();
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(passed.get());
    ASSERT_NE(withCells, nullptr);
    BoardPlan::ScoreGrid gains{};
    BoardPlan::AddLongestHighway(withCells->cellIndexes, current, previous, gains, false);
    EXPECT_EQ(gains[2][3], 2);
    EXPECT_EQ(gains[3][3], 2);
    EXPECT_EQ(gains[4][3], 1);
    EXPECT_EQ(gains[0][3], 0);  // cells of the route placed in an earlier turn get nothing
    // At the end of the match every cell of the route counts one.
    BoardPlan::ScoreGrid final{};
    BoardPlan::AddLongestHighway(withCells->cellIndexes, current, previous, final, true);
    EXPECT_EQ(final[0][3], 1);
    EXPECT_EQ(final[6][3], 1);
}

TEST(BoardPlan, ExpansionGainsSplitByCountAndSign) {
    ZEV::Rules::ZEVPlayerScore before, after;
    const std::vector<CellIndex> two{{2, 2}, {5, 5}}, one{{3, 3}};
    struct Case {
        int32_t gain;
        std::vector<CellIndex> cells;
        std::vector<int32_t> labels;
    };
    for (const Case& c : {Case{3, two, {2, 1}}, Case{4, two, {2, 2}}, Case{-3, two, {-1, -2}},
                          Case{3, one, {3}}, Case{3, {}, {}}}) {
        after.expansionScore = before.expansionScore + c.gain;
        BoardPlan::ScoreGrid gains{};
        BoardPlan::AddExpansionScore(after, before, gains, c.cells, false);
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(gains[c.cells[i].x - 1][c.cells[i].y - 1], c.labels[i]) << c.gain << " cell " << i;
        EXPECT_EQ(BoardPlan::AnyAtLeast(gains, 1), c.gain > 0 && !c.cells.empty());
    }
}

TEST(BoardPlan, ExitLabelsMarkNewExitsAndTheFortyFifthPoint) {
    ZEV::Rules::ZEVPlayerScore before, after;
    before.exitScoreConsolidatedCells = {{1, 2}};
    after.exitScoreConsolidatedCells = {{1, 2}, {7, 4}, {3, 1}};
    auto grid = BoardPlan::ExitScoreGrid(after, before, false);
    EXPECT_EQ(grid[0][1], 0);
    EXPECT_EQ(grid[6][3], 4);
    EXPECT_EQ(grid[2][0], 4);
    after.exitScore = 45;
    grid = BoardPlan::ExitScoreGrid(after, before, false);
    EXPECT_EQ(grid[6][3], 4);
    EXPECT_EQ(grid[2][0], 5);  // the last in list order
    EXPECT_FALSE(
        BoardPlan::AnyAtLeast(BoardPlan::ExitScoreGrid(before, before, false), 1));  // 45, nothing new
    EXPECT_EQ(BoardPlan::ExitScoreGrid(after, before, true)[0][1], 4);  // at game over every exit
    EXPECT_EQ(BoardPlan::ExitLabelSlot({1, 2}), 1);
    EXPECT_EQ(BoardPlan::ExitLabelSlot({7, 4}), 0);
    EXPECT_EQ(BoardPlan::ExitLabelSlot({3, 1}), 3);
    EXPECT_EQ(BoardPlan::ExitLabelSlot({3, 7}), 2);
}

}  // namespace
}  // namespace ViewTest
