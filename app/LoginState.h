#pragma once

#include <optional>
#include <string>

// What the layers below the backend client know of the backend login. The backend client is the only
// writer: it sets the player at login and clears him when the session goes. Save files name the folder of
// online snapshots after the id; the main screen enables its buttons once the first login attempt of the
// run has ended, whatever its outcome.
class LoginState {
public:
    static inline bool finishedLogin = false;

    static const std::optional<std::string>& PlayerId() { return playerId_; }
    static void SignedIn(std::string playerId) { playerId_ = std::move(playerId); }
    static void SignedOut() { playerId_.reset(); }

private:
    static inline std::optional<std::string> playerId_;
};
