/*
 * Serves each call on the calling thread before Send returns, then posts the finished answer to
 * the callback queue, which runs the caller's callback later.
 */
#include "backend/api/InProcessTransport.h"

namespace backend::api {

InProcessTransport::InProcessTransport(std::unique_ptr<server::GameService> service, CallbackQueue& queue)
    : service_(std::move(service)), queue_(queue) {}

void InProcessTransport::Send(const std::string& operation, const std::string& sessionTicket,
                              const nlohmann::json& request, CallCallback done) {
    server::CallAnswer answer = service_->Call(operation, sessionTicket, request);
    CallResult result{answer.ok, std::move(answer.data),
                      CallError{answer.error.code, std::move(answer.error.name), std::move(answer.error.message),
                                answer.error.retryAfterSeconds}};
    // Both callback and result are moved into the closure, since the locals are gone by the time
    // the queue runs it.
    queue_.Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace backend::api
