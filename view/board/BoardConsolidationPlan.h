#pragma once

#include <array>
#include <optional>

#include "view/board/BoardCellPlan.h"

// What a turn's consolidation draws: new tiles where a die box stood, outlines (with the forest groups'
// edges), and the open line ends running into empty cells, mountains or the board's edge.
namespace BoardPlan {

struct ForestTint {
    bool isPrimary = false;
    bool isSecondary = false;
};

struct OpenEnds {
    bool bleedParents = false;
    std::array<bool, 4> bleedRails{}, bleedRoads{}, bleedRailsMountain{}, bleedRoadsMountain{};  // side order
    bool countryExitParent = false;
    std::array<bool, 4> countryExits{};  // E, W, S, N
};

struct ConsolidatedCell {
    bool newTile = false;              // confirmed and a die box stood on it
    std::optional<ForestTint> forest;  // new tiles of a Wood match
    BuildingsPlan buildings;           // new tiles
    StationPlan station;               // new tiles
    bool dashed = false;
    bool placedParent = false;
    std::array<bool, 5> placed{};
    std::array<bool, 4> shadows{};  // only written when the cell has shadows
    OpenEnds openEnds;
};

struct ConsolidationPlan {
    Grid<ConsolidatedCell> cells{};
};

// hasBox: whether the view's slot of a cell holds a die box (the view's own state, handed in).
ConsolidationPlan PlanConsolidation(const IReadonlyMatchState& state, const Grid<bool>& hasBox);

// The open ends of one cell.
OpenEnds OpenEndsOf(const IReadonlyMatchState& state, const IReadonlyCell& cell);

// Whether a cell belongs to a forest group of a Wood match.
bool InForestGroup(const IReadonlyMatchState& state, CellIndex index);

}  // namespace BoardPlan
