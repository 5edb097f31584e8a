/*
 * Builds, clones and prints the record of one player action, with or without board cells. The long
 * texts share one head with cause and player, then add the first parameter and first cell; the
 * compact texts pack the same values into brackets. Each class overrides the clone and both texts,
 * so calls through a base pointer keep the cells.
 */
#include "engine/GeneralCause.h"

#include <utility>

#include "corelib/CompositeFormat.h"

namespace ZEV::CauseManagement {

using StudioBrisvane::Nexo::EventData;
using StudioBrisvane::Nexo::Format;

namespace {

std::string Head(const GeneralCause& cause) {
    return "CauseId = " + Rules::EnumName(cause.causeId) + " PlayerId = " + std::to_string(cause.playerId);
}

// Gives empty text when there is no first parameter, since front() on an empty vector is
// undefined.
std::string FirstParameterText(const std::vector<int32_t>& parameters) {
    return parameters.empty() ? std::string() : std::to_string(parameters.front());
}

}  // namespace

GeneralCause::GeneralCause(int32_t _playerId, CauseId _causeId, std::vector<int32_t> _parameters)
    : playerId(_playerId), causeId(_causeId), parameters(std::move(_parameters)) {}

std::string GeneralCause::ToString() const {
    if (parameters.empty()) return Head(*this) + " No Parameters";
    return Head(*this) + " Parameters[0] = " + std::to_string(parameters.front());
}

// The caller owns the result, a full copy including the parameter vector.
std::unique_ptr<EventData> GeneralCause::DeepCopy() const {
    return std::make_unique<GeneralCause>(*this);
}

// An absent parameter leaves its place empty but keeps the dash, so a cause without parameters
// ends in "-]".
std::string GeneralCause::ToCompactString() const {
    return Format("[{0}-{1}-{2}]",
                  {std::to_string(playerId), Rules::EnumName(causeId), FirstParameterText(parameters)});
}

GeneralCauseWithIndexes::GeneralCauseWithIndexes(int32_t _playerId, CauseId _causeId,
                                                 std::vector<int32_t> _parameters,
                                                 std::vector<CellIndex> _cellIndexes)
    : GeneralCause(_playerId, _causeId, std::move(_parameters)), cellIndexes(std::move(_cellIndexes)) {}

// Unlike the base class, "No parameters" has a small p here, followed by two blanks.
std::string GeneralCauseWithIndexes::ToString() const {
    std::string text = Head(*this);
    text += parameters.empty() ? " No parameters " : " Parameters[0] = " + std::to_string(parameters.front());
    text += cellIndexes.empty() ? " No indexes" : " Indexes[0] = " + cellIndexes.front().ToString();
    return text;
}

// Names its own class; the inherited version would build a plain GeneralCause and drop
// cellIndexes.
std::unique_ptr<EventData> GeneralCauseWithIndexes::DeepCopy() const {
    return std::make_unique<GeneralCauseWithIndexes>(*this);
}

std::string GeneralCauseWithIndexes::ToCompactString() const {
    return Format("[{0}-{1}-{2} -- {3}]",
                  {std::to_string(playerId), Rules::EnumName(causeId), FirstParameterText(parameters),
                   cellIndexes.empty() ? std::string() : cellIndexes.front().ToCompactString()});
}

}  // namespace ZEV::CauseManagement
