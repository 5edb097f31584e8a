#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corelib/EventData.h"
#include "rules/CauseEnums.h"
#include "rules/CellIndex.h"

namespace ZEV::Rules {
class ZEVMatchState;
}

namespace ZEV::CauseManagement {

using ZEV::PublicAndInterfaces::CellIndex;

// The match as it stood right after a cause; shared by every holder and never changed.
using MatchSnapshot = std::shared_ptr<const ZEV::Rules::ZEVMatchState>;

// One result of a cause, or the reason it was refused (invalidType other than None).
class GeneralConsequence : public StudioBrisvane::Nexo::EventData {
public:
    GeneralConsequence() = default;
    // A copy never carries the source's snapshot: whoever hands it on attaches its own.
    GeneralConsequence(const GeneralConsequence& consequence);
    GeneralConsequence& operator=(const GeneralConsequence&) = delete;
    GeneralConsequence(GeneralConsequence&&) = default;
    GeneralConsequence& operator=(GeneralConsequence&&) = default;
    GeneralConsequence(int32_t _playerId, ConsequenceId _consequenceId, std::vector<int32_t> _parameters,
                       MatchSnapshot snapshot, InvalidType _invalidType);
    GeneralConsequence(int32_t _playerId, ConsequenceId _consequenceId, std::vector<int32_t> _parameters,
                       InvalidType _invalidType);
    ~GeneralConsequence() override = default;

    virtual std::string ToString() const;
    std::unique_ptr<StudioBrisvane::Nexo::EventData> DeepCopy() const override;

    InvalidType invalidType = InvalidType::None;
    MatchSnapshot linkedSnapshot;
    int32_t playerId = 0;
    ConsequenceId consequenceId = ConsequenceId::InvalidCauseReceived;
    std::vector<int32_t> parameters;
};

// A consequence that names board cells (placements, removals, confirmed cells of a pass).
class GeneralConsequenceWithIndexes : public GeneralConsequence {
public:
    GeneralConsequenceWithIndexes() = default;
    GeneralConsequenceWithIndexes(int32_t _playerId, ConsequenceId _consequenceId,
                                  std::vector<int32_t> _parameters, std::vector<CellIndex> _cellIndexes,
                                  InvalidType _invalidType);

    std::string ToString() const override;
    std::unique_ptr<StudioBrisvane::Nexo::EventData> DeepCopy() const override;

    std::vector<CellIndex> cellIndexes;
};

}  // namespace ZEV::CauseManagement
