#pragma once

#include <cstdint>
#include <functional>

#include "app/GameInstance.h"
#include "platform/Routine.h"

struct PelkorErrorOccurence;

// The score-attack result screen as the match's end reaches it; the real screen lives with the result
// screens above the match.
class ScoreAttackResultsBase {
public:
    // No error is a null pointer.
    using ErrorCallback = std::function<void(const PelkorErrorOccurence* error)>;

    virtual ~ScoreAttackResultsBase() = default;

    // Sets the screen up for the score; the acknowledge button runs gameOverInit. Calls callback with no
    // error before it returns.
    virtual void Init(const GameInstance& gameInstance, std::function<void()> gameOverInit,
                      ErrorCallback callback, int32_t score) = 0;
    // Fetches the signed-in player's profile and runs callback once it is in; a throttled fetch is sent
    // again after the back-off, any other failure shows the networking error and never runs callback.
    virtual platform::Routine GetOnlinePlayerInfo(std::function<void()> callback) = 0;
    virtual void Show() = 0;
};
