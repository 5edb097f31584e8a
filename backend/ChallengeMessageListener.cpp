/*
 * Keeps one event per message type in a map shared by the whole process, and passes messages on to
 * that event's listeners.
 */
#include "backend/ChallengeMessageListener.h"

#include <map>

namespace {

using Listeners = std::map<std::string, platform::Event<const ChallengeMessageListener::Message&>>;

Listeners& ByType() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

platform::ListenerId ChallengeMessageListener::Add(const std::string& type, Handler handler) {
    return ByType()[type].AddListener(std::move(handler));
}

void ChallengeMessageListener::Remove(const std::string& type, platform::ListenerId id) {
    // Indexing creates an empty event for an unknown type, so removing, delivering and counting
    // need no check first.
    ByType()[type].RemoveListener(id);
}

void ChallengeMessageListener::Deliver(const std::string& type, const Message& message) {
    ByType()[type].Invoke(message);
}

size_t ChallengeMessageListener::HandlerCount(const std::string& type) {
    return ByType()[type].listenerCount();
}
