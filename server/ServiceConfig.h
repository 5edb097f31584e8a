#pragma once

#include "server/Throttle.h"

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
    // A login beyond this many live sessions ends the account's oldest ones.
    int maxSessionsPerAccount = 5;
    std::int64_t recoveryLifetimeMillis = 3600LL * 1000;
    int busyTimeoutMillis = 5000;
    // True: every commit is on disk before the call is answered, so an acknowledged write survives power
    // loss, at one disk sync per write (a few milliseconds each on common disks, and writes queue behind
    // them). False: the journal is synced at checkpoints; an acknowledged write survives a crash or kill of
    // the server but not always a power loss.
    bool syncEveryCommit = false;

    // Failed logins lock an account, and a client address, out for a short while.
    ThrottleRule failedLoginsPerAccount{5, 15 * 60 * 1000, 60 * 1000};
    ThrottleRule failedLoginsPerAddress{20, 15 * 60 * 1000, 60 * 1000};
    // Recovery mails per account, and requests for them per client address, in an hour.
    ThrottleRule recoveryMailsPerAccount{3, 3600 * 1000, 3600 * 1000};
    ThrottleRule recoveryMailsPerAddress{10, 3600 * 1000, 3600 * 1000};

    // Requests of the older event protocol from one player: more than this many in a second are refused
    // with the protocol's throttle answer.
    ThrottleRule eventsPerPlayer{10, 1000, 1000};
    // Open lobbies one player may own.
    int maxLobbiesPerPlayer = 10;

    // Stored bytes (keys and values): an account's own data and that of the groups it created, and a group's.
    std::int64_t maxAccountBytes = 64LL * 1024 * 1024;
    std::int64_t maxGroupBytes = 1024 * 1024;
    // Game invitations waiting in one player's list, and sent by one player and still waiting.
    int maxInvitationsReceived = 50;
    int maxInvitationsSent = 100;

    // Receives one line per failed call: operation and error name only, never request content.
    std::function<void(const std::string&)> log;
};

}  // namespace server
