#pragma once

#include "server/GameService.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace server::http {

struct FrontEndSettings {
    // Loopback unless the operator asks otherwise.
    std::string host = "127.0.0.1";
    // 0 picks a free port; Bind() tells which.
    int port = 8787;
    // Workers: requests served at once, each with its own database connection. Connections waiting for a
    // request hold none. 64 served two hundred lobby pollers on loopback as well as 128 or 256 did, where
    // 32 and fewer left requests queueing for a worker.
    std::size_t threads = 64;
    // Covers the largest request the service accepts (16 group values of 64 KiB, escaped).
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    // Both given: the server speaks TLS only.
    std::string certFile;
    std::string keyFile;
    // The whole request head (request line and headers): its deadline, counted from a new connection's
    // start or from a kept connection's first byte, its size and its number of header lines.
    int headTimeoutMillis = 5000;
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxHeaderLines = 64;
    // Per client address: open connections, and workers its requests may hold at once (0: half of them).
    std::size_t maxConnectionsPerAddress = 64;
    std::size_t maxWorkersPerAddress = 0;
    // Each read of a request body, each write of an answer.
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    // How long an idle connection is kept for its next request; an idle one costs a descriptor, no worker.
    int keepAliveSeconds = 15;
    std::size_t keepAliveMaxRequests = 100;
    // One line per request: method, path, status, duration. Never a header, a body or an address.
    std::function<void(const std::string&)> log;
    // Routes beside the operations (the bug report's), installed with the same limits and logging.
    std::function<void(httplib::Server&)> extraRoutes;
};

// `clientAddress` is the peer's IP address, for the limits the service keeps per address.
using CallHandler = std::function<CallAnswer(std::string_view operation, std::string_view sessionTicket,
                                             const nlohmann::json&, std::string_view clientAddress)>;

// Serves the operations of the backend service over HTTP.
class HttpFrontEnd {
public:
    // Throws std::runtime_error when the TLS files cannot be used.
    HttpFrontEnd(FrontEndSettings settings, CallHandler handler);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Opens the listening socket and returns its port; throws std::runtime_error when it cannot.
    int Bind();
    // Serves until Stop(); connections made after Bind() wait in the backlog until then.
    void Serve();
    // From any thread, also before Serve() has started.
    void Stop();

    std::size_t OpenConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server::http
