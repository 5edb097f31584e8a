/*
 * Sends calls through the shared client and sorts their failures before the caller sees them.
 * CallFunction wraps its arguments into a request for Call, and Call passes a failed result
 * through Classify. Classify also changes the back-off counters and the login held by
 * OnlineManager, so both are already up to date when the caller's failure handler runs.
 */
#include "backend/CallRunner.h"

#include "backend/BackendConnection.h"
#include "backend/OnlineManager.h"
#include "platform/Debug.h"

namespace CallRunner {

CallFailure Classify(const backend::api::CallError& error, const std::optional<std::string>& sentUnder) {
    CallFailure failure{error, std::nullopt};
    switch (error.code) {
        case kConnectionFailed:
        case kServiceFailed:
            failure.common = PelkorError::TIMEOUT;
            break;
        case kServiceBusy:
            // Counter values 0 to 3 give GS_THROTTLE; at 4 the caller gets TOO_MANY_TRIES and the
            // count restarts at 0. The counter is only read and reset here, not raised.
            if (OnlineManager::exponentialTimer < 4) {
                failure.common = PelkorError::GS_THROTTLE;
            } else {
                failure.common = PelkorError::TOO_MANY_TRIES;
                OnlineManager::exponentialTimer = 0;
                OnlineManager::resending = false;
            }
            break;
        case kSessionExpired:
            failure.common = PelkorError::NOTAUTHENTICATED;
            // The failure stays NOTAUTHENTICATED even when the ticket is outdated; only the logout
            // is skipped. Without a `sentUnder` the comparison is left out.
            if (sentUnder && *sentUnder != BackendConnection::Client().SessionTicket()) break;
            if (OnlineManager::HasAuthenticatedPlayer()) {
                platform::Debug::LogWarning("The backend session has expired");
                OnlineManager::LogoutPlayFabSes();
            }
            break;
        default:
            break;
    }
    return failure;
}

void Call(const std::string& operation, const nlohmann::json& request, Success succeeded, Failure failed) {
    backend::api::ApiClient& client = BackendConnection::Client();
    // The ticket is read now, as the call goes out, because a new login may have replaced it by
    // the time the answer comes.
    client.Call(operation, request,
                [sentUnder = client.SessionTicket(), succeeded = std::move(succeeded),
                 failed = std::move(failed)](const backend::api::CallResult& result) {
                    if (result.ok) {
                        if (succeeded) succeeded(result.data);
                        return;
                    }
                    CallFailure failure = Classify(result.error, sentUnder);
                    if (failed) failed(failure);
                });
}

void CallFunction(const std::string& functionName, const nlohmann::json& parameter, Success succeeded,
                  Failure failed) {
    nlohmann::json request = {{"FunctionName", functionName}, {"GeneratePlayStreamEvent", true}};
    if (!parameter.is_null()) request["FunctionParameter"] = parameter;
    Call("ExecuteCloudScript", request, std::move(succeeded), std::move(failed));
}

}  // namespace CallRunner
