/*
 * Turns script messages about turns and timers into calls of the gameplay callbacks. Activating
 * the module registers one handler per message type; the turn and timer handlers find the script
 * data, check its fields, build a partial AsynchGame and pass it on. The callbacks are static and
 * are read when a message arrives, so they may be set before or after activation.
 */
#include "backend/events/OnlineManagerGameplayServices.h"

#include <optional>
#include <string>

#include "backend/ChallengeMessageListener.h"
#include "backend/events/EventLogText.h"
#include "platform/Debug.h"

using nlohmann::json;
using Gameplay = OnlineManager::GameplayServices;

namespace {

// The script data of a message; older messages carry it at the top.
const json& DataOf(const json& message) {
    // The result refers into the message itself, so it must not outlive it. A "data" entry that is
    // not an object is passed over and the message's top level is used.
    auto data = message.find("data");
    return data != message.end() && data->is_object() ? *data : message;
}

std::optional<std::string> TextOf(const json& data, const char* key) {
    auto it = data.find(key);
    // A value of another type counts as missing: an id sent as the number 12 gives nullopt, not
    // "12".
    if (it == data.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

const json* ObjectOf(const json& data, const char* key) {
    auto it = data.find(key);
    // The pointer leads into the given data and is valid only as long as that data is.
    return it != data.end() && it->is_object() ? &*it : nullptr;
}

void ItsYourTurn(const json& message) {
    const json& data = DataOf(message);
    const json* record = ObjectOf(data, "challenge_data");
    auto challengeId = TextOf(data, "challengeId");
    auto playerId = TextOf(data, "currentPlayerId");
    // Checked before the fields, so a message nobody listens for is logged as unheard even when it
    // is also incomplete.
    if (!Gameplay::Callback_itsYourTurn) {
        platform::Debug::Log("#PELKOR# [CUSTOM] UNHEARD ChallengeItsYourTurn " + challengeId.value_or(""));
        return;
    }
    if (!record || !challengeId || !playerId) {
        platform::Debug::Log("#PELKOR# [CUSTOM] INVALID ChallengeItsYourTurn MESSAGE : " +
                             EventLogJson(message));
        return;
    }
    // The check above guarantees that all three dereferenced values are present.
    Gameplay::Callback_itsYourTurn(AsynchGame::CreatePartial(*challengeId, *playerId, *record));
}

void PlayBotTurn(const json& message) {
    const json& data = DataOf(message);
    const json* record = ObjectOf(data, "challenge_data");
    auto challengeId = TextOf(data, "challengeId");
    auto playerId = TextOf(data, "currentPlayerId");
    auto local = data.find("currentPlayerLocalId");
    // The local id must be a number for the message to count as valid, but its value is not passed
    // to the callback.
    const bool hasLocal = local != data.end() && local->is_number();
    if (hasLocal && record && challengeId && playerId && Gameplay::Callback_playAsAITurn) {
        Gameplay::Callback_playAsAITurn(AsynchGame::CreatePartial(*challengeId, *playerId, *record));
    } else if (Gameplay::Callback_playAsAITurn) {
        platform::Debug::Log("#PELKOR# [CUSTOM] INVALID ChallengePlayBotTurn MESSAGE : " +
                             EventLogJson(message));
    } else {
        platform::Debug::Log("#PELKOR# [CUSTOM] UNHEARD ChallengePlayBotTurn " + challengeId.value_or(""));
    }
}

void TimerExpired(const json& message) {
    const json& data = DataOf(message);
    const json* record = ObjectOf(data, "challenge_data");
    auto challengeId = TextOf(data, "challengeId");
    auto playerId = TextOf(data, "playerId");
    const std::string logged = record ? EventLogJson(*record) : "null";
    // Only the challenge id is required. A missing player becomes an empty id and a missing record
    // an empty object, so the game over still gets through.
    if (challengeId && Gameplay::Callback_gameOver)
        Gameplay::Callback_gameOver(Gameplay::GameOverCondition::TIME_OVER,
                                    AsynchGame::CreatePartial(*challengeId, playerId.value_or(""),
                                                              record ? *record : json::object()));
    platform::Debug::Log(logged);
}

// Drawn, lost, won, expired and turn taken: the game's own record tells the scene.
void Ignored(const json&) {}

}  // namespace

void Gameplay::IsModuleActive(bool value) {
    // Without this check a second activation would add the handlers again and overwrite the ids
    // needed to remove the first set.
    if (value == isActive) return;
    isActive = value;
    // Paired with kTypes by index: the first five types are ignored and the last three have
    // working handlers. A change of order in one list needs the same change in the other.
    const std::array<ChallengeMessageListener::Handler, kTypes.size()> handlers = {
        Ignored, Ignored, Ignored, Ignored, Ignored, ItsYourTurn, PlayBotTurn, TimerExpired};
    for (size_t i = 0; i < kTypes.size(); ++i) {
        if (value) {
            handlers_[i] = ChallengeMessageListener::Add(kTypes[i], handlers[i]);
        } else {
            ChallengeMessageListener::Remove(kTypes[i], handlers_[i]);
            handlers_[i] = {};
        }
    }
}

// Clears the callbacks but leaves the handlers registered; IsModuleActive(false) removes those.
void Gameplay::ClearListener() {
    Callback_itsYourTurn = nullptr;
    Callback_playAsAITurn = nullptr;
    Callback_gameOver = nullptr;
    Callback_gameEventOccurred = nullptr;
}
