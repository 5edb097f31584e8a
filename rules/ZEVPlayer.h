#pragma once

#include <cstdint>

#include "rules/ZEVPlayerScore.h"

namespace ZEV::Rules {

// The single player of a match with the current score and the one saved at the last change of turn.
struct ZEVPlayer {
    int32_t localId = 0;
    ZEVPlayerScore playerScore;
    ZEVPlayerScore previousPlayerScore;

    ZEVPlayer Copy() const { return *this; }
    // Only the id: the simulator keeps its own scores.
    void CopyTo(ZEVPlayer& destination) const { destination.localId = localId; }

    int32_t LocalId() const { return localId; }
    int32_t PlayerScore() const { return playerScore.TotalScore(); }
    int32_t PreviousPlayerScore() const { return previousPlayerScore.TotalScore(); }
    const ZEVPlayerScore& PlayerScoreRef() const { return playerScore; }
    const ZEVPlayerScore& PreviousPlayerScoreRef() const { return previousPlayerScore; }
};

}  // namespace ZEV::Rules
