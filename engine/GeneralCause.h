/*
 * Declares the player action record as a copyable, movable value with a polymorphic clone, and a
 * variant that also carries board cells. Callers that hold only a base pointer reach the right
 * text and clone through virtual calls; a copy by value into the base type drops the cells.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corelib/EventData.h"
#include "rules/CauseEnums.h"
#include "rules/CellIndex.h"

namespace ZEV::CauseManagement {

using ZEV::PublicAndInterfaces::CellIndex;

// One player action. Save texts and online games store and replay these records.
class GeneralCause : public StudioBrisvane::Nexo::EventData {
public:
    GeneralCause() = default;
    GeneralCause(const GeneralCause& cause) = default;
    GeneralCause& operator=(const GeneralCause& cause) = default;
    GeneralCause(GeneralCause&&) = default;
    GeneralCause& operator=(GeneralCause&&) = default;
    GeneralCause(int32_t _playerId, CauseId _causeId, std::vector<int32_t> _parameters);
    ~GeneralCause() override = default;

    virtual std::string ToString() const;
    std::unique_ptr<StudioBrisvane::Nexo::EventData> DeepCopy() const override;
    virtual std::string ToCompactString() const;

    int32_t playerId = 0;
    // A default-built cause is a PlaceTile of player 0, not an empty marker.
    CauseId causeId = CauseId::PlaceTile;
    // May be empty. For PlaceTile in a simulation, exactly two values with -2 as the second ask
    // for a dry run.
    std::vector<int32_t> parameters;
};

// A cause aimed at a board cell; only the first cell index is read.
class GeneralCauseWithIndexes : public GeneralCause {
public:
    GeneralCauseWithIndexes() = default;
    GeneralCauseWithIndexes(int32_t _playerId, CauseId _causeId, std::vector<int32_t> _parameters,
                            std::vector<CellIndex> _cellIndexes);

    std::string ToString() const override;
    std::unique_ptr<StudioBrisvane::Nexo::EventData> DeepCopy() const override;
    std::string ToCompactString() const override;

    std::vector<CellIndex> cellIndexes;
};

}  // namespace ZEV::CauseManagement
