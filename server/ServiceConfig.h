#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace server {

struct ServiceConfig {
    // Holds the database file and the mail outbox; nothing from a request ever extends this path.
    std::string dataDir;
    // PBKDF2 rounds for new password hashes; tests lower it, stored hashes keep their own count.
    int passwordIterations = 600000;
    std::int64_t sessionLifetimeMillis = 7LL * 24 * 3600 * 1000;
    std::int64_t recoveryLifetimeMillis = 3600LL * 1000;
    int busyTimeoutMillis = 5000;
    // Receives one line per failed call: operation and error name only, never request content.
    std::function<void(const std::string&)> log;
};

}  // namespace server
