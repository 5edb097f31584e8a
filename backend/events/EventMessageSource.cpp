/*
 * Polls the event service for queued messages and hands each one to the listener by its type. Run
 * waits, then calls Pull if some handler is registered and a player is signed in; the callback
 * given to the request delivers the messages. The `pulling` flag is shared by all callers and
 * keeps requests from overlapping.
 */
#include "backend/events/EventMessageSource.h"

#include <algorithm>
#include <array>

#include "backend/ChallengeMessageListener.h"
#include "backend/OnlineManager.h"
#include "backend/events/EventClient.h"
#include "backend/events/EventLogText.h"
#include "backend/events/OnlineManagerGameplayServices.h"
#include "platform/Debug.h"

namespace {

bool pulling = false;

constexpr std::array kLobbyTypes = {
    ChallengeMessageListener::kChallengeAccepted, ChallengeMessageListener::kChallengeDeclined,
    ChallengeMessageListener::kChallengeJoined, ChallengeMessageListener::kChallengeStarted};

// Either sign-in is enough; the `ses` token is the one EventClient::Send uses by default.
bool SignedIn() {
    OnlineManager* facade = OnlineManager::Instance();
    return OnlineManager::HasAuthenticatedPlayer() ||
           (facade && facade->ses && !facade->ses->authToken.empty());
}

}  // namespace

bool EventMessageSource::Listening() {
    auto heard = [](const char* type) { return ChallengeMessageListener::HandlerCount(type) > 0; };
    return std::any_of(kLobbyTypes.begin(), kLobbyTypes.end(), heard) ||
           std::any_of(OnlineManager::GameplayServices::kTypes.begin(),
                       OnlineManager::GameplayServices::kTypes.end(), heard);
}

void EventMessageSource::Pull() {
    if (pulling) return;
    pulling = true;
    EventClient::Send(EventClient::kMessages, nlohmann::json::object(), [](const EventAnswer& answer) {
        // Cleared before anything else, so an error return cannot block later pulls and a handler
        // may itself call Pull.
        pulling = false;
        if (answer.HasErrors()) {
            platform::Debug::LogWarning("Event messages not pulled: " + EventLogJson(answer.Errors()));
            return;
        }
        auto messages = answer.data.find("messages");
        if (messages == answer.data.end() || !messages->is_array()) return;
        for (const auto& message : *messages) {
            // A malformed entry is skipped alone; those after it are still delivered.
            if (!message.is_object() || !message.contains("type") || !message["type"].is_string()) {
                platform::Debug::LogWarning("Event message dropped: " + EventLogJson(message));
                continue;
            }
            ChallengeMessageListener::Deliver(message["type"].get<std::string>(), message);
        }
    });
}

platform::Routine EventMessageSource::Run() {
    for (;;) {
        // Waiting comes first, so nothing is pulled at start, and both conditions are tested
        // afresh each round.
        co_await platform::WaitForSecondsRealtime(kPullSeconds);
        if (Listening() && SignedIn()) Pull();
    }
}
