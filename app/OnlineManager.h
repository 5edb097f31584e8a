#pragma once

#include <optional>
#include <string>

// The backend client's view of the signed-in player; the backend client fills it at login and clears it
// at logout. Save files name the folder of online snapshots after this id.
class OnlineManager {
public:
    static inline std::optional<std::string> AuthenticatedPlayerId;
    // Set when the start-up login has ended (whatever its outcome) and again after a logout; the main page
    // unlocks its mode buttons shortly after it first sees it.
    static inline bool finishedLogin = false;
};
