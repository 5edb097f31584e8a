#pragma once

#include "backend/api/CallbackQueue.h"
#include "backend/api/Transport.h"
#include "server/GameService.h"

#include <memory>

namespace backend::api {

// The service inside the game, on a worker thread of its own: calls are served one at a time in the order
// they were sent, so a password hash never holds a frame, and every answer is posted to the caller's queue.
class EmbeddedTransport final : public Transport {
public:
    EmbeddedTransport(std::unique_ptr<server::GameService> service, CallbackQueue& queue);
    // Finishes the call being served; calls still waiting are answered with a transport error. The queue
    // must outlive the transport.
    ~EmbeddedTransport() override;
    EmbeddedTransport(const EmbeddedTransport&) = delete;
    EmbeddedTransport& operator=(const EmbeddedTransport&) = delete;

    void Send(const std::string& operation, const std::string& sessionTicket, const nlohmann::json& request,
              CallCallback done) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace backend::api
