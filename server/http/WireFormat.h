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

// Deepest nesting of arrays and objects, without parsing; strings are skipped.
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace server::http
