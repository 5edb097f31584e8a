#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PelkorError.h"
#include "backend/api/Transport.h"

// A failed backend call, classified once for every caller. `common` names the failures that are no
// refusal of the request: the connection or the service failing (TIMEOUT), a busy service (GS_THROTTLE,
// or TOO_MANY_TRIES once the throttle back-off has run four times) and an expired session
// (NOTAUTHENTICATED). The caller names a refusal itself.
struct CallFailure {
    backend::api::CallError error;
    std::optional<PelkorError> common;

    bool IsRefusal() const { return !common; }
    PelkorError Or(PelkorError refusal) const { return common.value_or(refusal); }
};

// Every live call of the backend client goes through here: answers come on the main loop, never inside
// the call; an expired session drops the live session.
namespace CallRunner {

inline constexpr int kConnectionFailed = 1300;
inline constexpr int kServiceFailed = 1500;
inline constexpr int kServiceBusy = 1199;
inline constexpr int kSessionExpired = 1074;

using Success = std::function<void(const nlohmann::json& answer)>;
using Failure = std::function<void(const CallFailure& failure)>;

void Call(const std::string& operation, const nlohmann::json& request, Success succeeded, Failure failed);
// A named server function through ExecuteCloudScript; the answer holds "FunctionResult" or "Error".
void CallFunction(const std::string& functionName, const nlohmann::json& parameter, Success succeeded,
                  Failure failed);

// Applies the throttle rule to the shared back-off counters and the session rule to the live session.
// `sentUnder` is the session ticket the call went out with: an expired session drops the live session only
// while that ticket is still the client's, so a late refusal of an earlier session's call keeps a newer
// login.
CallFailure Classify(const backend::api::CallError& error,
                     const std::optional<std::string>& sentUnder = std::nullopt);

}  // namespace CallRunner
