#pragma once

#include "server/Operations.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// The older event protocol, served on the same store and accounts as every other operation. Its calls
// always succeed as calls: a refusal is the answer's "errors" object, whose keys and values are the ones
// the event client maps to error kinds ({"ERROR": "OWN_REQUEST"}, {"USERNAME": "TAKEN"}...). Only a
// failure of the service itself (busy database aside) answers with the error envelope.
bool IsEventOperation(std::string_view operation);
json ServeEventOperation(CallContext& ctx, std::string_view operation, std::string_view ticket,
                         const json& request);

// Thrown inside an event operation; the call's writes roll back and `errors` is answered.
class EventRefusal : public std::runtime_error {
public:
    explicit EventRefusal(json errorData) : std::runtime_error("refused"), errors(std::move(errorData)) {}
    json errors;
};
[[noreturn]] void Refuse(const char* key, const char* value);

// A text attribute of a request: none when missing or null; of another kind, or longer than `maxLength`,
// refused as INVALID_ENTRY. The required form refuses a missing or empty one as MISSING_INFO.
std::optional<std::string> EventText(const json& in, const char* name, std::size_t maxLength);
std::string RequiredEventText(const json& in, const char* name, std::size_t maxLength);

// Guests are the accounts a device login made: they carry this marker instead of an e-mail address (which
// no address can match, having no "@") until they become full accounts.
inline constexpr std::string_view kGuestEmailPrefix = "guest:";
bool IsGuest(const AccountRecord& account);
// "Guest" and 1 to 10 digits: the names only guests may carry.
bool IsGuestName(std::string_view name);

// The authentication answer of the protocol, with a new session for `account`.
json AuthenticationAnswer(CallContext& ctx, const AccountRecord& account, bool newPlayer);

// The operations (LegacyAuth.cpp, EventOperations.cpp).
json EventDeviceLogin(CallContext& ctx, const json& request);
json EventPasswordLogin(CallContext& ctx, const json& request);
json EventChangeDetails(CallContext& ctx, const json& request);
json EventRefusedConnect(CallContext& ctx, const json& request);
json EventAccountDetails(CallContext& ctx, const json& request);
json EventLog(CallContext& ctx, const json& request);
json EventPushRegistration(CallContext& ctx, const json& request);
json EventMessages(CallContext& ctx, const json& request);

// Messages for the players' event clients, which pull them while their lobbies or games listen.
// Types of the game messages the service sends.
inline constexpr const char* kChallengeAccepted = "challengeAccepted";
inline constexpr const char* kChallengeDeclined = "challengeDeclined";
inline constexpr const char* kChallengeJoined = "challengeJoined";
inline constexpr const char* kChallengeStarted = "challengeStarted";
void QueueEventMessage(CallContext& ctx, std::string_view playerId, const char* type,
                       std::string_view groupId);
// After a seated player joined a game: "accepted" to him, "joined" to the other members, and "started" to
// every member once every seat still open has joined.
void NoteSeatJoined(CallContext& ctx, const std::string& groupId);
// After a seated player declined a game: "declined" to its members.
void NoteSeatDeclined(CallContext& ctx, const std::string& groupId);

}  // namespace server
