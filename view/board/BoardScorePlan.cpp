/*
 * Splits scores into points per cell, so that the view only has to write them. In a turn the
 * functions work from the difference between current and previous scores or cell lists; at game
 * over they count the final cells in full. The grids cover inner cells only, so other cells are
 * filtered out before At is called.
 */
#include "view/board/BoardScorePlan.h"

#include <algorithm>
#include <cmath>

namespace BoardPlan {

namespace {

bool Has(const std::vector<CellIndex>& list, CellIndex cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// Keeps the order of current, which ExitScoreGrid relies on when it picks the last entry.
std::vector<CellIndex> NewlyConsolidated(const std::vector<CellIndex>& current,
                                         const std::vector<CellIndex>& previous, bool isGameOver) {
    std::vector<CellIndex> cells;
    for (const CellIndex& c : current)
        if (IsInner(c) && (isGameOver || !Has(previous, c))) cells.push_back(c);
    return cells;
}

// Maps 1-based board coordinates to the grid without a range check, so c must be an inner cell.
int32_t& At(ScoreGrid& cells, CellIndex c) {
    return cells[c.x - 1][c.y - 1];
}

// Spreads a route's gain over the inner cells that the consequence names and the route contains,
// with earlier cells taking the remainder. A rise from 4 to 9 on 3 cells gives d / n = 1 and d % n
// = 2, so 2, 2 and 1. Game over puts 1 on each inner route cell instead.
void AddLongest(const std::vector<CellIndex>& consequenceCells, const std::vector<CellIndex>& route,
                int32_t current, int32_t previous, ScoreGrid& cells, bool isGameOver) {
    if (isGameOver) {
        for (const CellIndex& c : route)
            if (IsInner(c)) At(cells, c) += 1;
        return;
    }
    if (previous >= current) return;
    std::vector<CellIndex> on;
    for (const CellIndex& c : consequenceCells)
        if (IsInner(c) && Has(route, c)) on.push_back(c);
    const auto n = static_cast<int32_t>(on.size());
    // Without this check the division below would be by zero.
    if (n == 0) return;
    const int32_t d = current - previous;
    for (int32_t i = 0; i < n; ++i) At(cells, on[i]) += d / n + (i < d % n ? 1 : 0);
}

}  // namespace

ScoreGrid ExitScoreGrid(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                        bool isGameOver) {
    ScoreGrid grid{};
    const auto marked = NewlyConsolidated(current.ExitScoreConsolidatedCells(),
                                          previous.ExitScoreConsolidatedCells(), isGameOver);
    for (const CellIndex& c : marked) At(grid, c) = 4;
    // At a total of 45 the last new exit takes 5, so two new exits show 4 and 5.
    if (current.ExitScore() == 45 && !marked.empty()) At(grid, marked.back()) = 5;
    return grid;
}

// x is tested before y, so a corner cell such as (1, 1) gets slot 1 and not 3. The slots run E, W,
// S, N, and -1 means that the cell touches no edge.
int ExitLabelSlot(CellIndex cell) {
    if (cell.x == 1) return 1;
    if (cell.x == kInner) return 0;
    if (cell.y == 1) return 3;
    if (cell.y == kInner) return 2;
    return -1;
}

void AddCenterScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                    ScoreGrid& cells, bool isGameOver) {
    for (const CellIndex& c : NewlyConsolidated(current.CenterScoreConsolidatedCells(),
                                                previous.CenterScoreConsolidatedCells(), isGameOver))
        At(cells, c) += 1;
}

void AddLongestHighway(const std::vector<CellIndex>& consequenceCells, const IReadonlyPlayerScore& current,
                       const IReadonlyPlayerScore& previous, ScoreGrid& cells, bool isGameOver) {
    AddLongest(consequenceCells, current.LongestHighwayScoreConsolidatedCells(),
               current.LongestHighwayScore(), previous.LongestHighwayScore(), cells, isGameOver);
}

void AddLongestRailway(const std::vector<CellIndex>& consequenceCells, const IReadonlyPlayerScore& current,
                       const IReadonlyPlayerScore& previous, ScoreGrid& cells, bool isGameOver) {
    AddLongest(consequenceCells, current.LongestRailwayScoreConsolidatedCells(),
               current.LongestRailwayScore(), previous.LongestRailwayScore(), cells, isGameOver);
}

ScoreGrid VillageScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                       bool isGameOver) {
    ScoreGrid grid{};
    // In a turn, a total that has not risen gives an empty grid even if the list has new cells.
    if (!isGameOver && previous.VillagesScore() >= current.VillagesScore()) return grid;
    for (const CellIndex& c : NewlyConsolidated(current.VillagesScoreConsolidatedCells(),
                                                previous.VillagesScoreConsolidatedCells(), isGameOver))
        At(grid, c) += 2;
    return grid;
}

void AddExpansionScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                       ScoreGrid& cells, const std::vector<CellIndex>& indexes, bool isGameOver) {
    if (isGameOver) {
        const auto& lists = current.ExpansionScoreLists();
        // Lists past the second add nothing, and a cell in both of the first two gets 3.
        for (size_t l = 0; l < lists.size() && l < 2; ++l)
            for (const CellIndex& c : lists[l])
                if (IsInner(c)) At(cells, c) += l == 0 ? 2 : 1;
        return;
    }
    std::vector<CellIndex> inner;
    for (const CellIndex& c : indexes)
        if (IsInner(c)) inner.push_back(c);
    const int32_t g = current.ExpansionScore() - previous.ExpansionScore();
    if (inner.size() == 1) {
        At(cells, inner[0]) += g;
        return;
    }
    if (inner.empty()) return;
    // Compared with 0 because -3 % 2 is -1 in C++. With two cells, a gain of 3 gives 2 and 1, and
    // a loss of 3 gives -1 and -2.
    if (g % 2 != 0) {
        const auto first = static_cast<int32_t>(std::ceil(g * 0.5));
        At(cells, inner[0]) += first;
        for (size_t i = 1; i < inner.size(); ++i) At(cells, inner[i]) += first - 1;
        return;
    }
    for (const CellIndex& c : inner) At(cells, c) += g / 2;
}

// parameters[0] is the offset in cellIndexes at which the result begins: 2 with five cells gives
// the last three. A missing, negative or too large offset gives an empty list, for which
// AddExpansionScore adds nothing in a turn.
std::vector<CellIndex> ExpansionIndexes(const std::vector<int32_t>& parameters,
                                        const std::vector<CellIndex>& cellIndexes) {
    if (parameters.empty() || parameters[0] < 0) return {};
    const auto from = static_cast<size_t>(parameters[0]);
    if (from >= cellIndexes.size()) return {};
    return {cellIndexes.begin() + static_cast<std::ptrdiff_t>(from), cellIndexes.end()};
}

bool AnyAtLeast(const ScoreGrid& cells, int32_t value) {
    for (const auto& column : cells)
        for (int32_t v : column)
            if (v >= value) return true;
    return false;
}

}  // namespace BoardPlan
