#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Event.h"

// The service's pushed challenge messages, by type. A module that listens adds its handler per type; the
// message source delivers each message to the handlers of its type.
class ChallengeMessageListener {
public:
    using Message = nlohmann::json;
    using Handler = std::function<void(const Message& message)>;

    static constexpr const char* kChallengeAccepted = "challengeAccepted";
    static constexpr const char* kChallengeDeclined = "challengeDeclined";
    static constexpr const char* kChallengeJoined = "challengeJoined";
    static constexpr const char* kChallengeStarted = "challengeStarted";

    static platform::ListenerId Add(const std::string& type, Handler handler);
    static void Remove(const std::string& type, platform::ListenerId id);
    static void Deliver(const std::string& type, const Message& message);
    static size_t HandlerCount(const std::string& type);
};
