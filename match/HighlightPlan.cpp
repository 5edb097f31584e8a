/*
 * Turns a selected die into the causes that would put it on a cell, and tries them on empty inner
 * cells to find where the rules refuse it. BatchFor picks the causes from the highlight's op,
 * index and flags; RefusedCells calls it once per empty cell and hands each batch to
 * SelectionPlan::DryRun. When the die already lies on the board, the removal stands before the
 * placement in the batch.
 */
#include "match/HighlightPlan.h"

#include <memory>
#include <utility>

#include "engine/GeneralCause.h"

namespace HighlightPlan {

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralCauseWithIndexes;
using ZEV::Rules::FaceType;
using Op = Highlight::Op;

namespace {

// Die indexes above this in the base operations stand for a factory copy.
constexpr int32_t kLastRouteIndex = 9;

// Carries one parameter and one cell. The placements use it, and so does a factory copy's removal,
// which is the one removal here that names a cell.
std::shared_ptr<const GeneralCause> At(const Context& ctx, CauseId id, int32_t parameter, CellIndex cell) {
    return std::make_shared<GeneralCauseWithIndexes>(ctx.localId, id, std::vector<int32_t>{parameter},
                                                     std::vector<CellIndex>{cell});
}

std::shared_ptr<const GeneralCause> Plain(const Context& ctx, CauseId id, int32_t parameter) {
    return std::make_shared<GeneralCause>(ctx.localId, id, std::vector<int32_t>{parameter});
}

}  // namespace

CauseBatch BatchFor(const Highlight& h, CellIndex cell, CellIndex lastClicked, const Context& ctx) {
    const int32_t i = h.index;
    const auto copyAt = [&] { return At(ctx, CauseId::PlaceFactoryDuplicated, ctx.copySource, cell); };
    // The removal sends the die's own index and the last clicked cell, while the placement sends
    // ctx.copySource and the cell being tried.
    const auto copyRemoval = [&] { return At(ctx, CauseId::RemoveFactoryDuplicated, i, lastClicked); };
    switch (h.op) {
        case Op::Base:
            // Index 9 is still an ordinary tile and goes on below; index 10 is handled like
            // Op::Factory.
            if (i > kLastRouteIndex) {
                if (h.withRemove) return {copyRemoval(), copyAt()};
                return {copyAt()};
            }
            if (h.withRemove)
                return {Plain(ctx, CauseId::RemoveTile, i), At(ctx, CauseId::PlaceTile, i, cell)};
            return {At(ctx, CauseId::PlaceTile, i, cell)};
        case Op::Special: {
            const CauseId place = h.university ? CauseId::PlaceUniversity : CauseId::PlaceSpecialTile;
            const CauseId remove = h.university ? CauseId::RemoveUniversity : CauseId::RemoveSpecialTile;
            if (h.withRemove) return {Plain(ctx, remove, i), At(ctx, place, i, cell)};
            return {At(ctx, place, i, cell)};
        }
        case Op::Expansion:
            if (h.withRemove)
                return {Plain(ctx, CauseId::RemoveExpansionTile, i),
                        At(ctx, CauseId::PlaceExpansionTile, i, cell)};
            return {At(ctx, CauseId::PlaceExpansionTile, i, cell)};
        case Op::Factory:
            if (h.withRemove) return {copyRemoval(), copyAt()};
            return {copyAt()};
        case Op::None:
            break;
    }
    // Reached for Op::None: an empty batch, with no cause to try.
    return {};
}

std::vector<CellIndex> RefusedCells(ZEVSimulator& simulator, const IReadonlyMatchState& live,
                                    const IReadonlyMatchState& snapshot, const Highlight& highlight,
                                    CellIndex lastClicked, const Context& ctx) {
    std::vector<CellIndex> refused;
    const auto& board = snapshot.Board();
    for (int32_t a = 0; a < ZEV::Rules::ZEVBoard::kInnerSizeX; ++a)
        for (int32_t b = 0; b < ZEV::Rules::ZEVBoard::kInnerSizeY; ++b) {
            // The loops count from 0 but inner cells start at 1, so a = 0, b = 0 tries cell (1,
            // 1).
            const CellIndex cell(a + 1, b + 1);
            // Emptiness is read from the snapshot, while the dry run below works on the live
            // state.
            if (board.GetCell(cell)->Type() != FaceType::Empty) continue;
            ZEV::CauseManagement::ConsequenceList consequences;
            if (!SelectionPlan::DryRun(simulator, live, BatchFor(highlight, cell, lastClicked, ctx),
                                       consequences))
                refused.push_back(cell);
        }
    return refused;
}

}  // namespace HighlightPlan
