/*
 * Turns service errors into HTTP: a status number, a JSON envelope, and a complete raw answer for
 * a connection that is about to close. ClosingAnswer builds its body with EnvelopeJson but takes
 * the status from its caller, not from HttpStatusFor.
 */
#include "server/http/WireFormat.h"

namespace server::http {

int HttpStatusFor(int errorCode) {
    switch (static_cast<ErrorCode>(errorCode)) {
        case ErrorCode::NotAuthenticated:
            return 401;
        case ErrorCode::NotAuthorized:
        case ErrorCode::QuotaExceeded:
            return 403;
        case ErrorCode::UnknownOperation:
            return 404;
        case ErrorCode::ServiceBusy:
            return 503;
        case ErrorCode::InternalError:
            return 500;
        // Codes without a case above, unknown numbers included, count as a bad request.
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

std::string ClosingAnswer(int status, const ErrorInfo& error) {
    const char* reason = "Bad Request";
    switch (status) {
        case 408:
            reason = "Request Timeout";
            break;
        case 431:
            reason = "Request Header Fields Too Large";
            break;
        case 503:
            reason = "Service Unavailable";
            break;
        default:
            break;
    }
    // The body is built first because Content-Length needs its size in bytes.
    std::string body = EnvelopeJson(error).dump();
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                         "\r\nContent-Type: " + kJsonType +
                         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    // A zero wait sends no Retry-After header, though the envelope still carries the number.
    if (error.retryAfterSeconds > 0)
        answer += "Retry-After: " + std::to_string(error.retryAfterSeconds) + "\r\n";
    return answer + "\r\n" + body;
}

}  // namespace server::http
