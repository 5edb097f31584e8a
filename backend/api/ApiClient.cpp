/*
 * Sends operations through the transport under the ticket of the current session. A login goes out
 * without a ticket, and its answer fills the session that later calls read. Server functions take
 * the same path, wrapped as one more operation.
 */
#include "backend/api/ApiClient.h"

namespace backend::api {

ApiClient::ApiClient(Transport& transport) : transport_(transport) {}

void ApiClient::Call(const std::string& operation, const nlohmann::json& request, CallCallback done) {
    if (operation != "LoginWithEmailAddress") {
        transport_.Send(operation, session_->ticket, request, std::move(done));
        return;
    }
    // Held weakly: once the client is gone the ticket is dropped, but the caller still gets the
    // answer.
    std::weak_ptr<Session> weak = session_;
    transport_.Send(operation, "", request, [weak, done = std::move(done)](const CallResult& result) {
        // The result is const, so the ticket is removed from a copy.
        CallResult handed = result;
        if (result.ok && result.data.contains("SessionTicket")) {
            if (auto session = weak.lock()) {
                session->ticket = result.data["SessionTicket"].get<std::string>();
                session->playerId = result.data.value("PlayFabId", "");
            }
            handed.data.erase("SessionTicket");
        }
        if (done) done(handed);
    });
}

void ApiClient::ExecuteCloudScript(const std::string& functionName, const nlohmann::json& parameter,
                                   CallCallback done) {
    Call("ExecuteCloudScript",
         {{"FunctionName", functionName}, {"FunctionParameter", parameter}, {"GeneratePlayStreamEvent", true}},
         std::move(done));
}

void ApiClient::ForgetAllCredentials() {
    session_->ticket.clear();
    session_->playerId.clear();
}

}  // namespace backend::api
