#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/events/EventAnswer.h"

// The way to the older event service, through the one backend connection. Answers come on the main loop,
// never inside the call.
namespace EventClient {

using Callback = std::function<void(const EventAnswer& answer)>;

// Operations of the service.
inline constexpr const char* kDeviceLogin = "EventDeviceLogin";
inline constexpr const char* kPasswordLogin = "EventPasswordLogin";
inline constexpr const char* kChangeDetails = "EventChangeDetails";
inline constexpr const char* kPlatformConnect = "EventPlatformConnect";
inline constexpr const char* kSocialConnect = "EventSocialConnect";
inline constexpr const char* kAccountDetails = "EventAccountDetails";
inline constexpr const char* kLogEvent = "EventLog";
inline constexpr const char* kPushRegistration = "EventPushRegistration";
inline constexpr const char* kMessages = "EventMessages";

// Sends one request. It carries the legacy session's ticket when there is one, else the live session's;
// `ticket` overrides both (an authentication that has not made its session yet). A failed call arrives as
// error data the error mapping knows: a dead connection or a failed service {"error": "timeout"}, a busy
// one the throttle text, an unknown session {"code": "NOTAUTHENTICATED"}, anything else {"ERROR": name}.
void Send(const std::string& operation, const nlohmann::json& request, Callback callback,
          std::optional<std::string> ticket = std::nullopt);

// The error data standing for a failed call of the given code and name.
nlohmann::json FailureErrors(int code, const std::string& name);

}  // namespace EventClient
