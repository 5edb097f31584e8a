#pragma once

#include "server/GameService.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace server::http {

struct FrontEndSettings {
    // Loopback unless the operator asks otherwise.
    std::string host = "127.0.0.1";
    // 0 picks a free port; Bind() tells which.
    int port = 8787;
    std::size_t threads = 32;
    // Covers the largest request the service accepts (16 group values of 64 KiB, escaped).
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    // Both given: the server speaks TLS only.
    std::string certFile;
    std::string keyFile;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 2;
    std::size_t keepAliveMaxRequests = 100;
    // One line per request: method, path, status, duration. Never a header or a body.
    std::function<void(const std::string&)> log;
};

using CallHandler = std::function<CallAnswer(std::string_view operation, std::string_view sessionTicket,
                                             const nlohmann::json&)>;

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

    // Connections held open with keep-alive never exceed this, so a worker is always left for a newcomer.
    std::size_t KeepAliveLimit() const;
    std::size_t OpenConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server::http
