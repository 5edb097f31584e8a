/*
 * Builds a match state, levels an existing one with it and lists the allowed causes as text.
 * CopyTo lets player, board and dices copy themselves by their own rules and assigns the other
 * fields, so a new field must be added there by hand.
 */
#include "rules/ZEVMatchState.h"

#include <stdexcept>

#include "rules/EnumNames.h"

namespace ZEV::Rules {

ZEVMatchState::ZEVMatchState(std::shared_ptr<const ZEVRulesConfig> config)
    : matchStateConfig(std::move(config)) {
    // MatchStateConfig dereferences the pointer without a test, so null is refused here.
    if (!matchStateConfig) throw std::invalid_argument("ZEVMatchState needs a configuration");
}

void ZEVMatchState::CopyTo(ZEVMatchState& destination) const {
    if (&destination == this) return;
    // Shares the configuration object instead of cloning it.
    destination.matchStateConfig = matchStateConfig;
    destination.turnIndex = turnIndex;
    destination.maxTurnIndex = maxTurnIndex;
    destination.random = random;
    destination.activeFactoryCounter = activeFactoryCounter;
    destination.activeUniversity = activeUniversity;
    destination.usedFactory = usedFactory;
    destination.usedUniversity = usedUniversity;
    destination.usedUniversityIndex = usedUniversityIndex;
    player.CopyTo(destination.player);
    board.CopyTo(destination.board);
    // Throws when the numbers of dice or faces differ, hence the need for a common configuration.
    dices.CopyTo(destination.dices);
    // Assignment resizes at the end and overwrites in place, reusing the destination's storage.
    destination.possibleCauses = possibleCauses;
    destination.temporarySavedPossibleCauses = temporarySavedPossibleCauses;
    destination.statistics = ZEVStatistics(statistics);
    destination.goals = goals;
}

std::string ZEVMatchState::GetPossibleCausesAsString() const {
    std::string text;
    // An empty list gives an empty string.
    for (CauseId cause : possibleCauses) text += EnumName(cause) + "\n";
    return text;
}

}  // namespace ZEV::Rules
