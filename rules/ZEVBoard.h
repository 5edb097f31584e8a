#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Cell.h"
#include "rules/ZEVConstants.h"

namespace ZEV::Rules {

// The 9×9 grid of cells: the 7×7 playable square and its ring of exits and borders. Owns the board-wide
// link evaluation and the orientation searches used when a face is drawn or turned.
class ZEVBoard {
public:
    static constexpr int32_t kSizeX = ZEVConstants::CentralBoardSizeX;
    static constexpr int32_t kSizeY = ZEVConstants::CentralBoardSizeY;
    static constexpr int32_t kInnerSizeX = kSizeX - 2;
    static constexpr int32_t kInnerSizeY = kSizeY - 2;

    template <typename T, int32_t X, int32_t Y>
    using Grid = std::array<std::array<T, static_cast<size_t>(Y)>, static_cast<size_t>(X)>;  // [x][y]
    using CellGrid = Grid<Cell, kSizeX, kSizeY>;
    using InnerCellGrid = Grid<Cell, kInnerSizeX, kInnerSizeY>;  // [i][j] is cell (i + 1, j + 1)
    using InnerCellRefs = Grid<Cell*, kInnerSizeX, kInnerSizeY>;

    // A grid of default cells; the set-up resets and places them.
    ZEVBoard() = default;

    ZEVBoard Copy() const { return *this; }
    void CopyTo(ZEVBoard& destination) const;

    bool Contains(CellIndex index) const {
        return index.x >= 0 && index.y >= 0 && index.x < storedXSize_ && index.y < storedYSize_;
    }
    // The live cell; null when x is -1. Any other index off the grid throws std::out_of_range.
    Cell* GetCell(CellIndex index);
    const Cell* GetCell(CellIndex index) const;
    // Stores a copy at the index and returns it; null, storing nothing, when x is -1.
    Cell* SetCell(CellIndex index, const Cell& cell);
    // The live neighbour on the given side; the cell itself for any other direction.
    Cell* GetCellUsingDirection(const Cell& cell, LinkDirection direction);
    const Cell* GetCellUsingDirection(const Cell& cell, LinkDirection direction) const;
    bool IsCellEmpty(CellIndex index) const;
    CellSpecialContent GetCellSpecialContent(CellIndex index) const { return At(index).SpecialContent(); }

    // Copies for readers.
    std::optional<Cell> GetCellReadOnly(CellIndex index) const;
    CellGrid GetAllCellReadOnly() const { return cells_; }
    InnerCellGrid GetAllInnerCellReadOnly() const;
    // The live inner cells.
    InnerCellRefs GetAllInnerCell();

    int32_t UniversityCounter() const { return universityCounter_; }
    void SetUniversityCounter(int32_t value) { universityCounter_ = value; }
    int32_t StoredXSize() const { return storedXSize_; }
    int32_t StoredYSize() const { return storedYSize_; }

    // Unconfirmed factory copies (placement 0) and university placements (1), x outer, y inner.
    std::vector<CellIndex> FindFactory() const { return FindPlacements(0); }
    std::vector<CellIndex> FindUniversities() const { return FindPlacements(1); }
    void RemoveBlocking(CellIndex index);

    // Sets every link's status from its neighbours; at the end of the game open ends become errors.
    void SetAllLinks(bool isEndGame);

    // Orientation searches, on inner cells only.
    bool CheckIfLinkable(const Cell& cell) const;
    bool CheckIfAnyPossibleLink(const Cell& cell) const;
    bool CheckIfLinking(const Cell& cell) const;
    bool CanRotate(const Cell& cell) const;
    // Turns a newly drawn face into its best orientation and returns it.
    ::Rotations GetBestRotation(Cell& cell, bool customRotation, ::Rotations tutorialCustomRotation) const;
    // Turns a drawn face forward to its next acceptable orientation and returns it.
    ::Rotations GetNextPossibleRotation(Cell& cell) const;

private:
    struct Trial {
        int links = 0;
        int clashes = 0;
    };
    Trial Evaluate(const Cell& trial) const;
    std::vector<CellIndex> FindPlacements(int32_t placementType) const;
    Cell& At(CellIndex index);
    const Cell& At(CellIndex index) const;

    CellGrid cells_{};
    int32_t storedXSize_ = kSizeX;
    int32_t storedYSize_ = kSizeY;
    int32_t universityCounter_ = 0;
};

}  // namespace ZEV::Rules
