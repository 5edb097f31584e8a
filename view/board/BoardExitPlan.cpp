/*
 * Turns the exits on the board's ring into marks on the inner cells beside them. PlanExits walks
 * the ring, finds the inner cell next to an exit and lets Mark record whether that cell is open,
 * placed without a link, or linked outward. Marks for different sides add up, while the parent
 * flags are overwritten by each further exit of the same kind.
 */
#include "view/board/BoardExitPlan.h"

namespace BoardPlan {

using ZEV::Rules::FaceType;
using ZEV::Rules::LinkDirection;
using ZEV::Rules::LinkStatus;

namespace {

void Mark(ExitMarks& marks, bool highway, const IReadonlyCell& beside, LinkDirection d, size_t side) {
    const bool open = beside.Type() == FaceType::Empty || !beside.IsConfirmed();
    const auto slot = static_cast<size_t>(d);
    // The direction's enum value doubles as the index into the link arrays. An open cell's links
    // are not read, so it never counts as connected.
    const bool connected = !open && (beside.CellLinks()[slot].LinkStatus() == LinkStatus::Linked ||
                                     beside.SecondaryCellLinks()[slot].LinkStatus() == LinkStatus::Linked);
    ExitKindMarks& kind = highway ? marks.road : marks.rail;
    marks.container = true;
    // The two parents are opposites: wires[side] and exits[side] are both set, and the parent
    // flags choose between them.
    kind.wireParent = !connected;
    kind.wires[side] = true;
    kind.wireChild[side] = open;
    kind.exitsParent = connected;
    kind.exits[side] = true;
}

}  // namespace

Grid<ExitMarks> PlanExits(const IReadonlyMatchState& state) {
    Grid<ExitMarks> plan{};
    const auto& board = state.Board();
    for (int y = 0; y <= kInner + 1; ++y) {
        for (int x = 0; x <= kInner + 1; ++x) {
            if (IsInner(CellIndex(x, y))) continue;
            const auto content = board.GetCell(CellIndex(x, y))->SpecialContent();
            if (content != CellSpecialContent::HighExit && content != CellSpecialContent::RailExit) continue;
            const bool highway = content == CellSpecialContent::HighExit;
            struct Edge {
                bool on;
                CellIndex beside;
                LinkDirection d;
                size_t side;
            };
            // For example, an exit at (0, 2) lies beside (1, 2) and is marked in plan[0][1] with
            // direction W and side 1.
            const Edge edges[] = {
                {x == 0, CellIndex(1, y), LinkDirection::W, 1},
                {x == kInner + 1, CellIndex(kInner, y), LinkDirection::E, 0},
                {y == 0, CellIndex(x, 1), LinkDirection::N, 2},
                {y == kInner + 1, CellIndex(x, kInner), LinkDirection::S, 3},
            };
            for (const Edge& e : edges) {
                if (!e.on || !IsInner(e.beside)) continue;  // the ring's corners touch no inner cell
                Mark(plan[e.beside.x - 1][e.beside.y - 1], highway, *board.GetCell(e.beside), e.d, e.side);
            }
        }
    }
    return plan;
}

}  // namespace BoardPlan
