/*
 * Builds consequences and reads causes for the handlers, so that refusals share one form:
 * InvalidCauseReceived with the parameters of the cause handed back unchanged.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/ConsequenceList.h"
#include "engine/GeneralCause.h"
#include "rules/ZEVBoard.h"

// Small helpers the handlers share: consequence builders and cause reading.
namespace ZEV::CauseManagement::Handlers {

using PublicAndInterfaces::CellIndex;

inline ConsequencePtr Plain(int32_t playerId, ConsequenceId id, std::vector<int32_t> parameters,
                            InvalidType invalidType = InvalidType::None) {
    return std::make_shared<GeneralConsequence>(playerId, id, std::move(parameters), invalidType);
}

inline ConsequencePtr WithCells(int32_t playerId, ConsequenceId id, std::vector<int32_t> parameters,
                                std::vector<CellIndex> cells, InvalidType invalidType = InvalidType::None) {
    return std::make_shared<GeneralConsequenceWithIndexes>(playerId, id, std::move(parameters),
                                                           std::move(cells), invalidType);
}

// Refusals carry player 0.
inline void RefusePlain(ConsequenceList& list, const GeneralCause& cause, InvalidType why) {
    list.push_back(Plain(0, ConsequenceId::InvalidCauseReceived, cause.parameters, why));
}
// The caller supplies the cells because they can differ from those in the cause, such as the tiles
// a removal would cut off.
inline void RefuseWithCells(ConsequenceList& list, const GeneralCause& cause, InvalidType why,
                            std::vector<CellIndex> cells) {
    list.push_back(
        WithCells(0, ConsequenceId::InvalidCauseReceived, cause.parameters, std::move(cells), why));
}

// Null when the cause is not of the type that carries cells. Otherwise the pointer refers to the
// caller's object and lives only as long as it does.
inline const GeneralCauseWithIndexes* WithIndexes(const GeneralCause& cause) {
    return dynamic_cast<const GeneralCauseWithIndexes*>(&cause);
}

inline bool IsInner(CellIndex index) {
    return index.x >= 1 && index.x <= Rules::ZEVBoard::kInnerSizeX && index.y >= 1 &&
           index.y <= Rules::ZEVBoard::kInnerSizeY;
}

// Visits x = 1 with each y, then x = 2, and cannot be ended early: a return inside visit only
// skips that cell.
template <typename F>
void ForEachInnerCell(F&& visit) {
    for (int32_t x = 1; x <= Rules::ZEVBoard::kInnerSizeX; ++x)
        for (int32_t y = 1; y <= Rules::ZEVBoard::kInnerSizeY; ++y) visit(CellIndex(x, y));
}

}  // namespace ZEV::CauseManagement::Handlers
