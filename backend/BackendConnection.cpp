/*
 * Keeps the one transport, API client and callback queue that the whole process shares, in a
 * static Connection built on first use. Until Install supplies a real transport, and again after
 * Uninstall, calls are answered with an error, so Client() can be used at any time. Install
 * destroys the previous client and transport, so references obtained earlier must not be kept
 * across it.
 */
#include "backend/BackendConnection.h"

namespace {

using backend::api::CallbackQueue;
using backend::api::CallCallback;
using backend::api::CallError;
using backend::api::CallResult;

class NoTransport final : public backend::api::Transport {
public:
    explicit NoTransport(CallbackQueue& queue) : queue_(queue) {}
    void Send(const std::string&, const std::string&, const nlohmann::json&, CallCallback done) override {
        queue_.Post([done = std::move(done)] {
            if (done)
                done(CallResult{false, nullptr,
                                CallError{backend::api::kTransportErrorCode,
                                          backend::api::kTransportErrorName, "no backend is set up", 0}});
        });
    }

private:
    CallbackQueue& queue_;
};

// Member order matters: the transport is built from the queue and the client from the transport,
// and destruction runs in reverse.
struct Connection {
    CallbackQueue* queue = &CallbackQueue::Main();
    std::unique_ptr<backend::api::Transport> transport = std::make_unique<NoTransport>(*queue);
    std::unique_ptr<backend::api::ApiClient> client = std::make_unique<backend::api::ApiClient>(*transport);
};

Connection& Current() {
    static Connection connection;
    return connection;
}

}  // namespace

void BackendConnection::Install(std::unique_ptr<backend::api::Transport> transport, CallbackQueue& queue) {
    Connection& c = Current();
    // The client was built on the old transport, so it goes first.
    c.client.reset();
    c.transport = std::move(transport);
    c.queue = &queue;
    if (!c.transport) c.transport = std::make_unique<NoTransport>(queue);
    c.client = std::make_unique<backend::api::ApiClient>(*c.transport);
}

void BackendConnection::Uninstall() {
    Install(nullptr, CallbackQueue::Main());
}

backend::api::ApiClient& BackendConnection::Client() {
    return *Current().client;
}

backend::api::Transport& BackendConnection::Transport() {
    return *Current().transport;
}

CallbackQueue& BackendConnection::Queue() {
    return *Current().queue;
}

void BackendConnection::Post(std::function<void()> answer) {
    Queue().Post(std::move(answer));
}
