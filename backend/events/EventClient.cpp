/*
 * Sends event operations over the shared backend connection and turns each result into an
 * EventAnswer, with failures recast as an "errors" object. Callers thus treat a dead connection
 * and a refusal by the service alike.
 */
#include "backend/events/EventClient.h"

#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/OnlineManager.h"

namespace EventClient {

nlohmann::json FailureErrors(int code, const std::string& name) {
    switch (code) {
        case CallRunner::kConnectionFailed:
        case CallRunner::kServiceFailed:
            return {{"error", "timeout"}};
        case CallRunner::kServiceBusy:
            // OnlineManager::checkErrors searches for this exact text, so the two have to stay in
            // step.
            return {{"throttle", "RUNTIME_API_REQUESTS_LIVE_SECOND"}};
        case CallRunner::kSessionExpired:
            return {{"code", "NOTAUTHENTICATED"}};
        default:
            return {{"ERROR", name}};
    }
}

void Send(const std::string& operation, const nlohmann::json& request, Callback callback,
          std::optional<std::string> ticket) {
    auto done = [callback = std::move(callback)](const backend::api::CallResult& result) {
        EventAnswer answer;
        // A successful body that is not an object becomes {}, so callbacks can look up members
        // directly.
        if (result.ok)
            answer.data = result.data.is_object() ? result.data : nlohmann::json::object();
        else
            answer.data = {{"errors", FailureErrors(result.error.code, result.error.name)}};
        if (callback) callback(answer);
    };
    // Only the presence of `ticket` is tested, so an explicit one wins even when it is empty.
    if (!ticket) {
        OnlineManager* facade = OnlineManager::Instance();
        if (facade && facade->ses && !facade->ses->authToken.empty()) ticket = facade->ses->authToken;
    }
    if (ticket)
        BackendConnection::Transport().Send(operation, *ticket, request, std::move(done));
    else
        BackendConnection::Client().Call(operation, request, std::move(done));
}

}  // namespace EventClient
