/*
 * Exercises a cell apart from a board: how it takes over a dice face, turns, meets a neighbour and
 * is reset or copied. A face asset is made first, Drawn puts it into a cell in Base orientation,
 * and the neighbour and side are then passed in by hand. Links sit in slots numbered row by row
 * from the north-west, so N is 1, W 3, E 5 and S 7; a turn moves link types between slots, while a
 * slot's direction stays. A two-line face keeps its second line in a separate array that turns
 * along with the first.
 */
#include <gtest/gtest.h>

#include <array>

#include "rules/tests/ModelTestSupport.h"

using namespace ModelTest;

namespace {

Cell Drawn(const DiceFaceSO& asset) {
    Cell cell;
    cell.PopulateWithDiceFace(DiceFace(asset));
    return cell;
}

// A face whose slot t holds LinkType t, so every grid slot can be told apart after a turn.
DiceFaceSO NineDistinctLinks() {
    DiceFaceSO face = FaceAsset("Nine", {}, 8);
    for (int t = 0; t < 9; ++t)
        SetSlot(face.faceLinks, static_cast<LinkDirection>(t), static_cast<LinkType>(t));
    return face;
}

// Slot s of the cell holds the link that slot t of the asset face held, per orientation.
constexpr std::array<std::array<int, 9>, 8> kOrientationGrids{{
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {6, 3, 0, 7, 4, 1, 8, 5, 2},
    {8, 7, 6, 5, 4, 3, 2, 1, 0},
    {2, 5, 8, 1, 4, 7, 0, 3, 6},
    {2, 1, 0, 5, 4, 3, 8, 7, 6},
    {0, 3, 6, 1, 4, 7, 2, 5, 8},
    {6, 7, 8, 3, 4, 5, 0, 1, 2},
    {8, 5, 2, 7, 4, 1, 6, 3, 0},
}};

// The lines cross without sharing a side: N and S belong to the main highway, W and E to the
// secondary railway. A result on one side thus shows which line was used.
const DiceFaceSO kOverpass =
    TwoLineAsset("Overpass", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::S, LinkType::Highway}},
                 {{LinkDirection::W, LinkType::Railway}, {LinkDirection::E, LinkType::Railway}});

}  // namespace

TEST(DiceFace, BuiltFromAssetGridIndexedXFirst) {
    DiceFaceSO asset = FaceAsset("Straight", {}, 2);
    // The asset grid is read as [x][y], the slots row by row, so x 1, y 0 lands in slot 0 * 3 + 1
    // = 1 (N) and x 1, y 2 in slot 2 * 3 + 1 = 7 (S). Swapping the indexes would turn this road
    // west-east.
    asset.faceLinks[1][0] = static_cast<int32_t>(LinkType::Highway);  // x 1, y 0
    asset.faceLinks[1][2] = static_cast<int32_t>(LinkType::Highway);  // x 1, y 2
    const DiceFace face(asset);

    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const CellLink& link = face.CellLinks()[slot];
        const bool straight =
            slot == static_cast<int>(LinkDirection::N) || slot == static_cast<int>(LinkDirection::S);
        EXPECT_EQ(link.Type(), straight ? LinkType::Highway : LinkType::None) << "slot " << slot;
        EXPECT_EQ(link.Direction(), static_cast<LinkDirection>(slot));
        EXPECT_EQ(link.LinkStatus(), LinkStatus::Unlinked);
    }
    // A face with one line has no secondary array at all, whereas the cell filled from it offers
    // one with None in each slot, so readers of a cell need no null check.
    EXPECT_EQ(face.SecondaryCellLinks(), nullptr);
    EXPECT_EQ(face.Name(), "Straight");
    EXPECT_EQ(face.Rotations().size(), 2u);

    Cell cell;
    cell.PopulateWithDiceFace(face);
    EXPECT_FALSE(cell.HasSecondaryCellLinks());
    for (const CellLink& link : cell.SecondaryCellLinks()) EXPECT_EQ(link.Type(), LinkType::None);
}

TEST(DiceFace, NumberThatIsNoRoadKindNeverLinks) {
    DiceFaceSO asset = FaceAsset("Odd", {}, 1);
    // x 2, y 1 is the side at E, and the neighbour's highway does have an end at W, so both
    // refusals come from the number itself: an unknown kind neither joins nor clashes.
    asset.faceLinks[2][1] = 257;  // would read as Highway if truncated to a byte
    const Cell odd = Drawn(asset);
    const Cell highway = Drawn(kHighwayWE);
    EXPECT_FALSE(odd.IsLinking(highway, LinkDirection::E));
    EXPECT_FALSE(odd.IsWrongLinking(highway, LinkDirection::E));
}

TEST(Cell, EightOrientationGridsFromBase) {
    Cell cell = Drawn(NineDistinctLinks());
    for (int orientation = 0; orientation <= 8; ++orientation) {
        const int o = orientation % 8;
        EXPECT_EQ(cell.CurrentOrientation(), static_cast<Rotations>(o));
        for (int s = 0; s < 9; ++s) {
            // In orientation 1 the grid gives slot 1 the value 3: N now holds what W held, a
            // clockwise quarter turn. Orientations 4 to 7 are 0 to 3 mirrored left to right, and
            // the ninth pass checks the wrap to Base.
            EXPECT_EQ(cell.CellLinks()[s].Type(), static_cast<LinkType>(kOrientationGrids[o][s]))
                << "orientation " << o << " slot " << s;
            EXPECT_EQ(cell.CellLinks()[s].Direction(), static_cast<LinkDirection>(s));
        }
        EXPECT_EQ(cell.CellLinks()[9].Type(), LinkType::None);
        cell.SetNextRotation();
    }
}

TEST(Cell, TurningReturnsToStartAfterFullCycle) {
    struct Case {
        int orientations;
        int steps;
    };
    for (Case c : {Case{1, 4}, Case{2, 2}, Case{4, 4}, Case{8, 8}}) {
        const DiceFaceSO asset =
            FaceAsset("Curve", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::E, LinkType::Railway}},
                      c.orientations);
        Cell cell = Drawn(asset);
        const LinkArray start = cell.CellLinks();
        for (int i = 0; i < c.steps; ++i) cell.SetNextRotation();
        // Each step is a quarter turn of the links, while the orientation wraps after two: N goes
        // by E to S and E by S to W, although the orientation reads Base again.
        if (c.orientations == 2) {
            // Two orientations stand for a face symmetric under a half turn; this one is not, so the
            // links are the half turn of the asset.
            EXPECT_EQ(TypeAt(cell, LinkDirection::S), LinkType::Highway);
            EXPECT_EQ(TypeAt(cell, LinkDirection::W), LinkType::Railway);
        } else {
            EXPECT_EQ(cell.CellLinks(), start) << c.orientations << " orientations";
        }
        EXPECT_EQ(cell.CurrentOrientation(), Rotations::Base);
    }
}

TEST(Cell, FourStepsOfEightIsMirrorOfAsset) {
    Cell cell = Drawn(FaceAsset(
        "Curve", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::E, LinkType::Railway}}, 8));
    // The fifth orientation mirrors the face left to right instead of turning it: N keeps the
    // highway and the railway crosses from E to W.
    for (int i = 0; i < 4; ++i) cell.SetNextRotation();
    EXPECT_EQ(cell.CurrentOrientation(), Rotations::BaseFlipped);
    EXPECT_EQ(TypeAt(cell, LinkDirection::N), LinkType::Highway);
    EXPECT_EQ(TypeAt(cell, LinkDirection::W), LinkType::Railway);
    EXPECT_EQ(TypeAt(cell, LinkDirection::E), LinkType::None);
}

TEST(Cell, SecondaryLinksTurnWithMain) {
    Cell cell = Drawn(TwoLineAsset(
        "Overpass", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::S, LinkType::Highway}},
        {{LinkDirection::W, LinkType::Railway}, {LinkDirection::E, LinkType::Railway}}));
    // One step carries the main highway from N to E and the secondary railway from W to N. The
    // moved link must also report N, its new slot, not the side it came from.
    cell.SetNextRotation();
    EXPECT_EQ(TypeAt(cell, LinkDirection::E), LinkType::Highway);
    EXPECT_EQ(cell.SecondaryCellLinks()[static_cast<size_t>(LinkDirection::N)].Type(), LinkType::Railway);
    EXPECT_EQ(cell.SecondaryCellLinks()[static_cast<size_t>(LinkDirection::N)].Direction(), LinkDirection::N);
}

TEST(Cell, LinkPredicates) {
    const Cell highwayWE = Drawn(kHighwayWE);
    const Cell railwayWE = Drawn(kRailwayWE);
    const Cell empty;

    // Each check pairs the named side with the neighbour's opposite one, E here with W there.
    // Joining and clashing are not each other's negation: against an empty cell both are false,
    // and CENTER has no opposite side to join.
    EXPECT_TRUE(highwayWE.IsLinking(highwayWE, LinkDirection::E));
    EXPECT_TRUE(highwayWE.IsLinking(highwayWE, LinkDirection::W));
    EXPECT_FALSE(highwayWE.IsLinking(highwayWE, LinkDirection::N));  // nothing leaves northwards
    EXPECT_TRUE(highwayWE.IsWrongLinking(railwayWE, LinkDirection::E));
    EXPECT_TRUE(railwayWE.IsWrongLinking(highwayWE, LinkDirection::W));
    EXPECT_FALSE(highwayWE.IsLinking(railwayWE, LinkDirection::E));
    EXPECT_FALSE(highwayWE.IsWrongLinking(empty, LinkDirection::E));
    EXPECT_FALSE(highwayWE.IsLinking(highwayWE, LinkDirection::CENTER));

    EXPECT_TRUE(Cell::DoTypeLinks(LinkType::Railway, LinkType::Railway));
    // Equal types are not enough to join, as two rivers show; likewise a highway beside an Oasi
    // differs in type but does not clash.
    EXPECT_FALSE(Cell::DoTypeLinks(LinkType::River, LinkType::River));
    EXPECT_FALSE(Cell::DoTypeWrongLinks(LinkType::Highway, LinkType::Oasi));
}

TEST(Cell, TwoLineFaceLinksThroughSecondary) {
    // Main line north-south, secondary railway west-east, placed west of a railway end at W.
    Cell overpass = Drawn(TwoLineAsset(
        "Overpass", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::S, LinkType::Highway}},
        {{LinkDirection::W, LinkType::Railway}, {LinkDirection::E, LinkType::Railway}}));
    const Cell railEnd = Drawn(FaceAsset("RailW", {{LinkDirection::W, LinkType::Railway}}, 1));

    // Starts as true so that the false written by IsLinking can be seen. It tells which of this
    // cell's own lines made the join.
    bool mainLink = true;
    EXPECT_TRUE(overpass.IsLinking(railEnd, LinkDirection::E, mainLink));
    EXPECT_FALSE(mainLink);
    EXPECT_TRUE(overpass.IsLinkingSpecific(railEnd, LinkDirection::E, false, mainLink));
    EXPECT_FALSE(overpass.IsLinkingSpecific(railEnd, LinkDirection::E, true, mainLink));

    // Only the line that made the join gets the new status; the main line has nothing at E and
    // stays Unlinked.
    overpass.UpdateLinks(railEnd, LinkDirection::E, false);
    EXPECT_EQ(StatusAt(overpass, LinkDirection::E, true), LinkStatus::Linked);
    EXPECT_EQ(StatusAt(overpass, LinkDirection::E), LinkStatus::Unlinked);

    const Cell highwayEnd = Drawn(kHighwayNS);
    // The main lines would join at S, so the false is due to the absent secondary line alone.
    EXPECT_FALSE(highwayEnd.IsLinkingSpecific(highwayEnd, LinkDirection::S, false, mainLink))
        << "no secondary line to follow";
}

TEST(Cell, OpenEndStatusDuringPlayAndAtEnd) {
    Cell border;
    border.ResetCell(CellIndex(8, 3), CellSpecialContent::Border);
    border.SetType(FaceType::Border);
    Cell mountain = Drawn(FaceAsset("Mountain", {}, 1, FaceType::Mountain));
    const Cell empty;
    const Cell railway = Drawn(kRailwayWE);
    const Cell blank = Drawn(FaceAsset("Blank", {}, 1));  // a drawn face with nothing towards us

    struct Case {
        const Cell* neighbour;
        bool endGame;
        LinkStatus expected;
    };
    // An open end is judged by what it faces. Beside an empty cell it can still be joined, so it
    // is an Error only at the end; a border or a mountain is excused even then; a drawn face that
    // does not answer is an Error at once, be it a clash or a blank side.
    const Case cases[] = {
        {&empty, false, LinkStatus::Unlinked},   {&empty, true, LinkStatus::Error},
        {&border, false, LinkStatus::Unlinked},  {&border, true, LinkStatus::Unlinked},
        {&mountain, true, LinkStatus::Unlinked}, {&railway, false, LinkStatus::Error},
        {&blank, false, LinkStatus::Error},
    };
    for (const Case& c : cases) {
        Cell highway = Drawn(kHighwayWE);
        highway.UpdateLinks(*c.neighbour, LinkDirection::E, c.endGame);
        EXPECT_EQ(StatusAt(highway, LinkDirection::E), c.expected)
            << "neighbour " << static_cast<int>(c.neighbour->Type()) << " end " << c.endGame;
        highway.UpdateLinks(*c.neighbour, LinkDirection::N, true);  // no line there
        EXPECT_EQ(StatusAt(highway, LinkDirection::N), LinkStatus::Unlinked);
    }
    Cell highway = Drawn(kHighwayWE);
    highway.UpdateLinks(Drawn(kHighwayWE), LinkDirection::E, true);
    EXPECT_EQ(StatusAt(highway, LinkDirection::E), LinkStatus::Linked);
}

TEST(Cell, ResetKeepsSecondaryFlagButClearsLinks) {
    Cell cell =
        Drawn(TwoLineAsset("Overpass", {{LinkDirection::N, LinkType::Highway}},
                           {{LinkDirection::W, LinkType::Railway}, {LinkDirection::E, LinkType::Railway}}));
    cell.SetConfirmed(true);
    cell.SetDiceIndex(2);
    cell.SetNextRotation();
    cell.ResetCell(CellIndex(4, 4), CellSpecialContent::Village);

    // The flag for a second line outlives the reset, so its links must be emptied too, or the old
    // railway could still join neighbours.
    EXPECT_TRUE(cell.HasSecondaryCellLinks());
    EXPECT_EQ(cell.SecondaryCellLinks(), EmptyLinks());
    EXPECT_EQ(cell.CellLinks(), EmptyLinks());
    EXPECT_EQ(cell.Type(), FaceType::Empty);
    EXPECT_EQ(cell.BaseIndex(), -1);
    EXPECT_FALSE(cell.IsConfirmed());
    EXPECT_EQ(cell.CurrentOrientation(), Rotations::Base);
    EXPECT_EQ(cell.SpecialContent(), CellSpecialContent::Village);
    EXPECT_TRUE(cell.GraphicDictionary().empty());

    const Cell railEnd = Drawn(FaceAsset("RailW", {{LinkDirection::W, LinkType::Railway}}, 1));
    EXPECT_FALSE(cell.IsLinking(railEnd, LinkDirection::E));
    EXPECT_FALSE(cell.IsWrongLinking(railEnd, LinkDirection::E));
}

TEST(Cell, CopiesAreIndependentAndCopyToKeepsGraphics) {
    DiceFaceSO drawnAsset = kHighwayWE;
    drawnAsset.prefabNameDictionary = {
        {Rotations::Base, GraphicReference("road", false, CustomStation::Normal)}};
    DiceFaceSO otherAsset = kRailwayWE;
    otherAsset.prefabNameDictionary = {
        {Rotations::Base, GraphicReference("rail", true, CustomStation::Normal)}};

    Cell source = Drawn(drawnAsset);
    source.MutableBlockingCellIndexes().push_back(CellIndex(2, 2));
    // The copy is turned and its blocking list emptied; both must leave the source alone, so
    // neither links nor list may be shared.
    Cell copy = source.Copy();
    copy.SetNextRotation();
    copy.MutableBlockingCellIndexes().clear();
    EXPECT_EQ(TypeAt(source, LinkDirection::W), LinkType::Highway);
    EXPECT_EQ(source.BlockingCellIndexes().size(), 1u);

    Cell destination = Drawn(otherAsset);
    // CopyTo takes over links and blocking cells but not graphics: the destination keeps "rail",
    // although its links are now a highway.
    source.CopyTo(destination);
    EXPECT_EQ(destination.CellLinks(), source.CellLinks());
    EXPECT_EQ(destination.BlockingCellIndexes(), source.BlockingCellIndexes());
    ASSERT_EQ(destination.GraphicDictionary().size(), 1u);
    EXPECT_EQ(destination.GraphicDictionary()[0].second.prefabName, "rail");
}

TEST(CellLink, Text) {
    const CellLink link(LinkDirection::SE, LinkType::Railway, LinkStatus::Error);
    EXPECT_EQ(link.ToString(), "CellLink => Direction = SE, type = Railway, status = Error");
    CellLink copy;
    link.CopyTo(copy);
    EXPECT_EQ(copy, link);
    Cell cell;
    cell.ResetCell(CellIndex(3, 5), CellSpecialContent::Empty);
    EXPECT_EQ(cell.ToString(), "Cell with index = 3, 5");
}

TEST(Cell, SecondaryLinksFollowTheSameEightGrids) {
    // Main slot t holds type t and secondary slot t type 8 - t, so both grids can be told apart.
    DiceFaceSO asset = NineDistinctLinks();
    asset.multiLink = true;
    // At orientation 1, slot 1 holds main type 3 and secondary type 8 - 3 = 5. Only the centre
    // reads the same in both, since 8 - 4 = 4.
    for (int t = 0; t < 9; ++t)
        SetSlot(asset.secondLinks, static_cast<LinkDirection>(t), static_cast<LinkType>(8 - t));
    Cell cell = Drawn(asset);
    for (int step = 0; step <= 8; ++step) {
        const int o = step % 8;
        ASSERT_EQ(cell.CurrentOrientation(), static_cast<Rotations>(o));
        for (int s = 0; s < 9; ++s) {
            const CellLink& main = cell.CellLinks()[s];
            const CellLink& second = cell.SecondaryCellLinks()[s];
            EXPECT_EQ(main.Type(), static_cast<LinkType>(kOrientationGrids[o][s])) << "o " << o << " s " << s;
            EXPECT_EQ(second.Type(), static_cast<LinkType>(8 - kOrientationGrids[o][s]))
                << "o " << o << " s " << s;
            EXPECT_EQ(second.Direction(), static_cast<LinkDirection>(s));
        }
        EXPECT_EQ(cell.SecondaryCellLinks()[9].Direction(), LinkDirection::SPECIAL);
        cell.SetNextRotation();
    }
}

TEST(Cell, TwoLinePredicatesTellWhichLineMeets) {
    const Cell overpass = Drawn(kOverpass);
    const Cell highwayW = Drawn(FaceAsset("HighW", {{LinkDirection::W, LinkType::Highway}}, 1));
    const Cell railW = Drawn(FaceAsset("RailW", {{LinkDirection::W, LinkType::Railway}}, 1));
    Cell turnedOverpass = Drawn(kOverpass);  // highway west-east, railway north-south
    turnedOverpass.SetNextRotation();

    bool mainLink = true;
    // The secondary railway at E clashes with a highway end; the main line has nothing there.
    EXPECT_TRUE(overpass.IsWrongLinking(highwayW, LinkDirection::E, mainLink));
    EXPECT_FALSE(mainLink);
    EXPECT_FALSE(overpass.IsLinking(highwayW, LinkDirection::E, mainLink));
    // Only the main link is tried, but mainLink still reports on the main link alone.
    EXPECT_FALSE(overpass.IsLinkingSpecific(railW, LinkDirection::E, true, mainLink));
    EXPECT_FALSE(mainLink);
    // The neighbour's secondary line is a candidate too.
    EXPECT_TRUE(overpass.IsLinking(overpass, LinkDirection::E, mainLink));  // railway to railway
    EXPECT_FALSE(mainLink);
    // At S the main highway meets the railway that the neighbour's turn has brought to N. mainLink
    // speaks of this cell's line, so it is true although the neighbour answers with its secondary
    // one.
    EXPECT_TRUE(overpass.IsWrongLinking(turnedOverpass, LinkDirection::S, mainLink));  // highway to railway
    EXPECT_TRUE(mainLink);
    EXPECT_TRUE(railW.IsLinking(overpass, LinkDirection::W, mainLink));
    EXPECT_TRUE(mainLink) << "a one-line cell always reports its main link";

    // Without a link each line's open end is judged on its own type.
    Cell atEnd = Drawn(kOverpass);
    // At E the main line has no end and stays Unlinked, while the open secondary railway becomes
    // an Error; at N, further down, the two swap roles.
    atEnd.UpdateLinks(Cell(), LinkDirection::E, true);
    EXPECT_EQ(StatusAt(atEnd, LinkDirection::E), LinkStatus::Unlinked);
    EXPECT_EQ(StatusAt(atEnd, LinkDirection::E, true), LinkStatus::Error);
    atEnd.UpdateLinks(highwayW, LinkDirection::E, false);
    EXPECT_EQ(StatusAt(atEnd, LinkDirection::E, true), LinkStatus::Error);
    atEnd.UpdateLinks(Cell(), LinkDirection::N, true);
    EXPECT_EQ(StatusAt(atEnd, LinkDirection::N), LinkStatus::Error);
    EXPECT_EQ(StatusAt(atEnd, LinkDirection::N, true), LinkStatus::Unlinked);
}
