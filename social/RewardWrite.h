#pragma once

#include <cstdint>
#include <functional>

#include "rules/Enums.h"

// Writes a result's reward for the signed-in player: his profile read afresh, the deck of `expansion` raised
// by deckGain (when he has that deck), then his experience by deckGain + baseGain, never above level 100.
// The session's experience follows at once. Everything is copied: the write completes after the screen
// that asked for it has gone. done runs after the experience write, written or not.
void WriteReward(ZEV::Rules::Expansion expansion, int32_t deckGain, int32_t baseGain,
                 std::function<void()> done);
