#pragma once

#include "server/ServiceError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace server::http {

// One operation is one POST to kApiPrefix + <operation name> with a JSON object body. Success answers 200
// with the response body; failure answers a 4xx/5xx status with the error envelope as the body.
inline constexpr std::string_view kApiPrefix = "/api/";
inline constexpr const char* kTicketHeader = "X-Session-Ticket";
inline constexpr const char* kJsonType = "application/json";

// Service codes map to statuses only for proxies and log readers; clients read the envelope.
int HttpStatusFor(int errorCode);

nlohmann::json EnvelopeJson(const ErrorInfo& error);

// A whole HTTP/1.1 answer carrying the envelope that closes the connection, for the answers given before
// a request reaches the router (a head too slow or too large, a connection refused).
std::string ClosingAnswer(int status, const ErrorInfo& error);

}  // namespace server::http
