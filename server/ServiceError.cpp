/*
 * Turns an error code into the parts of an error answer. MakeError casts the enum to its number,
 * looks up the matching text through ErrorName and carries the message and retry delay along, so
 * number and name come from the same code.
 */
#include "server/ServiceError.h"

namespace server {

const char* ErrorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidParams: return "InvalidParams";
        case ErrorCode::AccountNotFound: return "AccountNotFound";
        case ErrorCode::RecoveryEmailNotFound: return "RecoveryEmailNotFound";
        case ErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
        case ErrorCode::NameNotAvailable: return "NameNotAvailable";
        case ErrorCode::NotAuthenticated: return "NotAuthenticated";
        case ErrorCode::NotAuthorized: return "NotAuthorized";
        case ErrorCode::NotFound: return "NotFound";
        case ErrorCode::InvalidRecoveryToken: return "InvalidRecoveryToken";
        case ErrorCode::UnknownOperation: return "UnknownOperation";
        case ErrorCode::UnknownFunction: return "UnknownFunction";
        case ErrorCode::InsufficientBalance: return "InsufficientBalance";
        case ErrorCode::QuotaExceeded: return "QuotaExceeded";
        case ErrorCode::InvalidEmailOrPassword: return "InvalidEmailOrPassword";
        case ErrorCode::ServiceBusy: return "ServiceBusy";
        case ErrorCode::InternalError: return "InternalError";
    }
    // Reached when an integer outside the enumerators was cast to ErrorCode. Without a default
    // label, compilers can still warn about an enumerator that has no case.
    return "InternalError";
}

// A retryAfterSeconds of 0 is the declared default; the value is passed on unchanged.
ErrorInfo MakeError(ErrorCode code, std::string message, int retryAfterSeconds) {
    return ErrorInfo{static_cast<int>(code), ErrorName(code), std::move(message), retryAfterSeconds};
}

}  // namespace server
