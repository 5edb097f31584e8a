/*
 * Works out what the inner cells show after a turn, from the match state and the view's box grid,
 * without touching the view. PlanConsolidation fills one ConsolidatedCell per inner cell: tile
 * details for confirmed cells with a box, then solid borders or a dashed outline, then the open
 * ends from OpenEndsOf. InForestGroup feeds the borders, where a forest's edge adds to those of
 * the ordinary rule.
 */
#include "view/board/BoardConsolidationPlan.h"

#include <algorithm>

namespace BoardPlan {

using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;
using ZEV::Rules::LinkDirection;
using ZEV::Rules::LinkStatus;
using ZEV::Rules::LinkType;

namespace {

bool IsWood(const IReadonlyMatchState& state) {
    return state.MatchStateConfig().availableExpansion == Expansion::Wood;
}

bool ListHas(const std::vector<CellIndex>& list, CellIndex index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool OpenAt(const ZEV::Rules::CellLink& link) {
    return link.Type() != LinkType::None && link.LinkStatus() == LinkStatus::Unlinked;
}

}  // namespace

// Looks through every expansion list, whereas the tint in PlanConsolidation uses just the first
// two.
bool InForestGroup(const IReadonlyMatchState& state, CellIndex index) {
    if (!IsWood(state)) return false;
    for (const auto& list : state.Player().PlayerScoreRef().ExpansionScoreLists())
        if (ListHas(list, index)) return true;
    return false;
}

// Compares both link layers position by position; one open layer is enough to mark the cell.
OpenEnds OpenEndsOf(const IReadonlyMatchState& state, const IReadonlyCell& cell) {
    OpenEnds ends;
    const CellIndex at = cell.Index();
    const auto& primary = cell.CellLinks();
    const auto& secondary = cell.SecondaryCellLinks();
    for (size_t p = 0; p < primary.size(); ++p) {
        if (!OpenAt(primary[p]) && !(cell.HasSecondaryCellLinks() && OpenAt(secondary[p]))) continue;
        ends.bleedParents = true;
        // A primary link of type None cannot be open, so reaching this line with one means that
        // the secondary links exist and the one at p is open.
        const auto& link = primary[p].Type() != LinkType::None ? primary[p] : secondary[p];
        // The two index orders differ: country runs E, W, S, N and bleed runs E, W, N, S. A north
        // link at (2, 1) is on the edge and sets countryExits[3]; at (2, 2) it looks at neighbour
        // (2, 1) and sets a bleed flag at index 2.
        struct Side {
            bool onEdge;
            size_t country;
            size_t bleed;
            CellIndex neighbour;
        };
        std::optional<Side> side;
        switch (link.Direction()) {
            case LinkDirection::N:
                side = Side{at.y == 1, 3, 2, CellIndex(at.x, at.y - 1)};
                break;
            case LinkDirection::W:
                side = Side{at.x == 1, 1, 1, CellIndex(at.x - 1, at.y)};
                break;
            case LinkDirection::E:
                side = Side{at.x == kInner, 0, 0, CellIndex(at.x + 1, at.y)};
                break;
            case LinkDirection::S:
                side = Side{at.y == kInner, 2, 3, CellIndex(at.x, at.y + 1)};
                break;
            default:
                break;
        }
        if (!side) continue;
        if (side->onEdge) {
            ends.countryExitParent = true;
            ends.countryExits[side->country] = true;
            continue;
        }
        const auto* neighbour = state.Board().GetCell(side->neighbour);
        const bool mountain = neighbour && neighbour->Type() == FaceType::Mountain;
        if (link.Type() == LinkType::Railway) {
            (mountain ? ends.bleedRailsMountain : ends.bleedRails)[side->bleed] = true;
        } else if (link.Type() == LinkType::Highway) {
            (mountain ? ends.bleedRoadsMountain : ends.bleedRoads)[side->bleed] = true;
        }
    }
    return ends;
}

ConsolidationPlan PlanConsolidation(const IReadonlyMatchState& state, const Grid<bool>& hasBox) {
    ConsolidationPlan plan;
    const auto& lists = state.Player().PlayerScoreRef().ExpansionScoreLists();
    for (int x = 1; x <= kInner; ++x)
        for (int y = 1; y <= kInner; ++y) {
            const auto& cell = InnerCell(state, x, y);
            ConsolidatedCell& c = plan.cells[x - 1][y - 1];
            c.newTile = cell.IsConfirmed() && hasBox[x - 1][y - 1];
            if (c.newTile) {
                // List 0 gives the primary tint and list 1 the secondary. A cell found in both
                // gets both, and a list that does not exist counts as false.
                if (IsWood(state))
                    c.forest = ForestTint{!lists.empty() && ListHas(lists[0], cell.Index()),
                                          lists.size() >= 2 && ListHas(lists[1], cell.Index())};
                c.buildings = UpdatedBuildings(cell);
                c.station = ConsolidatedStation(cell);
            }
            if (cell.Type() != FaceType::Empty && cell.IsConfirmed()) {
                c.placedParent = true;
                const bool inForest = InForestGroup(state, cell.Index());
                const auto neighbours = cell.Surrounding();
                const auto byRule = PlacedBorders(state, cell);
                for (size_t l = 0; l < 4; ++l) {
                    if (!IsInner(neighbours[l])) {
                        c.shadows[l] = inForest;
                        c.placed[l] = true;
                        continue;
                    }
                    // A forest's outline runs where a member meets an inner cell outside any
                    // group. Two neighbouring members get no edge between them, even from
                    // different lists, though byRule can still ask for a border.
                    const bool edge = inForest && !InForestGroup(state, neighbours[l]);
                    c.shadows[l] = edge;
                    c.placed[l] = edge || byRule[l];
                }
                c.placed[4] = c.placed[3];
            } else {
                c.dashed = true;
            }
            c.openEnds = OpenEndsOf(state, cell);
        }
    return plan;
}

}  // namespace BoardPlan
