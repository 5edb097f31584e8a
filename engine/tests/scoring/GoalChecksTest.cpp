/*
 * Checks every goal type against a board that meets it and one that falls short, mostly by a
 * single cell, exit or station. Boards come from a few drawing helpers, and Met scores each one
 * and then asks CheckCompletion directly, so round limits and goal points play no part. Goals that
 * depend on a plain number get that number written into the score after scoring. The last tests
 * cover the expansion condition and call the loop and network searches on a route graph without
 * going through a goal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scoring/BoardScoring.h"
#include "engine/scoring/CircularPath.h"
#include "engine/scoring/ExitNetworks.h"
#include "engine/scoring/GoalChecks.h"
#include "engine/scoring/RouteGraph.h"
#include "engine/tests/scoring/ScoringTestBoard.h"
#include "rules/EnumNames.h"

namespace ZEV::CauseManagement::BoardScoring {
namespace {

using namespace Testing;
using Rules::Expansion;
using Rules::GoalType;
using Rules::ZEVPlayerScore;

// Goal checks read what the same evaluation has just written, so each case scores its board first.
bool Met(GoalType goal, const TestBoard& t, Expansion expansion = Expansion::None,
         const std::function<void(ZEVPlayerScore&)>& adjust = {}) {
    Rules::ZEVMatchState state = MakeState(t.board, UnitConfig(expansion));
    // The goal step is skipped, so the answer comes from the direct call below and not from goals
    // held in the state.
    CalculateScore(state, GoalStep::Skip);
    // Has to follow the scoring, which would otherwise overwrite adjusted scores with those of the
    // board.
    if (adjust) adjust(state.player.playerScore);
    return CheckCompletion(goal, state);
}

TestBoard Filled(const std::vector<CellIndex>& cells, FaceType type = FaceType::Mountain) {
    TestBoard t;
    for (CellIndex c : cells) t.Put(c.x, c.y, type);
    t.Link();
    return t;
}

std::vector<CellIndex> Block(int x0, int y0, int w, int h) {
    std::vector<CellIndex> cells;
    // The block covers x0 to x0 + w - 1 and y0 to y0 + h - 1, column by column. Block(1, 6, 7, 1)
    // is therefore the whole of row 6.
    for (int x = x0; x < x0 + w; ++x)
        for (int y = y0; y < y0 + h; ++y) cells.emplace_back(x, y);
    return cells;
}

// A railway line between two exits along row y (straights, stations where asked).
void Row(TestBoard& t, int y, int stations = 0, LinkType kind = LinkType::Railway) {
    t.Exit(0, y, kind).Exit(8, y, kind);
    // The first cells from the west become stations: with stations = 4 these are x 1 to 4, and
    // with 0 there are none.
    for (int x = 1; x <= 7; ++x) t.Draw(x, y, FaceShape{Roads(kind, "EW"), {}, x <= stations});
}

// A line from the west exit of row y that turns north at column x to the top exit (x, 0).
void WestToTop(TestBoard& t, int y, int x) {
    t.Exit(0, y, LinkType::Highway).Exit(x, 0, LinkType::Highway);
    // For y = 3 and x = 2 this draws (1, 3) straight, then the curve at (2, 3), then (2, 1) and
    // (2, 2) up to the exit.
    for (int i = 1; i < x; ++i) t.Draw(i, y, H("EW"));
    t.Draw(x, y, H("WN"));
    for (int j = 1; j < y; ++j) t.Draw(x, j, H("NS"));
}

// Holds functions instead of results, so boards are built when the loop at the end of the test
// calls them.
struct GoalCase {
    GoalType goal;
    std::function<bool()> met;
    std::function<bool()> missed;
};

TEST(GoalChecksTest, EveryGoalTypeMetAndJustMissed) {
    // Each of these four makers returns a setter for one number of the score, to be passed to Met
    // as its adjustment.
    auto centre = [](int n) { return [n](ZEVPlayerScore& s) { s.centerScore = n; }; };
    auto villages = [](int n) { return [n](ZEVPlayerScore& s) { s.villagesCounter = n; }; };
    auto highway = [](int n) { return [n](ZEVPlayerScore& s) { s.longestHighwayScore = n; }; };
    auto railway = [](int n) { return [n](ZEVPlayerScore& s) { s.longestRailwayScore = n; }; };
    const TestBoard empty;
    // Makes a case that is met exactly at the threshold and missed one below it, on an empty
    // board. The setter and the number are copied into the lambdas because they are gone once
    // byScore returns; the board outlives the cases, so a reference is enough.
    auto byScore = [&](GoalType g, auto set, int met) {
        return GoalCase{g, [=, &empty] { return Met(g, empty, Expansion::None, set(met)); },
                        [=, &empty] { return Met(g, empty, Expansion::None, set(met - 1)); }};
    };
    auto exits = [](int count) {
        // A T-shaped railway net: row 4 plus a branch to exits along the top and bottom.
        TestBoard t;
        Row(t, 4);
        // The row itself brings two exits and each of the seven columns can add one, so this
        // helper reaches nine exits at most.
        int extra = count - 2;
        for (int x = 1; x <= 7 && extra > 0; ++x) {
            t.Exit(x, 0, LinkType::Railway);
            for (int y = 1; y <= 3; ++y) t.Draw(x, y, R("NS"));
            // Replaces the straight tile of the row with a junction, which joins the new column to
            // the network.
            t.Draw(x, 4, R("EWN"));
            --extra;
        }
        t.Link();
        return t;
    };
    auto stations = [](int count) {
        TestBoard t;
        Row(t, 3, count);
        t.Link();
        return t;
    };
    // The missed board is kept close to the met one, so that a check which is too generous fails.
    // FullCentralSpaces is met here by a filled block at x 5 to 7 and y 1 to 3, so the check
    // accepts a full 3x3 block away from the centre of the board.
    const GoalCase cases[] = {
        byScore(GoalType::FiveCentralSpaces, centre, 5),
        byScore(GoalType::ThreeVillagesWithStations, villages, 3),
        {GoalType::FullRowOrColumn, [] { return Met(GoalType::FullRowOrColumn, Filled(Block(1, 6, 7, 1))); },
         [] { return Met(GoalType::FullRowOrColumn, Filled(Block(1, 6, 6, 1))); }},
        {GoalType::AtLeastThreeCornerDrawn,
         [] {
             return Met(GoalType::AtLeastThreeCornerDrawn, Filled({{1, 1}, {7, 7}, {1, 7}}));
         },
         [] {
             // The third tile sits beside the corner at (2, 7), which leaves two corners drawn.
             return Met(GoalType::AtLeastThreeCornerDrawn, Filled({{1, 1}, {7, 7}, {2, 7}}));
         }},
        {GoalType::FullCentralSpaces,
         [] { return Met(GoalType::FullCentralSpaces, Filled(Block(5, 1, 3, 3))); },
         [] { return Met(GoalType::FullCentralSpaces, Filled(Block(5, 1, 3, 2))); }},
        {GoalType::CircularPath,
         [] {
             TestBoard t;
             t.Draw(5, 5, R("ES")).Draw(6, 5, R("WS")).Draw(5, 6, R("NE")).Draw(6, 6, R("NW")).Link();
             return Met(GoalType::CircularPath, t);
         },
         [] {
             // A line from exit to exit never returns to its start.
             TestBoard t;
             Row(t, 2);
             t.Link();
             return Met(GoalType::CircularPath, t);
         }},
        {GoalType::ThreeConnectedExits, [&] { return Met(GoalType::ThreeConnectedExits, exits(3)); },
         [] {
             // Four exits in all, but two in each of two separate networks: exits are counted per
             // network, not per board.
             TestBoard t;
             Row(t, 2);
             Row(t, 5);
             t.Link();
             return Met(GoalType::ThreeConnectedExits, t);
         }},
        {GoalType::FourStationsSameNetwork,
         [&] { return Met(GoalType::FourStationsSameNetwork, stations(4)); },
         [&] { return Met(GoalType::FourStationsSameNetwork, stations(3)); }},
        byScore(GoalType::HighwaySixLength, highway, 6),
        byScore(GoalType::RailwaySixLength, railway, 6),
        {GoalType::OppositeExitNetwork, [&] { return Met(GoalType::OppositeExitNetwork, stations(0)); },
         [] {
             // Joins the west exit (0, 3) to the top exit (2, 0), which lie on neighbouring sides
             // and not across from each other.
             TestBoard t;
             WestToTop(t, 3, 2);
             t.Link();
             return Met(GoalType::OppositeExitNetwork, t);
         }},
        {GoalType::MiddleExitNetwork,
         [] {
             // Joins (0, 4) to (4, 0), the middle exits of two different sides.
             TestBoard t;
             WestToTop(t, 4, 4);
             t.Link();
             return Met(GoalType::MiddleExitNetwork, t);
         },
         [] {
             // The top-middle exit joined only to another top exit.
             TestBoard t;
             t.Exit(4, 0, LinkType::Highway).Exit(5, 0, LinkType::Highway);
             t.Draw(4, 1, H("NE")).Draw(5, 1, H("NW")).Link();
             return Met(GoalType::MiddleExitNetwork, t);
         }},
        byScore(GoalType::NineCentralSpaces, centre, 9),
        byScore(GoalType::FiveVillagesWithStations, villages, 5),
        {GoalType::AtLeastFourCornerDrawn,
         [] {
             return Met(GoalType::AtLeastFourCornerDrawn, Filled({{1, 1}, {7, 7}, {1, 7}, {7, 1}}));
         },
         [] {
             return Met(GoalType::AtLeastFourCornerDrawn, Filled({{1, 1}, {7, 7}, {1, 7}}));
         }},
        {GoalType::SixStationsSameNetwork, [&] { return Met(GoalType::SixStationsSameNetwork, stations(6)); },
         [&] { return Met(GoalType::SixStationsSameNetwork, stations(5)); }},
        byScore(GoalType::HighwayTwelveLength, highway, 12),
        byScore(GoalType::RailwayTwelveLength, railway, 12),
        {GoalType::SixConnectedExits, [&] { return Met(GoalType::SixConnectedExits, exits(6)); },
         [&] { return Met(GoalType::SixConnectedExits, exits(5)); }},
        {GoalType::NineConnectedExits, [&] { return Met(GoalType::NineConnectedExits, exits(9)); },
         [&] { return Met(GoalType::NineConnectedExits, exits(8)); }},
        {GoalType::TwelveConnectedExits,
         [&] {
             // Starts from nine exits, the most the helper can draw.
             TestBoard t = exits(9);
             // Three more from the bottom edge.
             for (int x = 1; x <= 3; ++x) {
                 t.Exit(x, 8, LinkType::Railway);
                 for (int y = 5; y <= 7; ++y) t.Draw(x, y, R("NS"));
                 // The junctions in columns 1 to 3 already lead north. Redrawing them with all
                 // four sides keeps those branches and adds the southern ones, for 9 + 3 = 12
                 // exits.
                 t.Draw(x, 4, R("EWNS"));
             }
             // The helper linked its board before these tiles existed, so the new branches need
             // another pass to be connected.
             t.Link();
             return Met(GoalType::TwelveConnectedExits, t);
         },
         [&] { return Met(GoalType::TwelveConnectedExits, exits(9)); }},
        {GoalType::Forest5Times,
         [] {
             // Five forests with no shared sides are five groups.
             return Met(GoalType::Forest5Times,
                        Filled({{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}}, FaceType::Forest), Expansion::Wood);
         },
         [] {
             // Also five forests, but (2, 1) joins (1, 1) and (3, 1) into one group, which leaves
             // three. The goal counts groups, not cells.
             return Met(GoalType::Forest5Times,
                        Filled({{1, 1}, {3, 1}, {5, 1}, {7, 1}, {2, 1}}, FaceType::Forest), Expansion::Wood);
         }},
        {GoalType::ForestDiagonal4,
         // From an inner corner.
         [] {
             // Each step goes one column left and one row down. In the missed board the last cell
             // is (4, 5), one row too low, so the diagonal ends after three.
             return Met(GoalType::ForestDiagonal4, Filled({{7, 1}, {6, 2}, {5, 3}, {4, 4}}, FaceType::Forest),
                        Expansion::Wood);
         },
         [] {
             return Met(GoalType::ForestDiagonal4, Filled({{7, 1}, {6, 2}, {5, 3}, {4, 5}}, FaceType::Forest),
                        Expansion::Wood);
         }},
        {GoalType::ForestNearExits4,
         [] {
             // A corner forest beside two exits counts twice.
             TestBoard t = Filled({{1, 1}, {4, 7}, {7, 4}}, FaceType::Forest);
             // The forest at (1, 1) touches the exits (1, 0) and (0, 1), and the other two touch
             // one each, which makes 4.
             t.Exit(1, 0, LinkType::Highway)
                 .Exit(0, 1, LinkType::Highway)
                 .Exit(4, 8, LinkType::Highway)
                 .Exit(8, 4, LinkType::Railway);
             return Met(GoalType::ForestNearExits4, t, Expansion::Wood);
         },
         [] {
             TestBoard t = Filled({{1, 1}, {4, 7}, {7, 4}}, FaceType::Forest);
             // Without the exit at (0, 1) the same three forests touch three exits.
             t.Exit(1, 0, LinkType::Highway).Exit(4, 8, LinkType::Highway).Exit(8, 4, LinkType::Railway);
             return Met(GoalType::ForestNearExits4, t, Expansion::Wood);
         }},
        {GoalType::Cactus2x2,
         [] {
             return Met(GoalType::Cactus2x2, Filled(Block(6, 6, 2, 2), FaceType::Desert_Cactus),
                        Expansion::Desert);
         },
         [] {
             return Met(GoalType::Cactus2x2, Filled({{6, 6}, {7, 6}, {6, 7}}, FaceType::Desert_Cactus),
                        Expansion::Desert);
         }},
        {GoalType::CactusRowOrColumn4,
         // Along the second inner row (board x = 2).
         [] {
             // Four cacti at x = 2, from y 1 to y 4.
             return Met(GoalType::CactusRowOrColumn4, Filled(Block(2, 1, 1, 4), FaceType::Desert_Cactus),
                        Expansion::Desert);
         },
         // The same line in the outermost inner row (board x = 1) is not found.
         [] {
             return Met(GoalType::CactusRowOrColumn4, Filled(Block(1, 1, 1, 4), FaceType::Desert_Cactus),
                        Expansion::Desert);
         }},
        {GoalType::OasisSameNetwork3,
         [] {
             TestBoard t;
             Row(t, 3);
             // Draws oasis faces over part of the row and keeps their east and west sides, so the
             // line stays one network with three oases on it.
             for (int x = 2; x <= 4; ++x) t.Draw(x, 3, FaceShape{R("EW"), {}, false, FaceType::Desert_Oasi});
             t.Link();
             return Met(GoalType::OasisSameNetwork3, t, Expansion::Desert);
         },
         [] {
             TestBoard t;
             Row(t, 3);
             // Two oases on the same line are one too few.
             for (int x = 2; x <= 3; ++x) t.Draw(x, 3, FaceShape{R("EW"), {}, false, FaceType::Desert_Oasi});
             t.Link();
             return Met(GoalType::OasisSameNetwork3, t, Expansion::Desert);
         }},
    };
    for (const auto& c : cases) {
        // The goal name is added to a failure, since all cases share these two assertions.
        EXPECT_TRUE(c.met()) << Rules::EnumName(c.goal);
        EXPECT_FALSE(c.missed()) << Rules::EnumName(c.goal);
    }
    // Even a completely filled board doesn't meet the empty goal.
    EXPECT_FALSE(Met(GoalType::None, Filled(Block(1, 1, 7, 7))));
}

TEST(GoalChecksTest, ExpansionGoalsNeedTheirExpansion) {
    // The first four cells form a diagonal of forests from the corner (1, 1).
    const TestBoard forests =
        Filled({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 1}, {1, 6}, {6, 6}}, FaceType::Forest);
    // Two columns of four cacti, so the board holds a 2x2 square as well as a line of four.
    const TestBoard cacti = Filled(Block(2, 2, 2, 4), FaceType::Desert_Cactus);
    for (Expansion e : {Expansion::None, Expansion::Classic, Expansion::Desert})
        for (GoalType g : {GoalType::Forest5Times, GoalType::ForestDiagonal4})
            EXPECT_FALSE(Met(g, forests, e));
    // The same board passes under its own expansion, so the refusals above come from the expansion
    // and not from the drawing.
    EXPECT_TRUE(Met(GoalType::ForestDiagonal4, forests, Expansion::Wood));
    for (Expansion e : {Expansion::Classic, Expansion::Wood})
        for (GoalType g : {GoalType::Cactus2x2, GoalType::CactusRowOrColumn4}) EXPECT_FALSE(Met(g, cacti, e));
    EXPECT_TRUE(Met(GoalType::CactusRowOrColumn4, cacti, Expansion::Desert));
}

TEST(GoalChecksTest, LoopTouchingAnExitIsNoLoopThroughIt) {
    // Two curves and the exits above them would close a ring only through the exit cells.
    TestBoard t;
    t.Exit(3, 0, LinkType::Highway).Exit(4, 0, LinkType::Highway);
    // The curves are joined to each other, and each leads up to its own exit. A search that walked
    // from one exit to the next would see a ring.
    t.Draw(3, 1, H("NE")).Draw(4, 1, H("NW")).Link();
    EXPECT_FALSE(FindCircularPath(RouteGraph(t.board)));
    // A loop through a junction and a station still counts.
    TestBoard u;
    // The ring runs (2, 2), (3, 2), (3, 3), (2, 3) and changes to railway between the two
    // stations. The loop search therefore follows a station from one kind of line to the other.
    u.Draw(2, 2, H("ES")).Station(3, 2, H("W") + R("S")).Draw(2, 3, H("NEW")).Station(3, 3, R("N") + H("W"));
    // Gives the west side of the junction a partner. The spur is a dead end and must not hide the
    // ring.
    u.Draw(1, 3, H("E")).Link();
    EXPECT_TRUE(FindCircularPath(RouteGraph(u.board)));
}

TEST(GoalChecksTest, NetworksHoldEveryCellOnceAndExitsOfTheFirstNetwork) {
    TestBoard t;
    Row(t, 2);
    t.Link();
    const auto networks = GetNetworks(RouteGraph(t.board));
    ASSERT_EQ(networks.size(), 1u);
    // Seven tiles and the two exit cells, so exits are members of the network here, unlike in the
    // scored lists, which name the inner cell.
    EXPECT_EQ(networks[0].size(), 9u);
    EXPECT_EQ(networks[0].front(), CellIndex(0, 2));
    // There are exits but no forests, so nothing is counted.
    EXPECT_EQ(FindNearExitsForests(RouteGraph(t.board)), 0);
}

}  // namespace
}  // namespace ZEV::CauseManagement::BoardScoring
