#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace backend::api {

// Failures of the connection itself, never sent by the service: the server is down, too slow, or answered
// with something that is not the service's envelope.
inline constexpr int kTransportErrorCode = 1300;
inline constexpr const char* kTransportErrorName = "TransportError";

// The service's error envelope.
struct CallError {
    int code = 0;
    std::string name;
    std::string message;
    int retryAfterSeconds = 0;
};

struct CallResult {
    bool ok = false;
    nlohmann::json data;  // the response body when ok
    CallError error;      // the envelope when not ok
};

using CallCallback = std::function<void(const CallResult&)>;

// One way of reaching the backend service (in-process today, HTTP later).
class Transport {
public:
    virtual ~Transport() = default;
    // Sends one operation; `done` runs later on the caller's loop, never inside Send.
    virtual void Send(const std::string& operation, const std::string& sessionTicket,
                      const nlohmann::json& request, CallCallback done) = 0;
};

}  // namespace backend::api
