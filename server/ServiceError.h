#pragma once

#include <stdexcept>
#include <string>

namespace server {

// Numeric codes are part of what clients map (e-mail taken, name taken, unknown account...), so they
// never change once published.
enum class ErrorCode : int {
    InvalidParams = 1000,
    AccountNotFound = 1001,
    RecoveryEmailNotFound = 1005,
    EmailAddressNotAvailable = 1006,
    NameNotAvailable = 1058,
    NotAuthenticated = 1074,
    NotAuthorized = 1089,
    NotFound = 1090,
    InvalidRecoveryToken = 1091,
    UnknownOperation = 1092,
    UnknownFunction = 1093,
    InsufficientBalance = 1094,
    // A write that would take an account, a group or a player's invitations past its quota.
    QuotaExceeded = 1095,
    InvalidEmailOrPassword = 1142,
    ServiceBusy = 1199,
    InternalError = 1500,
};

const char* ErrorName(ErrorCode code);

// The error envelope every failed call answers with.
struct ErrorInfo {
    int code = 0;
    std::string name;
    std::string message;
    int retryAfterSeconds = 0;
};

ErrorInfo MakeError(ErrorCode code, std::string message, int retryAfterSeconds = 0);

// Thrown by operation handlers; the dispatcher turns it into the envelope and rolls the transaction back.
class ApiError : public std::runtime_error {
public:
    ApiError(ErrorCode code, const std::string& message, int retryAfterSeconds = 0)
        : std::runtime_error(message), code_(code), retryAfter_(retryAfterSeconds) {}
    ErrorCode code() const { return code_; }
    int retryAfterSeconds() const { return retryAfter_; }
    ErrorInfo info() const { return MakeError(code_, what(), retryAfter_); }

private:
    ErrorCode code_;
    int retryAfter_;
};

}  // namespace server
