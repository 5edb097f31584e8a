/*
 * Checks how a board is built from a layout and how its cells are looked up, turned, linked and
 * copied. Tests build their own boards, put faces on them with Draw and work on the reference it
 * returns, which is the board's own cell. The rotation tests rest on one picture: x grows to the
 * east, y to the south, and a quarter step turns a face clockwise, so an end at N passes E and S
 * before it reaches W.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/MatchSetup.h"
#include "rules/assets/AssetError.h"
#include "rules/tests/ModelTestSupport.h"

using namespace ModelTest;

namespace {

constexpr CellIndex kWestOfBoard{0, 4};
constexpr CellIndex kFirstInner{1, 4};

// With one exit at (0, 4), only the west side of (1, 4) faces an exit, so the exit's kind alone
// decides between joining and clashing.
ZEVBoard BoardWithWestExit(CellSpecialContent exit) {
    return InitBoard(Layout({{0, 4, exit}}));
}

}  // namespace

TEST(BoardSetup, RingExitsAndNeighbours) {
    const ZEVBoard board = InitBoard(Layout({{0, 4, CellSpecialContent::HighExit},
                                             {8, 2, CellSpecialContent::RailExit},
                                             {3, 0, CellSpecialContent::HighExit},
                                             {5, 8, CellSpecialContent::RailExit},
                                             {4, 4, CellSpecialContent::Village}}));
    struct Exit {
        CellIndex at;
        LinkDirection inwards;
        LinkType type;
    };
    // An exit leads only towards the board: the one at (0, 4) on the west edge has its link at E
    // and None in the other slots.
    for (const Exit& e : {Exit{{0, 4}, LinkDirection::E, LinkType::Highway},
                          Exit{{8, 2}, LinkDirection::W, LinkType::Railway},
                          Exit{{3, 0}, LinkDirection::S, LinkType::Highway},
                          Exit{{5, 8}, LinkDirection::N, LinkType::Railway}}) {
        const Cell& cell = *board.GetCell(e.at);
        EXPECT_EQ(cell.Type(), FaceType::Exit);
        for (int slot = 0; slot < kLinkSlots; ++slot)
            EXPECT_EQ(cell.CellLinks()[slot].Type(),
                      slot == static_cast<int>(e.inwards) ? e.type : LinkType::None)
                << e.at.ToCompactString() << " slot " << slot;
    }
    EXPECT_EQ(board.GetCell({0, 0})->Type(), FaceType::Border);
    EXPECT_EQ(board.GetCell({4, 4})->Type(), FaceType::Empty);
    EXPECT_EQ(board.GetCell({4, 4})->SpecialContent(), CellSpecialContent::Village);
    EXPECT_EQ(board.GetCell({6, 3})->Index(), CellIndex(6, 3));

    using N = std::array<CellIndex, 4>;
    // The order is east, west, north, south, and kNoCell keeps the place of a side that lies off
    // the grid, so the corner (0, 0) has only its first and last entry filled.
    EXPECT_EQ(board.GetCell({4, 4})->Surrounding(),
              (N{CellIndex(5, 4), CellIndex(3, 4), CellIndex(4, 3), CellIndex(4, 5)}));
    EXPECT_EQ(board.GetCell({0, 0})->Surrounding(), (N{CellIndex(1, 0), kNoCell, kNoCell, CellIndex(0, 1)}));
    EXPECT_EQ(board.GetCell({8, 8})->Surrounding(), (N{kNoCell, CellIndex(7, 8), CellIndex(8, 7), kNoCell}));
}

TEST(BoardSetup, LayoutOfWrongSizeIsRefused) {
    LayoutSO layout = Layout({});
    // First the outer list is one entry short, then a single inner list is one entry too long, so
    // a check of the outer size alone would not do.
    layout.boardLayout.pop_back();
    EXPECT_THROW(InitBoard(layout), AssetError);
    layout = Layout({});
    layout.boardLayout[3].push_back(0);
    EXPECT_THROW(InitBoard(layout), AssetError);
}

TEST(Board, LookupsOutsideTheGrid) {
    ZEVBoard board = InitBoard(Layout({}));
    for (CellIndex outside : {CellIndex(-1, 3), CellIndex(3, -1), CellIndex(9, 3), CellIndex(3, 9)}) {
        EXPECT_FALSE(board.GetCellReadOnly(outside).has_value()) << outside.ToCompactString();
        EXPECT_TRUE(board.IsCellEmpty(outside));
    }
    // kNoCell, which Surrounding uses for a missing neighbour, gives a null pointer, while another
    // index off the grid throws; callers that walk neighbours must test for null.
    EXPECT_EQ(board.GetCell(kNoCell), nullptr);
    EXPECT_EQ(board.SetCell(kNoCell, Cell()), nullptr);
    EXPECT_THROW(board.GetCell({9, 3}), std::out_of_range);
    EXPECT_FALSE(board.IsCellEmpty({0, 0}));  // a border
}

TEST(Board, ReadOnlyCopiesLeaveBoardUnchanged) {
    ZEVBoard board = InitBoard(Layout({}));
    Draw(board, {3, 3}, kHighwayWE);

    // The copy is turned and then reset, yet the highway at W on the board has to stay; a copy
    // sharing its link array would lose it.
    std::optional<Cell> copy = board.GetCellReadOnly({3, 3});
    ASSERT_TRUE(copy.has_value());
    copy->SetNextRotation();
    copy->ResetCell(CellIndex(3, 3), CellSpecialContent::Empty);
    EXPECT_EQ(TypeAt(*board.GetCell({3, 3}), LinkDirection::W), LinkType::Highway);

    auto inner = board.GetAllInnerCellReadOnly();
    // Inner arrays leave out the ring, so entry [2][2] is the cell at (3, 3). The read-only form
    // holds copies, the other one pointers to the board's own cells.
    EXPECT_EQ(inner[2][2].Index(), CellIndex(3, 3));
    inner[2][2].SetConfirmed(true);
    EXPECT_FALSE(board.GetCell({3, 3})->IsConfirmed());
    EXPECT_EQ(board.GetAllInnerCell()[2][2], board.GetCell({3, 3}));
}

TEST(Board, BestRotationJoinsExitOfItsKind) {
    // The straight is drawn north-south; its first orientation joining the west exit is Ninety.
    ZEVBoard highway = BoardWithWestExit(CellSpecialContent::HighExit);
    Cell& cell = Draw(highway, kFirstInner, kHighwayNS);
    // Base points the road at N and S and joins nothing; one quarter turn brings it to E and W,
    // where W meets the highway exit. The cell is left in the orientation returned.
    EXPECT_EQ(highway.GetBestRotation(cell, false, Rotations::Base), Rotations::Ninety);
    EXPECT_EQ(cell.CurrentOrientation(), Rotations::Ninety);
    EXPECT_EQ(TypeAt(cell, LinkDirection::W), LinkType::Highway);

    ZEVBoard railway = BoardWithWestExit(CellSpecialContent::RailExit);
    Cell& clashing = Draw(railway, kFirstInner, kHighwayNS);
    EXPECT_FALSE(railway.CheckIfLinkable(clashing));
    EXPECT_TRUE(railway.CheckIfAnyPossibleLink(clashing));  // north-south clashes with nothing
    // Ninety would set a highway against the railway exit, so no orientation joins and the search
    // ends on Base.
    EXPECT_EQ(railway.GetBestRotation(clashing, false, Rotations::Base), Rotations::Base);
    EXPECT_EQ(TypeAt(clashing, LinkDirection::N), LinkType::Highway);
}

TEST(Board, BestRotationHonoursForcedOrientation) {
    ZEVBoard board = BoardWithWestExit(CellSpecialContent::RailExit);
    Cell& cell = Draw(board, kFirstInner, kHighwayNS);
    EXPECT_EQ(board.GetBestRotation(cell, true, Rotations::Ninety), Rotations::Ninety);
    EXPECT_TRUE(cell.IsWrongLinking(*board.GetCell(kWestOfBoard), LinkDirection::W));

    // A forced orientation the face does not allow ends on its last allowed one.
    Cell& other = Draw(board, {4, 4}, kHighwayNS);
    EXPECT_EQ(board.GetBestRotation(other, true, Rotations::TwoHundredSeventy), Rotations::Ninety);
}

TEST(Board, ForestAmongEmptyCellsStaysBase) {
    ZEVBoard board = InitBoard(Layout({}));
    Cell& forest = Draw(board, {4, 4}, FaceAsset("Forest", {}, 4, FaceType::Forest));
    EXPECT_EQ(board.GetBestRotation(forest, false, Rotations::Base), Rotations::Base);
}

TEST(Board, NextPossibleRotation) {
    // Joined to the west exit only in Ninety: turning goes all the way round back to it.
    ZEVBoard board = BoardWithWestExit(CellSpecialContent::HighExit);
    Cell& cell = Draw(board, kFirstInner, FaceAsset("DeadEnd", {{LinkDirection::N, LinkType::Highway}}, 4));
    // The end at N moves to E, S and W in three quarter steps, so TwoHundredSeventy is the one
    // orientation that joins the exit; with no second one to turn to, CanRotate is false.
    ASSERT_EQ(board.GetBestRotation(cell, false, Rotations::Base), Rotations::TwoHundredSeventy);
    EXPECT_EQ(board.GetNextPossibleRotation(cell), Rotations::TwoHundredSeventy);
    EXPECT_EQ(cell.CurrentOrientation(), Rotations::TwoHundredSeventy);
    EXPECT_EQ(TypeAt(cell, LinkDirection::W), LinkType::Highway);
    EXPECT_FALSE(board.CanRotate(cell));

    // A curve with a railway to the east and a highway to the west: turning skips the orientations
    // that clash or join nothing, and wraps past the end of the list.
    ZEVBoard open = InitBoard(Layout({}));
    Draw(open, {5, 4}, kRailwayWE);
    Draw(open, {3, 4}, kHighwayWE);
    Cell& curve =
        Draw(open, {4, 4},
             FaceAsset("Curve",
                       {{LinkDirection::N, LinkType::Highway}, {LinkDirection::E, LinkType::Highway}}, 4));
    // In Base the curve's east end meets the railway, so it links nothing now; CanRotate is still
    // true because other orientations fit.
    EXPECT_TRUE(open.CanRotate(curve));
    EXPECT_FALSE(open.CheckIfLinking(curve));
    // Base (N, E) and Ninety (E, S) clash with the railway in the east. OneHundredEighty (S, W)
    // and TwoHundredSeventy (W, N) join the highway in the west, so turning alternates between
    // these two.
    const Rotations expected[] = {Rotations::OneHundredEighty, Rotations::TwoHundredSeventy,
                                  Rotations::OneHundredEighty};
    for (Rotations next : expected) {
        EXPECT_EQ(open.GetNextPossibleRotation(curve), next);
        EXPECT_EQ(curve.CurrentOrientation(), next);
        EXPECT_EQ(TypeAt(curve, LinkDirection::W), LinkType::Highway);
    }
}

TEST(Board, CanRotateFalseWithOneOrientation) {
    ZEVBoard board = BoardWithWestExit(CellSpecialContent::HighExit);
    Cell& cell = Draw(board, kFirstInner, FaceAsset("Fixed", {{LinkDirection::W, LinkType::Highway}}, 1));
    EXPECT_TRUE(board.CheckIfLinking(cell));
    EXPECT_FALSE(board.CanRotate(cell));
}

TEST(Board, SetAllLinksDuringPlayAndAtEnd) {
    ZEVBoard board = BoardWithWestExit(CellSpecialContent::HighExit);
    Cell& cell = Draw(board, kFirstInner, kHighwayWE);

    // During play the end at E, next to an empty cell, is merely Unlinked. The second call runs
    // over the same board and turns it into Error, while the joined end stays Linked.
    board.SetAllLinks(false);
    EXPECT_EQ(StatusAt(cell, LinkDirection::W), LinkStatus::Linked);
    EXPECT_EQ(StatusAt(cell, LinkDirection::E), LinkStatus::Unlinked);
    EXPECT_EQ(StatusAt(*board.GetCell(kWestOfBoard), LinkDirection::E), LinkStatus::Linked);

    board.SetAllLinks(true);
    EXPECT_EQ(StatusAt(cell, LinkDirection::W), LinkStatus::Linked);
    EXPECT_EQ(StatusAt(cell, LinkDirection::E), LinkStatus::Error);

    // An exit nobody joined is an open end at the end of the game as well.
    ZEVBoard lonely = BoardWithWestExit(CellSpecialContent::RailExit);
    lonely.SetAllLinks(true);
    EXPECT_EQ(StatusAt(*lonely.GetCell(kWestOfBoard), LinkDirection::E), LinkStatus::Error);
}

TEST(Board, FindPlacementsAndRemoveBlocking) {
    ZEVBoard board = InitBoard(Layout({}));
    board.GetCell({5, 1})->SetPlacementType(0);
    board.GetCell({2, 6})->SetPlacementType(0);
    board.GetCell({2, 3})->SetPlacementType(0);
    board.GetCell({4, 4})->SetPlacementType(0);
    board.GetCell({4, 4})->SetConfirmed(true);
    board.GetCell({3, 3})->SetPlacementType(1);
    // Results come in order of x, then y, not in the order the types were set, and the confirmed
    // cell at (4, 4) is left out. Placement type 0 is a factory, 1 a university.
    EXPECT_EQ(board.FindFactory(), (std::vector<CellIndex>{{2, 3}, {2, 6}, {5, 1}}));
    EXPECT_EQ(board.FindUniversities(), (std::vector<CellIndex>{{3, 3}}));

    auto& blocking = board.GetCell({1, 1})->MutableBlockingCellIndexes();
    blocking = {{2, 2}, {3, 3}, {2, 2}};
    // Only the first match goes: of the two entries for (2, 2) the later one survives, and the
    // order of the rest is kept.
    board.RemoveBlocking({2, 2});
    EXPECT_EQ(board.GetCell({1, 1})->BlockingCellIndexes(), (std::vector<CellIndex>{{3, 3}, {2, 2}}));
}

TEST(Board, CopyToWritesEveryCell) {
    ZEVBoard source = BoardWithWestExit(CellSpecialContent::HighExit);
    Draw(source, kFirstInner, kHighwayWE).SetConfirmed(true);
    source.SetUniversityCounter(2);
    // The destination starts without the exit and the road, so equal cells at (0, 4) and (1, 4)
    // can only come from the copy.
    ZEVBoard destination = InitBoard(Layout({}));
    source.CopyTo(destination);
    EXPECT_EQ(destination.UniversityCounter(), 2);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const Cell& a = *source.GetCell({x, y});
            const Cell& b = *destination.GetCell({x, y});
            EXPECT_EQ(a.Type(), b.Type());
            EXPECT_EQ(a.CellLinks(), b.CellLinks());
            EXPECT_EQ(a.IsConfirmed(), b.IsConfirmed());
        }
}

TEST(Board, FreeFacesTakeTheFirstOrientationWithoutClash) {
    // A highway end at N, drawn east of a railway exit: only TwoHundredSeventy (end at W) clashes, and
    // nothing can link. An ordinary face finds no acceptable orientation and goes to Base; an oasis,
    // forest or cactus face takes the next one without a clash.
    struct Case {
        FaceType type;
        Rotations best;
        Rotations nextFromBase;
        Rotations nextFromOneHundredEighty;
    };
    const Case cases[] = {
        {FaceType::Base, Rotations::Base, Rotations::Base, Rotations::Base},
        {FaceType::Desert_Oasi, Rotations::Base, Rotations::Ninety, Rotations::Base},
        {FaceType::Forest, Rotations::Base, Rotations::Ninety, Rotations::Base},
    };
    for (const Case& c : cases) {
        ZEVBoard board = BoardWithWestExit(CellSpecialContent::RailExit);
        Cell& cell =
            Draw(board, kFirstInner, FaceAsset("End", {{LinkDirection::N, LinkType::Highway}}, 4, c.type));
        EXPECT_EQ(board.GetBestRotation(cell, false, Rotations::Base), c.best);
        // The cell stands in Base after the call above. A free face moves on to Ninety, whose end
        // at E clashes with nothing; the ordinary face needs a join, finds none and returns to
        // Base.
        EXPECT_EQ(board.GetNextPossibleRotation(cell), c.nextFromBase) << static_cast<int>(c.type);
        EXPECT_EQ(cell.CurrentOrientation(), c.nextFromBase);

        ZEVBoard again = BoardWithWestExit(CellSpecialContent::RailExit);
        Cell& turned =
            Draw(again, kFirstInner, FaceAsset("End", {{LinkDirection::N, LinkType::Highway}}, 4, c.type));
        turned.SetNextRotation();
        turned.SetNextRotation();
        // Past the clashing TwoHundredSeventy, wrapping to Base.
        EXPECT_EQ(again.GetNextPossibleRotation(turned), c.nextFromOneHundredEighty)
            << static_cast<int>(c.type);
        EXPECT_EQ(turned.CurrentOrientation(), c.nextFromOneHundredEighty);
        EXPECT_EQ(TypeAt(turned, LinkDirection::N), LinkType::Highway);
    }

    // With an exit of its kind an ordinary face turns to join it; a free face keeps the first clear trial.
    struct Join {
        FaceType type;
        Rotations best;
    };
    // Against a highway exit the two kinds part: the ordinary face tries on until its end reaches
    // W, while the cactus face stops at Base because an end at N clashes with nothing.
    for (Join j : {Join{FaceType::Base, Rotations::TwoHundredSeventy},
                   Join{FaceType::Desert_Cactus, Rotations::Base}}) {
        ZEVBoard board = BoardWithWestExit(CellSpecialContent::HighExit);
        Cell& cell =
            Draw(board, kFirstInner, FaceAsset("End", {{LinkDirection::N, LinkType::Highway}}, 4, j.type));
        EXPECT_EQ(board.GetBestRotation(cell, false, Rotations::Base), j.best) << static_cast<int>(j.type);
        EXPECT_EQ(cell.CurrentOrientation(), j.best);
    }
}
