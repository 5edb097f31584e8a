/*
 * Forwards four kinds of challenge message to the matching lobby events while the module is
 * active, by adding one listener each when it is switched on and removing them when it is switched
 * off.
 */
#include "backend/OnlineManagerLobbyServices.h"

namespace {

using L = ChallengeMessageListener;
using Callback = platform::Event<const L::Message&>;

struct Route {
    const char* type;
    Callback* callback;
};

// The order must stay the same between calls, since a route's index also picks its slot in
// `handlers_`.
std::array<Route, 4> Routes() {
    using S = OnlineManager::LobbyServices;
    return {Route{L::kChallengeAccepted, &S::Callback_challengeAccepted},
            Route{L::kChallengeDeclined, &S::Callback_challengeDeclined},
            Route{L::kChallengeJoined, &S::Callback_challengeJoined},
            Route{L::kChallengeStarted, &S::Callback_challengeStarted}};
}

}  // namespace

void OnlineManager::LobbyServices::IsModuleActive(bool value) {
    // Switching on twice would overwrite the stored handlers, and the first ones could no longer
    // be removed.
    if (value == isActive) return;
    isActive = value;
    const auto routes = Routes();
    for (size_t i = 0; i < routes.size(); ++i) {
        if (value) {
            Callback* callback = routes[i].callback;
            handlers_[i] =
                L::Add(routes[i].type, [callback](const L::Message& message) { callback->Invoke(message); });
        } else {
            L::Remove(routes[i].type, handlers_[i]);
            handlers_[i] = {};
        }
    }
}
