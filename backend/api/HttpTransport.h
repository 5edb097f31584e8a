#pragma once

#include "backend/api/CallbackQueue.h"
#include "backend/api/Transport.h"

#include <memory>
#include <string>

namespace backend::api {

struct HttpEndpoint {
    bool tls = false;
    std::string host;
    int port = 0;
};

struct HttpTransportSettings {
    HttpEndpoint endpoint;
    // Trusted certificates for https; the system's store when empty.
    std::string caCertFile;
    int connectTimeoutMillis = 3000;
    // Long enough for a password hash on a slow machine.
    int readTimeoutMillis = 15000;
};

// Parses "http://host:port" or "https://host[:port]"; throws std::invalid_argument with the reason.
// Plain http is refused beyond loopback, since tickets and passwords would cross the network in the clear.
HttpEndpoint ParseHttpEndpoint(const std::string& url);

// Reaches a junction-server. One worker thread sends the calls in order; every answer, including a
// transport failure, is posted to the caller's queue.
class HttpTransport final : public Transport {
public:
    HttpTransport(HttpTransportSettings settings, CallbackQueue& queue);
    // Calls still waiting are answered with a transport error; the queue must outlive the transport.
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    void Send(const std::string& operation, const std::string& sessionTicket, const nlohmann::json& request,
              CallCallback done) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace backend::api
