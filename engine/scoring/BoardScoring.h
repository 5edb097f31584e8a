#pragma once

#include "rules/RulebookConsole.h"
#include "rules/ZEVMatchState.h"
#include "rules/ZEVPlayerScore.h"

namespace ZEV::CauseManagement {
class GeneralCause;
}

namespace ZEV::CauseManagement::BoardScoring {

// What the goal step of an evaluation does.
enum class GoalStep {
    Skip,                 // a pre-placed cell at set-up: the goal scores keep their values
    Check,                // any other cause: goals are tested and valued
    CheckAndConsolidate,  // a passed turn: met goals are also marked early or late for good
};

// Evaluates the live board into the player's score: centre, open ends, exit networks, longest highway
// and railway, forest or desert, goals, villages, then the multipliers.
void CalculateScore(Rules::ZEVMatchState& state, GoalStep goals);
// The cause being handled, or null for a pre-placed cell.
void CalculateScore(Rules::ZEVMatchState& state, const GeneralCause* receivedCause);

// The end-of-match recap on the rules console.
void LogScore(Rules::IRulebookConsole& console, const Rules::ZEVPlayerScore& score);

}  // namespace ZEV::CauseManagement::BoardScoring
