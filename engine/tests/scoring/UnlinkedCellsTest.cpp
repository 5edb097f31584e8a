/*
 * Checks which tiles are reported as cut off from a source, and which cacti the aridity preview
 * lists. Each test draws a small board by hand, links it and compares the reported cells with an
 * exact list, so the order of the report is tested along with its content.
 */
#include <gtest/gtest.h>

#include "engine/scoring/UnlinkedCells.h"
#include "engine/tests/scoring/ScoringTestBoard.h"

namespace ZEV::CauseManagement::BoardScoring {
namespace {

using namespace Testing;
using Cells = std::vector<CellIndex>;

Cells Unlinked(TestBoard& t) {
    // Linking on each call lets a test change the board and ask again without reading stale link
    // status.
    t.Link();
    Cells cells;
    GetUnlinkedCells(t.board, cells);
    return cells;
}

TEST(UnlinkedCellsTest, RemovingTheOnlyJoiningTileLeavesTheFreshTileUnlinked) {
    TestBoard t;
    t.Exit(0, 3, LinkType::Highway).Draw(1, 3, H("EW"), true).Draw(2, 3, H("EW")).Draw(3, 3, H("EW"));
    EXPECT_TRUE(Unlinked(t).empty());
    // The tile at (2, 3) was the only bridge. The one at (1, 3) still touches the exit, so just
    // (3, 3) is left without a way back.
    t.Remove(2, 3);
    EXPECT_EQ(Unlinked(t), (Cells{CellIndex(3, 3)}));
}

TEST(UnlinkedCellsTest, RemovingTheEndOfALineLeavesNothing) {
    TestBoard t;
    t.Exit(0, 3, LinkType::Highway).Draw(1, 3, H("EW")).Draw(2, 3, H("EW")).Draw(3, 3, H("EW"));
    t.Remove(3, 3);
    EXPECT_TRUE(Unlinked(t).empty());
}

// There is neither an exit nor a confirmed tile here, so the forest alone must keep itself and its
// neighbour off the list.
TEST(UnlinkedCellsTest, UnconfirmedForestIsASource) {
    TestBoard t;
    t.Draw(3, 3, FaceShape{H("E"), {}, false, FaceType::Forest}).Draw(4, 3, H("W"));
    EXPECT_TRUE(Unlinked(t).empty());
}

TEST(UnlinkedCellsTest, TilesJoinedOnlyToEachOtherAreBothUnlinked) {
    TestBoard t;
    t.Exit(0, 1, LinkType::Highway).Draw(1, 1, H("EW"), true);
    t.Draw(4, 4, R("EW")).Draw(5, 4, R("EW"));
    EXPECT_EQ(Unlinked(t), (Cells{CellIndex(4, 4), CellIndex(5, 4)}));
}

TEST(UnlinkedCellsTest, OtherRoadKindAgainstAConfirmedTileDoesNotJoin) {
    TestBoard t;
    // The two tiles face each other across the shared edge, but highway meets railway there, so
    // the confirmed tile cannot vouch for its neighbour.
    t.Draw(3, 3, H("EW"), true).Draw(4, 3, R("EW"));
    EXPECT_EQ(Unlinked(t), (Cells{CellIndex(4, 3)}));
}

TEST(UnlinkedCellsTest, EmptyBoardReportsNothing) {
    TestBoard t;
    t.Exit(0, 3, LinkType::Highway);
    EXPECT_TRUE(Unlinked(t).empty());
}

TEST(UnlinkedCellsTest, AridityPreviewListsCactiWithoutAnOasisBeside) {
    TestBoard t;
    t.Put(2, 2, FaceType::Desert_Cactus).Put(3, 3, FaceType::Desert_Oasi);  // oasis on the diagonal only
    t.Put(5, 5, FaceType::Desert_Cactus).Put(5, 6, FaceType::Desert_Oasi);  // oasis beside
    t.Put(1, 6, FaceType::Desert_Cactus);
    // The cactus at (1, 6) is expected before the one at (2, 2), so the preview has to go column
    // by column; row by row would reverse them.
    EXPECT_EQ(GetAcceptAridityPreview(t.board, Rules::Expansion::Desert),
              (Cells{CellIndex(1, 6), CellIndex(2, 2)}));
    EXPECT_TRUE(GetAcceptAridityPreview(t.board, Rules::Expansion::Wood).empty());
    EXPECT_TRUE(GetAcceptAridityPreview(TestBoard().board, Rules::Expansion::Desert).empty());
}

}  // namespace
}  // namespace ZEV::CauseManagement::BoardScoring
