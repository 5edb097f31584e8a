/*
 * Gives checked access to the grid, refreshes link states and looks for orientations in which a
 * face fits its neighbours. Single-cell lookups go through At, which throws for an index outside
 * the stored sizes. The orientation searches turn a local copy of the face and compare it with the
 * neighbours on the board through Evaluate; GetNextPossibleRotation keeps its own tally instead.
 * Only GetBestRotation and GetNextPossibleRotation then turn the caller's cell, by repeating
 * SetNextRotation.
 */
#include "rules/ZEVBoard.h"

#include <stdexcept>
#include <string>

namespace ZEV::Rules {

namespace {

// These faces can be accepted by the two rotation searches without a single link, as long as no
// side clashes.
bool IsFreeFace(FaceType type) {
    return type == FaceType::Forest || type == FaceType::Desert_Cactus || type == FaceType::Desert_Oasi;
}

}  // namespace

Cell& ZEVBoard::At(CellIndex index) {
    if (!Contains(index)) throw std::out_of_range("no cell at " + index.ToCompactString());
    return cells_[static_cast<size_t>(index.x)][static_cast<size_t>(index.y)];
}

const Cell& ZEVBoard::At(CellIndex index) const {
    // The cast only reuses the bounds check; the other overload writes nothing and the result is
    // const again.
    return const_cast<ZEVBoard*>(this)->At(index);
}

void ZEVBoard::CopyTo(ZEVBoard& destination) const {
    if (&destination == this) return;
    destination.universityCounter_ = universityCounter_;
    destination.storedXSize_ = storedXSize_;
    destination.storedYSize_ = storedYSize_;
    // Both grids have the same fixed size, so the indexes of this board are valid in the
    // destination too.
    for (size_t x = 0; x < cells_.size(); ++x)
        for (size_t y = 0; y < cells_[x].size(); ++y) cells_[x][y].CopyTo(destination.cells_[x][y]);
}

Cell* ZEVBoard::GetCell(CellIndex index) {
    return index.x == -1 ? nullptr : &At(index);
}

const Cell* ZEVBoard::GetCell(CellIndex index) const {
    return index.x == -1 ? nullptr : &At(index);
}

Cell* ZEVBoard::SetCell(CellIndex index, const Cell& cell) {
    if (index.x == -1) return nullptr;
    Cell& slot = At(index);
    // Assigning into the slot keeps earlier pointers to this cell valid; they now see the new
    // contents.
    slot = cell;
    return &slot;
}

Cell* ZEVBoard::GetCellUsingDirection(const Cell& cell, LinkDirection direction) {
    // Works from the index the cell carries, so a copy may be passed in and the result is still
    // this board's own cell. y grows towards the south. A step off the grid, such as W from x = 0,
    // makes At throw instead of giving null.
    CellIndex at = cell.Index();
    switch (direction) {
        case LinkDirection::W:
            --at.x;
            break;
        case LinkDirection::E:
            ++at.x;
            break;
        case LinkDirection::N:
            --at.y;
            break;
        case LinkDirection::S:
            ++at.y;
            break;
        default:
            break;
    }
    return &At(at);
}

const Cell* ZEVBoard::GetCellUsingDirection(const Cell& cell, LinkDirection direction) const {
    return const_cast<ZEVBoard*>(this)->GetCellUsingDirection(cell, direction);
}

bool ZEVBoard::IsCellEmpty(CellIndex index) const {
    // An index off the grid counts as empty; testing Contains first keeps At from throwing.
    return !Contains(index) || At(index).Type() == FaceType::Empty;
}

std::optional<Cell> ZEVBoard::GetCellReadOnly(CellIndex index) const {
    if (!Contains(index)) return std::nullopt;
    return At(index);
}

ZEVBoard::InnerCellGrid ZEVBoard::GetAllInnerCellReadOnly() const {
    InnerCellGrid grid{};
    for (int32_t i = 0; i < kInnerSizeX; ++i)
        for (int32_t j = 0; j < kInnerSizeY; ++j) grid[i][j] = cells_[i + 1][j + 1];
    return grid;
}

ZEVBoard::InnerCellRefs ZEVBoard::GetAllInnerCell() {
    // The pointers lead into this board's own cells, so they must not outlive it, and writes
    // through them change the board.
    InnerCellRefs grid{};
    for (int32_t i = 0; i < kInnerSizeX; ++i)
        for (int32_t j = 0; j < kInnerSizeY; ++j) grid[i][j] = &cells_[i + 1][j + 1];
    return grid;
}

std::vector<CellIndex> ZEVBoard::FindPlacements(int32_t placementType) const {
    std::vector<CellIndex> found;
    for (int32_t x = 0; x < storedXSize_; ++x)
        for (int32_t y = 0; y < storedYSize_; ++y) {
            const Cell& cell = cells_[x][y];
            if (cell.PlacementType() == placementType && !cell.IsConfirmed()) found.emplace_back(x, y);
        }
    return found;
}

void ZEVBoard::RemoveBlocking(CellIndex index) {
    for (auto& column : cells_)
        for (Cell& cell : column) {
            if (cell.BlockingCellIndexes().empty()) continue;
            auto& blocking = cell.MutableBlockingCellIndexes();
            for (auto it = blocking.begin(); it != blocking.end(); ++it)
                if (*it == index) {
                    // Erasing invalidates the iterator, so the loop has to end here; one matching
                    // entry is removed per cell.
                    blocking.erase(it);
                    break;
                }
        }
}

void ZEVBoard::SetAllLinks(bool isEndGame) {
    for (auto& column : cells_)
        for (Cell& cell : column) {
            const auto neighbours = cell.Surrounding();
            for (size_t k = 0; k < neighbours.size(); ++k) {
                // An x of -1 marks a side without a neighbour. The directions are paired by k, so
                // Surrounding and kSurroundingDirections must keep the same order.
                if (neighbours[k].x == -1) continue;
                cell.UpdateLinks(At(neighbours[k]), kSurroundingDirections[k], isEndGame);
            }
        }
}

// Counts linking and clashing sides for the face as it is turned now. The face is compared from
// the outside and need not be stored on the board; a side without a neighbour adds to neither
// count.
ZEVBoard::Trial ZEVBoard::Evaluate(const Cell& trial) const {
    Trial result;
    const auto neighbours = trial.Surrounding();
    for (size_t k = 0; k < neighbours.size(); ++k) {
        if (neighbours[k].x == -1 || neighbours[k].y == -1) continue;
        const Cell& other = At(neighbours[k]);
        if (trial.IsLinking(other, kSurroundingDirections[k])) ++result.links;
        if (trial.IsWrongLinking(other, kSurroundingDirections[k])) ++result.clashes;
    }
    return result;
}

bool ZEVBoard::CheckIfLinkable(const Cell& cell) const {
    Cell trial = cell;
    // The current orientation is tested first, and the copy turns after each test. Link and fit
    // must hold in the same orientation: one link without a clash passes, two links with one clash
    // do not.
    for (size_t p = 0; p < cell.PossibleOrientations().size(); ++p, trial.SetNextRotation()) {
        Trial t = Evaluate(trial);
        if (t.links > 0 && t.clashes == 0) return true;
    }
    return false;
}

bool ZEVBoard::CheckIfAnyPossibleLink(const Cell& cell) const {
    Cell trial = cell;
    // Unlike CheckIfLinkable this asks for no link, so an orientation with zero links and zero
    // clashes is enough.
    for (size_t p = 0; p < cell.PossibleOrientations().size(); ++p, trial.SetNextRotation())
        if (Evaluate(trial).clashes == 0) return true;
    return false;
}

bool ZEVBoard::CheckIfLinking(const Cell& cell) const {
    return Evaluate(cell).links > 0;
}

bool ZEVBoard::CanRotate(const Cell& cell) const {
    Cell trial = cell;
    // Starts at 1 because the current orientation is not an answer; a face with a single
    // orientation therefore gives false. Only links count here, not clashes.
    for (size_t p = 1; p < cell.PossibleOrientations().size(); ++p) {
        trial.SetNextRotation();
        if (Evaluate(trial).links > 0) return true;
    }
    return false;
}

::Rotations ZEVBoard::GetBestRotation(Cell& cell, bool customRotation,
                                      ::Rotations tutorialCustomRotation) const {
    // The cell must arrive in its first allowed orientation, because allowed[p] is taken to
    // describe the copy after p turns.
    const RotationList& allowed = cell.PossibleOrientations();
    auto best = ::Rotations::Base;
    int bestLinks = 0;
    Cell trial = cell;
    for (size_t p = 0; p < allowed.size(); ++p) {
        const Trial t = Evaluate(trial);
        // The strict comparison keeps the earliest of equal orientations: clash-free link counts
        // 1, 2, 2 choose the second. With customRotation the fit is ignored and best follows the
        // list until the requested orientation is reached.
        if ((t.clashes == 0 && t.links > bestLinks) || customRotation) {
            best = allowed[p];
            bestLinks = t.links;
            if (customRotation && allowed[p] == tutorialCustomRotation) break;
        }
        // A free face needs no link: while nothing has linked yet, its first orientation without a
        // clash is taken and the search ends.
        if (!customRotation && t.clashes == 0 && IsFreeFace(cell.Type()) &&
            (t.links > bestLinks || bestLinks == 0)) {
            best = allowed[p];
            break;
        }
        trial.SetNextRotation();
    }
    // The enum value serves as the number of forward turns.
    for (int step = 0; step < static_cast<int>(best); ++step) cell.SetNextRotation();
    return best;
}

::Rotations ZEVBoard::GetNextPossibleRotation(Cell& cell) const {
    const auto n = static_cast<int>(cell.PossibleOrientations().size());
    auto result = ::Rotations::Base;
    bool found = false;
    Cell trial = cell;
    const auto neighbours = cell.Surrounding();
    // Begins one turn ahead and runs to n, so the starting orientation comes up again last, after
    // the others have been tried.
    for (int t = 1; t <= n; ++t) {
        trial.SetNextRotation();
        int sum = 0;
        bool linkedNow = false;
        for (size_t k = 0; k < neighbours.size(); ++k) {
            // Sides are not skipped as in Evaluate, so the cell must be an inner one with
            // neighbours all round; otherwise At throws.
            const Cell& other = At(neighbours[k]);
            const LinkDirection direction = kSurroundingDirections[k];
            const bool clash = trial.IsWrongLinking(other, direction);
            if (IsFreeFace(trial.Type())) {
                // A sum of 4 means four sides without a clash; three good sides and one clash give
                // only 2.
                sum += clash ? -1 : 1;
                if (sum == 4) {
                    result = trial.CurrentOrientation();
                    found = true;
                    break;
                }
            } else {
                if (trial.IsLinking(other, direction)) {
                    result = trial.CurrentOrientation();
                    linkedNow = true;
                    found = true;
                }
                sum += clash ? -1 : 1;
            }
        }
        // found survives from one turn to the next while linkedNow starts afresh, so a link seen
        // in an earlier orientation cannot end the search on one that fits but links nothing.
        if (found && sum == 4 && (linkedNow || IsFreeFace(trial.Type()))) break;
    }
    const int old = static_cast<int>(cell.CurrentOrientation());
    const int target = static_cast<int>(result);
    // Turning only goes forward, so a lower target wraps round: with n = 4, from 3 to 1 takes (4 -
    // 3) + 1 = 2 steps.
    const int steps = target >= old ? target - old : (n - old) + target;
    for (int step = 0; step < steps; ++step) cell.SetNextRotation();
    return result;
}

}  // namespace ZEV::Rules
