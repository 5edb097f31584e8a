#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "rules/CellIndex.h"
#include "rules/Enums.h"

namespace ZEV::Rules {

using PublicAndInterfaces::CellIndex;
using CellList = std::vector<CellIndex>;
using DirectionList = std::vector<LinkDirection>;

// Cells with open ends and their open sides, in the order board scoring found them.
class ErrorCellDictionary {
public:
    using Entry = std::pair<CellIndex, DirectionList>;

    const DirectionList* Find(CellIndex cell) const;
    bool ContainsKey(CellIndex cell) const { return Find(cell) != nullptr; }
    // The list of a cell, created empty at the end when the cell is new.
    DirectionList& GetOrAdd(CellIndex cell);
    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const ErrorCellDictionary&) const = default;

private:
    std::vector<Entry> entries_;
};

// The score record of a board and the cells and directions that made each part of it. Board scoring
// writes the fields; readers use the getters. Copies are deep.
struct ZEVPlayerScore {
    std::vector<CellList> exitScoreConsolidatedNetworks;
    CellList exitScoreConsolidatedCells;
    CellList centerScoreConsolidatedCells;
    CellList longestHighwayScoreConsolidatedCells;
    CellList longestRailwayScoreConsolidatedCells;
    DirectionList longestHighwayScoreConsolidatedDirections;
    DirectionList longestRailwayScoreConsolidatedDirections;
    CellList villagesScoreConsolidatedCells;
    std::vector<CellList> expansionScoreLists;  // the first two groups found
    std::vector<CellList> expansionScoreListsNotTruncated;
    ErrorCellDictionary errorScoreConsolidatedCells;
    int32_t exitScore = 0;
    int32_t centerScore = 0;
    int32_t longestHighwayScore = 0;
    int32_t longestRailwayScore = 0;
    int32_t villagesScore = 0;
    int32_t villagesCounter = 0;
    int32_t expansionScore = 0;
    int32_t errorScore = 0;  // open ends times the error multiplier; not part of the total
    int32_t firstGoalScore = 0;
    int32_t secondGoalScore = 0;
    int32_t thirdGoalScore = 0;

    ZEVPlayerScore Copy() const { return *this; }

    // Everything but the error score; the final result of a board is TotalScore + ErrorScore.
    // Multipliers come from configuration, so the sum wraps as 32-bit instead of overflowing.
    int32_t GetPlayerScore() const {
        uint32_t sum = 0;
        for (int32_t part : {exitScore, centerScore, longestHighwayScore, longestRailwayScore, villagesScore,
                             expansionScore, firstGoalScore, secondGoalScore, thirdGoalScore})
            sum += static_cast<uint32_t>(part);
        return static_cast<int32_t>(sum);
    }
    int32_t TotalScore() const { return GetPlayerScore(); }
    int32_t ExitScore() const { return exitScore; }
    int32_t CenterScore() const { return centerScore; }
    int32_t LongestHighwayScore() const { return longestHighwayScore; }
    int32_t LongestRailwayScore() const { return longestRailwayScore; }
    int32_t VillagesScore() const { return villagesScore; }
    int32_t VillagesCounter() const { return villagesCounter; }
    int32_t ExpansionScore() const { return expansionScore; }
    int32_t ErrorScore() const { return errorScore; }
    int32_t FirstGoalScore() const { return firstGoalScore; }
    int32_t SecondGoalScore() const { return secondGoalScore; }
    int32_t ThirdGoalScore() const { return thirdGoalScore; }
    const CellList& ExitScoreConsolidatedCells() const { return exitScoreConsolidatedCells; }
    const std::vector<CellList>& ExitScoreConsolidatedNetworks() const {
        return exitScoreConsolidatedNetworks;
    }
    const CellList& CenterScoreConsolidatedCells() const { return centerScoreConsolidatedCells; }
    const CellList& LongestHighwayScoreConsolidatedCells() const {
        return longestHighwayScoreConsolidatedCells;
    }
    const CellList& LongestRailwayScoreConsolidatedCells() const {
        return longestRailwayScoreConsolidatedCells;
    }
    const DirectionList& LongestHighwayScoreConsolidatedDirections() const {
        return longestHighwayScoreConsolidatedDirections;
    }
    const DirectionList& LongestRailwayScoreConsolidatedDirections() const {
        return longestRailwayScoreConsolidatedDirections;
    }
    const CellList& VillagesScoreConsolidatedCells() const { return villagesScoreConsolidatedCells; }
    const std::vector<CellList>& ExpansionScoreLists() const { return expansionScoreLists; }
    const std::vector<CellList>& ExpansionScoreListsNotTruncated() const {
        return expansionScoreListsNotTruncated;
    }
    const ErrorCellDictionary& ErrorScoreConsolidatedCells() const { return errorScoreConsolidatedCells; }

    bool operator==(const ZEVPlayerScore&) const = default;
};

}  // namespace ZEV::Rules
