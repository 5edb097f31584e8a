#pragma once

#include "backend/api/Transport.h"

#include <memory>
#include <string>

namespace backend::api {

// The client side of the service: keeps the session ticket of the last login and attaches it to
// every call, so callers never handle the ticket themselves.
class ApiClient {
public:
    explicit ApiClient(Transport& transport);

    // Any operation by name. A successful LoginWithEmailAddress keeps its ticket and hands the answer
    // on without it.
    void Call(const std::string& operation, const nlohmann::json& request, CallCallback done);
    // A named server function with its argument object.
    void ExecuteCloudScript(const std::string& functionName, const nlohmann::json& parameter, CallCallback done);

    bool IsClientLoggedIn() const { return !session_->ticket.empty(); }
    // The ticket calls go out under now; a refusal of a call sent under an earlier one says nothing of it.
    const std::string& SessionTicket() const { return session_->ticket; }
    const std::string& PlayerId() const { return session_->playerId; }
    void ForgetAllCredentials();

private:
    struct Session {
        std::string ticket;
        std::string playerId;
    };

    Transport& transport_;
    // Shared with pending answers, which may arrive after the client is gone.
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
};

}  // namespace backend::api
