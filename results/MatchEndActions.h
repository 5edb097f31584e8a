#pragma once

#include <cstdint>

#include "app/GameInstance.h"

class IMatchController;

// What the result screens do next with the game that just ended. Each reloads the gameplay scene through
// the loading screen.
namespace MatchEndActions {

// The same configuration and seed again, under a new save path (none is written for a daily).
void Retry(IMatchController* bridge);
// A fresh score-attack board on the same dice and goals.
void NewScoreAttackGame(IMatchController* bridge);
// The same configuration with a new clock seed; no file is written. A daily played this way is practice:
// it loses its challenge index, so its score is never sent.
void NewSeed(IMatchController* bridge);

// The configuration New score-attack game plays.
ZEV::PublicAndInterfaces::ZEVRulesConfig NewScoreAttackConfig(
    const ZEV::PublicAndInterfaces::ZEVRulesConfig& current, bool isExpansion, int32_t seed);
// The low 32 bits of the local clock's tick count now.
int32_t ClockSeed();

}  // namespace MatchEndActions
