#pragma once

#include "backend/api/CallbackQueue.h"
#include "backend/api/Transport.h"
#include "server/GameService.h"

#include <memory>

namespace backend::api {

// Runs the service inside the game: the call is served at once, its answer waits on the queue.
class InProcessTransport final : public Transport {
public:
    InProcessTransport(std::unique_ptr<server::GameService> service, CallbackQueue& queue);

    void Send(const std::string& operation, const std::string& sessionTicket, const nlohmann::json& request,
              CallCallback done) override;

    server::GameService& service() { return *service_; }

private:
    std::unique_ptr<server::GameService> service_;
    CallbackQueue& queue_;
};

}  // namespace backend::api
