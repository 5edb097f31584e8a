/*
 * Looks up cells by linear scan, which keeps the entries in insertion order with one entry per
 * cell.
 */
#include "rules/ZEVPlayerScore.h"

namespace ZEV::Rules {

const DirectionList* ErrorCellDictionary::Find(CellIndex cell) const {
    for (const auto& [key, directions] : entries_)
        if (key == cell) return &directions;
    return nullptr;
}

DirectionList& ErrorCellDictionary::GetOrAdd(CellIndex cell) {
    for (auto& [key, directions] : entries_)
        if (key == cell) return directions;
    // Adding a cell may move the entries, so references returned earlier must not be kept.
    return entries_.emplace_back(cell, DirectionList{}).second;
}

}  // namespace ZEV::Rules
