/*
 * Builds, clones and prints one result of a cause, with or without board cells. Snapshots do not
 * travel with copies: both DeepCopy versions go through the copy constructor written out below, so
 * a clone starts without one. The texts share a head with id and player and a tail with the
 * invalid type.
 */
#include "engine/GeneralConsequence.h"

#include <utility>

namespace ZEV::CauseManagement {

using StudioBrisvane::Nexo::EventData;

namespace {

std::string Head(const GeneralConsequence& consequence) {
    return "ConsequenceId = " + Rules::EnumName(consequence.consequenceId) +
           " PlayerId = " + std::to_string(consequence.playerId);
}

// Printed for accepted results as well, where the type is None.
std::string Tail(const GeneralConsequence& consequence) {
    return "/ Invalid Type = " + Rules::EnumName(consequence.invalidType);
}

}  // namespace

// linkedSnapshot is not in this list, so it starts null in the copy. Because the list is written
// by hand, a new field that copies should keep has to be added here.
GeneralConsequence::GeneralConsequence(const GeneralConsequence& consequence)
    : EventData(consequence),
      invalidType(consequence.invalidType),
      playerId(consequence.playerId),
      consequenceId(consequence.consequenceId),
      parameters(consequence.parameters) {}

GeneralConsequence::GeneralConsequence(int32_t _playerId, ConsequenceId _consequenceId,
                                       std::vector<int32_t> _parameters, MatchSnapshot snapshot,
                                       InvalidType _invalidType)
    : invalidType(_invalidType),
      linkedSnapshot(std::move(snapshot)),
      playerId(_playerId),
      consequenceId(_consequenceId),
      parameters(std::move(_parameters)) {}

// Starts with a null snapshot; CauseValidator fills it in later when snapshots are wanted.
GeneralConsequence::GeneralConsequence(int32_t _playerId, ConsequenceId _consequenceId,
                                       std::vector<int32_t> _parameters, InvalidType _invalidType)
    : GeneralConsequence(_playerId, _consequenceId, std::move(_parameters), nullptr, _invalidType) {}

std::string GeneralConsequence::ToString() const {
    std::string text = Head(*this);
    text += parameters.empty() ? " No parameters" : " Parameters[0] = " + std::to_string(parameters.front());
    return text + Tail(*this);
}

std::unique_ptr<EventData> GeneralConsequence::DeepCopy() const {
    return std::make_unique<GeneralConsequence>(*this);
}

GeneralConsequenceWithIndexes::GeneralConsequenceWithIndexes(int32_t _playerId, ConsequenceId _consequenceId,
                                                             std::vector<int32_t> _parameters,
                                                             std::vector<CellIndex> _cellIndexes,
                                                             InvalidType _invalidType)
    : GeneralConsequence(_playerId, _consequenceId, std::move(_parameters), _invalidType),
      cellIndexes(std::move(_cellIndexes)) {}

// With cells, "No parameters" is followed by two blanks, as in the cause's text.
std::string GeneralConsequenceWithIndexes::ToString() const {
    std::string text = Head(*this);
    text += parameters.empty() ? " No parameters " : " Parameters[0] = " + std::to_string(parameters.front());
    text += cellIndexes.empty() ? " No indexes" : " Indexes[0] = " + cellIndexes.front().ToString();
    return text + Tail(*this);
}

// The implicit copy constructor of this class calls the base one, so the cells are kept and the
// snapshot is dropped.
std::unique_ptr<EventData> GeneralConsequenceWithIndexes::DeepCopy() const {
    return std::make_unique<GeneralConsequenceWithIndexes>(*this);
}

}  // namespace ZEV::CauseManagement
