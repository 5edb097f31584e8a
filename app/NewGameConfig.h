/*
 * Holds the settings of a new online game, derives its time limit and human player count, and
 * lists its fields for JSON visitors.
 */
#pragma once

#include <cstdint>

// A new online game as the game-creation screens ask for it.
struct NewGameConfig {
    int32_t randomSeed = 0;
    int32_t botCount = 0;
    int32_t playerCount = 0;
    int32_t startingPlayer = 0;
    int32_t maxWaitingTimeInMinutes = 0;
    int32_t maxPlayerGameTimeInMinutes = 0;
    bool linearTurnOrder = false;
    bool isRanked = false;

    // With 10 minutes of waiting, 30 per player and 4 players this gives 10 + 30 * 4 = 130.
    int32_t EndTimeInMinutes() const {
        return maxWaitingTimeInMinutes + maxPlayerGameTimeInMinutes * playerCount;
    }
    // playerCount includes the bots.
    int32_t ActivePlayerCount() const { return playerCount - botCount; }

    // The quoted names are the JSON names, so renaming one changes the format.
    template <class V>
    void VisitJson(V& v) {
        v("randomSeed", randomSeed);
        v("botCount", botCount);
        v("playerCount", playerCount);
        v("startingPlayer", startingPlayer);
        v("maxWaitingTimeInMinutes", maxWaitingTimeInMinutes);
        v("maxPlayerGameTimeInMinutes", maxPlayerGameTimeInMinutes);
        v("linearTurnOrder", linearTurnOrder);
        v("isRanked", isRanked);
    }
};
