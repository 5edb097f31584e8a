#pragma once

#include <array>

#include "backend/ChallengeMessageListener.h"
#include "backend/OnlineManager.h"
#include "platform/Event.h"

// The lobbies' listener of pushed challenge messages: while active, each message of its four types goes
// to the matching callback. The callbacks are multicast; lobby logic adds its handlers and never removes
// them.
class OnlineManager::LobbyServices {
public:
    using Message = ChallengeMessageListener::Message;

    static inline platform::Event<const Message&> Callback_challengeAccepted;
    static inline platform::Event<const Message&> Callback_challengeDeclined;
    static inline platform::Event<const Message&> Callback_challengeJoined;
    static inline platform::Event<const Message&> Callback_challengeStarted;

    static bool IsModuleActive() { return isActive; }
    // A new value adds or removes the module's handlers at the message listener; the same value does
    // nothing.
    static void IsModuleActive(bool value);

private:
    static inline bool isActive = false;
    static inline std::array<platform::ListenerId, 4> handlers_{};
};
