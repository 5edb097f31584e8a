#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/AsynchGame.h"
#include "backend/OnlineManager.h"
#include "platform/Event.h"

// The gameplay scene's listener of the older service's challenge messages. While active, the turn and
// timer script messages go to the callbacks; the other challenge messages are read and dropped. The
// service sends none of these (turns between players do not run through it), so nothing reaches the
// callbacks unless a message is delivered by hand.
class OnlineManager::GameplayServices {
public:
    enum class GameOverCondition : int32_t { EXPIRED = 0, WON = 1, LOST = 2, DRAW = 3, TIME_OVER = 4 };

    static inline std::function<void(const AsynchGame& game)> Callback_itsYourTurn;
    static inline std::function<void(const AsynchGame& game)> Callback_playAsAITurn;
    static inline std::function<void(GameOverCondition condition, const AsynchGame& game)> Callback_gameOver;
    static inline std::function<void(const AsynchGame& game)> Callback_gameEventOccurred;  // never raised

    static bool IsModuleActive() { return isActive; }
    // A new value adds or removes the module's handlers at the message listener; the same value does
    // nothing.
    static void IsModuleActive(bool value);
    static void ClearListener();

    // The message types handled, in the order their handlers are added.
    static constexpr std::array<const char*, 8> kTypes = {
        "challengeDrawn",     "challengeLost",        "challengeWon",         "challengeExpired",
        "challengeTurnTaken", "challengeItsYourTurn", "challengePlayBotTurn", "playerTimerExpired"};

private:
    static inline bool isActive = false;
    static inline std::array<platform::ListenerId, kTypes.size()> handlers_{};
};
