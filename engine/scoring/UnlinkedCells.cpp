/*
 * Finds placed tiles that are cut off from every source, and cacti with no oasis beside them.
 * GetUnlinkedCells sorts the board's cells into kinds of source, floods from them through one
 * Flood, then lists the remaining tiles that no flood marked. The cactus preview is a separate
 * scan and uses none of this.
 */
#include "engine/scoring/UnlinkedCells.h"

#include <algorithm>
#include <array>

#include "engine/scoring/ExitNetworks.h"

namespace ZEV::CauseManagement::BoardScoring {

namespace {

using Grid = std::array<std::array<bool, ZEVBoard::kSizeY>, ZEVBoard::kSizeX>;

bool IsExpansionFace(FaceType type) {
    return type == FaceType::Forest || type == FaceType::Desert_Cactus || type == FaceType::Desert_Oasi;
}

// There is no range check: the -1 of a missing neighbour would turn into a huge index in the cast,
// so callers must drop it first.
bool& At(Grid& grid, CellIndex c) {
    return grid[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
}

// Whether neighbour k of the cell links back to it through the side that faces it.
bool NeighbourLinks(const ZEVBoard& board, const Cell& cell, size_t k) {
    const CellIndex n = cell.Surrounding()[k];
    if (n.x == -1) return false;
    return board.GetCell(n)->IsLinking(cell, Rules::FacingSide(Rules::kSurroundingDirections[k]));
}

// marked_ adds up over all floods, while a visited grid belongs to one source. A flood therefore
// still passes through cells that an earlier one marked.
class Flood {
public:
    explicit Flood(const ZEVBoard& board) : board_(board) {}

    void Mark(CellIndex c) { At(marked_, c) = true; }
    bool Marked(CellIndex c) { return At(marked_, c); }

    // Floods from the cell once for every neighbour that links to it, with one visited list.
    void FromSource(const Cell& cell) {
        Grid visited{};
        // The first linking neighbour sets off the whole flood, as Spread follows all linking
        // sides itself. It also sets the source visited, so calls for later neighbours return at
        // once.
        for (size_t k = 0; k < 4; ++k)
            if (NeighbourLinks(board_, cell, k)) Spread(cell, visited);
    }

    void Spread(const Cell& cell, Grid& visited) {
        if (At(visited, cell.Index())) return;
        // Set before the recursion, so a ring of roads stops when it comes back here and the depth
        // can't exceed the number of cells.
        At(visited, cell.Index()) = true;
        const auto around = cell.Surrounding();
        for (size_t k = 0; k < 4; ++k) {
            if (around[k].x == -1 || !NeighbourLinks(board_, cell, k)) continue;
            // Marking waits for a linking neighbour, so a cell without one stays unmarked even
            // when the flood starts on it.
            Mark(cell.Index());
            Spread(*board_.GetCell(around[k]), visited);
        }
    }

private:
    const ZEVBoard& board_;
    Grid marked_{};
};

}  // namespace

void GetUnlinkedCells(const ZEVBoard& board, std::vector<CellIndex>& unlinkedCells) {
    std::vector<const Cell*> exits;
    std::vector<const Cell*> confirmed;
    std::vector<const Cell*> expansion;
    int innerEmpty = 0;
    for (int y = 0; y < board.StoredYSize(); ++y)
        for (int x = 0; x < board.StoredXSize(); ++x) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            const FaceType type = cell.Type();
            if (type == FaceType::Empty) {
                const bool inner =
                    x >= 1 && y >= 1 && x <= board.StoredXSize() - 2 && y <= board.StoredYSize() - 2;
                innerEmpty += inner;
            } else if (type == FaceType::Exit) {
                exits.push_back(&cell);
            } else if (cell.IsConfirmed()) {
                confirmed.push_back(&cell);
            } else if (IsExpansionFace(type)) {
                expansion.push_back(&cell);
            }
        }

    Flood flood(board);
    for (const Cell* exit : exits) {
        const Cell& near = *board.GetCell(NearCell(board, exit->Index()));
        // The near cell's side that faces the exit.
        LinkDirection facing = LinkDirection::N;
        for (size_t k = 0; k < 4; ++k)
            if (near.Surrounding()[k] == exit->Index()) facing = Rules::kSurroundingDirections[k];
        if (!near.IsLinking(*exit, facing)) continue;
        Grid visited{};
        flood.Spread(*exit, visited);
    }
    for (const Cell* cell : confirmed) flood.FromSource(*cell);
    for (const Cell* cell : expansion) {
        // Marked by hand, because FromSource does nothing for a cell to which no neighbour links.
        flood.Mark(cell->Index());
        flood.FromSource(*cell);
    }
    // A 9 by 9 board has 7 * 7 = 49 inner cells. If all of them are empty, nothing is appended.
    const int innerCells = (board.StoredXSize() - 2) * (board.StoredYSize() - 2);
    if (innerEmpty == innerCells) return;

    // Here y is the outer index, so (2, 1) comes before (1, 2); GetAcceptAridityPreview lists them
    // the other way round.
    for (int y = 0; y < board.StoredYSize(); ++y)
        for (int x = 0; x < board.StoredXSize(); ++x) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            const FaceType type = cell.Type();
            if (flood.Marked(cell.Index()) || cell.IsConfirmed() || type == FaceType::Empty ||
                type == FaceType::Exit || type == FaceType::Border || IsExpansionFace(type))
                continue;
            unlinkedCells.push_back(cell.Index());
        }
}

std::vector<CellIndex> GetAcceptAridityPreview(const ZEVBoard& board, Rules::Expansion expansion) {
    std::vector<CellIndex> cells;
    if (expansion != Rules::Expansion::Desert) return cells;
    for (int x = 1; x <= board.StoredXSize() - 2; ++x)
        for (int y = 1; y <= board.StoredYSize() - 2; ++y) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            if (cell.Type() != FaceType::Desert_Cactus) continue;
            const auto around = cell.Surrounding();
            const bool oasis = std::any_of(around.begin(), around.end(), [&](CellIndex n) {
                // The edge test comes first so that no lookup is made with -1. A diagonal oasis
                // does not count, as only the four sides are searched.
                return n.x != -1 && board.GetCell(n)->Type() == FaceType::Desert_Oasi;
            });
            if (!oasis) cells.push_back(cell.Index());
        }
    return cells;
}

}  // namespace ZEV::CauseManagement::BoardScoring
