#include "server/http/WireFormat.h"

namespace server::http {

int HttpStatusFor(int errorCode) {
    switch (static_cast<ErrorCode>(errorCode)) {
        case ErrorCode::NotAuthenticated:
            return 401;
        case ErrorCode::NotAuthorized:
            return 403;
        case ErrorCode::UnknownOperation:
            return 404;
        case ErrorCode::ServiceBusy:
            return 503;
        case ErrorCode::InternalError:
            return 500;
        default:
            return 400;
    }
}

nlohmann::json EnvelopeJson(const ErrorInfo& error) {
    return {{"code", error.code},
            {"error", error.name},
            {"message", error.message},
            {"retryAfterSeconds", error.retryAfterSeconds}};
}

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace server::http
