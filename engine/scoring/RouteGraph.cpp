/*
 * Builds the graph in two passes over the stored board. The first copies each cell's state and
 * links into its node; the second runs the cells' own link test on pairs of walkable neighbours.
 * The passes can't be merged, because the second reads the types of neighbours that the scan
 * reaches later.
 */
#include "engine/scoring/RouteGraph.h"

namespace ZEV::CauseManagement::BoardScoring {

namespace {

// Walks never enter these three, so a run towards an exit ends on the cell before it.
bool IsWalkable(FaceType type) {
    return type != FaceType::Empty && type != FaceType::Exit && type != FaceType::Border;
}

}  // namespace

RouteGraph::RouteGraph(const ZEVBoard& board) : sizeX(board.StoredXSize()), sizeY(board.StoredYSize()) {
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            Node& node = nodes[static_cast<size_t>(Id(x, y))];
            node.type = cell.Type();
            node.index = cell.Index();
            node.isStation = cell.IsStation();
            node.hasSecondary = cell.HasSecondaryCellLinks();
            node.isConfirmed = cell.IsConfirmed();
            node.inner = x >= 1 && y >= 1 && x <= sizeX - 2 && y <= sizeY - 2;
            const auto around = cell.Surrounding();
            for (int s = 0; s < kSides; ++s) {
                const CellIndex n = around[static_cast<size_t>(s)];
                // Cell (3, 5) has id 3 * 9 + 5 = 32. Ids are never negative, which leaves -1 free
                // for a missing neighbour.
                node.neighbour[s] = n.x == -1 ? kNone : static_cast<int8_t>(Id(n));
                // Cells index their links by LinkDirection, nodes by Side. Translating here lets
                // the walks find the facing side as s ^ 1.
                const auto slot = static_cast<size_t>(ToDirection(static_cast<Side>(s)));
                node.link[kPrimary][s] = cell.CellLinks()[slot].Type();
                node.link[kSecondary][s] = cell.SecondaryCellLinks()[slot].Type();
                node.status[kPrimary][s] = cell.CellLinks()[slot].LinkStatus();
                node.status[kSecondary][s] = cell.SecondaryCellLinks()[slot].LinkStatus();
                node.entrySet[s] = node.link[kPrimary][s] != LinkType::None ? kPrimary : kSecondary;
            }
        }
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y) {
            Node& node = nodes[static_cast<size_t>(Id(x, y))];
            // Walks only ever stand on cells they may enter.
            if (!IsWalkable(node.type)) continue;
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            for (int s = 0; s < kSides; ++s) {
                if (node.neighbour[s] == kNone) continue;
                const Node& other = nodes[static_cast<size_t>(node.neighbour[s])];
                // canStep keeps its default of false here, so a walk that obeys it needs no type
                // test.
                if (!IsWalkable(other.type)) continue;
                const Cell& otherCell = *board.GetCell(other.index);
                bool mainLink = true;
                const LinkDirection d = ToDirection(static_cast<Side>(s));
                // Both sets are tested, since the one that applies depends on the side a walk
                // arrives through.
                node.canStep[kPrimary][s] = cell.IsLinkingSpecific(otherCell, d, true, mainLink);
                node.canStep[kSecondary][s] = cell.IsLinkingSpecific(otherCell, d, false, mainLink);
            }
        }
}

}  // namespace ZEV::CauseManagement::BoardScoring
