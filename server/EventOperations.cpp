/*
 * Serves the event protocol from the same store and shared functions as the live service.
 * ServeEventOperation finds the operation in a table, opens the kind of transaction listed there,
 * resolves the ticket to ctx.caller, applies the limit per player and runs the handler; EventLog
 * then dispatches by event key. Refusals are thrown from any depth and become an "errors" object
 * in that one place. In the other direction, QueueEventMessage and the NoteSeat functions store
 * messages that EventMessages later hands out.
 */
#include "server/EventOperations.h"

#include "server/Crypto.h"
#include "server/GameRecord.h"
#include "server/JsonText.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace server {
namespace {

constexpr std::size_t kMaxNameLength = 256;
// Limits a search by display name; each player found costs further store reads in PlayerEntry.
constexpr std::int64_t kMaxFoundPlayers = 20;
constexpr const char* kThrottleText = "RUNTIME_API_REQUESTS_LIVE_SECOND";

// Tells ServeEventOperation how to wrap a handler: in a read-only transaction, in a writing one,
// or in none, because the handler opens its own.
enum class Access { Reads, Writes, OwnTransactions };

struct EventOperation {
    Handler handler;
    // If false, the ticket is not looked at, ctx.caller is not set from it and the limit per
    // player does not apply.
    bool needsSession;
    Access access;
};

// std::less<> allows a search by string_view without building a string. A handler that writes has
// to be listed as Writes or OwnTransactions, since Reads opens a read-only transaction.
const std::map<std::string, EventOperation, std::less<>>& Operations() {
    using A = Access;
    static const std::map<std::string, EventOperation, std::less<>> table = {
        {"EventDeviceLogin", {EventDeviceLogin, false, A::Writes}},
        {"EventPasswordLogin", {EventPasswordLogin, false, A::OwnTransactions}},
        {"EventChangeDetails", {EventChangeDetails, true, A::OwnTransactions}},
        {"EventPlatformConnect", {EventRefusedConnect, false, A::Reads}},
        {"EventSocialConnect", {EventRefusedConnect, false, A::Reads}},
        {"EventAccountDetails", {EventAccountDetails, true, A::Reads}},
        {"EventLog", {EventLog, true, A::Writes}},
        {"EventPushRegistration", {EventPushRegistration, true, A::Writes}},
        {"EventMessages", {EventMessages, true, A::Writes}},
    };
    return table;
}

json Errors(json data) {
    return {{"errors", std::move(data)}};
}

// Answers both a player over his limit and a busy store, so the client cannot tell the two apart.
json Throttled() {
    return Errors({{"throttle", kThrottleText}});
}

// Refusals of the shared operations this adapter runs, in the protocol's terms.
json ErrorData(ErrorCode code) {
    switch (code) {
        case ErrorCode::NotAuthenticated:
            return {{"code", "NOTAUTHENTICATED"}};
        case ErrorCode::AccountNotFound:
            return {{"ERROR", "PLAYER_NOT_FOUND"}};
        case ErrorCode::ServiceBusy:
            return {{"throttle", kThrottleText}};
        case ErrorCode::QuotaExceeded:
            return {{"ERROR", "SAVE_ERROR"}};
        default:
            // Codes without a term of their own end here, so a new ErrorCode needs a case above if
            // clients must recognise it.
            return {{"ERROR", "INVALID_ENTRY"}};
    }
}

std::optional<std::string> SessionPlayer(CallContext& ctx, std::string_view ticket) {
    // Bounds the text before it is hashed. A ticket from LoginWithEmailAddress has 64 characters,
    // the hex of 32 bytes.
    if (ticket.empty() || ticket.size() > 256) return std::nullopt;
    return ctx.store.SessionPlayer(Sha256Hex(ticket), ctx.now);
}

// More than the allowed requests in a second from one player are not served.
bool Admit(CallContext& ctx) {
    Throttle& throttle = ctx.throttles.eventsByPlayer;
    // A refused request is not noted, so asking too often does not prolong the wait.
    if (throttle.RetryAfterSeconds(ctx.caller, ctx.now) > 0) return false;
    throttle.Note(ctx.caller, ctx.now);
    return true;
}

// --- the players' records in the protocol's entry form ----------------------------------------------

std::optional<std::int32_t> Int32Text(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number in range: "12" gives 12, while "12x", " 12", "+12" and
    // "3000000000" give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Takes a JSON integer or its decimal text; fractions and other types give nothing. Signed and
// unsigned numbers are kept apart by the library, so each is checked in its own type before the
// cast, which would otherwise turn 3000000000 negative.
std::optional<std::int32_t> Int32Of(const json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= 0x7FFFFFFFu
                       ? std::optional<std::int32_t>(static_cast<std::int32_t>(value.get<std::uint64_t>()))
                       : std::nullopt;
        std::int64_t number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    if (value.is_string()) return Int32Text(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Returns the first public entry under `key` that parses as an object, else null, so callers test
// is_object() before they use it.
json StoredObject(const std::vector<DataEntry>& data, std::string_view key) {
    for (const auto& entry : data)
        if (entry.key == key && entry.isPublic) {
            json parsed = ParseJsonText(entry.value, kMaxUserValueLength);
            if (!parsed.is_discarded() && parsed.is_object()) return parsed;
        }
    return nullptr;
}

// Builds the form in which friends and search results show a player to others. Of the user data
// only public entries count. Missing or unreadable values do not fail the request: the avatar
// falls back to "0", the experience to 0, and a deck without a readable Exp is left out.
json PlayerEntry(CallContext& ctx, const AccountRecord& account) {
    auto data = ctx.store.UserData(account.id);
    std::string avatar = "0";
    for (const auto& entry : ctx.store.PublisherData(account.id))
        if (entry.key == "AvatarID" && !entry.value.empty()) avatar = entry.value;
    std::int32_t exp = 0;
    for (const auto& entry : data)
        if (entry.key == "exp" && entry.isPublic) exp = Int32Text(entry.value).value_or(0);
    json decks = json::object();
    json expansions = StoredObject(data, "Expansions");
    if (expansions.is_object())
        for (const auto& [name, deck] : expansions.items())
            if (deck.is_object() && deck.contains("Exp"))
                if (auto value = Int32Of(deck["Exp"])) decks[name] = *value;
    json entry = {{"displayName", account.displayName},
                  {"avatarCode", avatar},
                  {"guest", IsGuest(account) ? "true" : "false"},
                  {"expZEV", exp},
                  {"deckExpZEV", decks}};
    json selected = StoredObject(data, "selectedTrophies");
    // The showcase is sent only if a selection is stored, and then has three places:
    // {"trophie1":5} gives [5,-1,-1], where -1 marks a place that is missing or unreadable.
    if (selected.is_object()) {
        json showcase = json::array();
        for (const char* place : {"trophie1", "trophie2", "trophie3"})
            showcase.push_back(selected.contains(place) ? Int32Of(selected[place]).value_or(-1) : -1);
        entry["trophiesShowcase"] = showcase;
    }
    return entry;
}

// --- events -------------------------------------------------------------------------------------------

using Event = json (*)(CallContext&, const json& attributes);

// A username match wins; display names are searched only when there is none.
std::optional<AccountRecord> AccountByName(CallContext& ctx, std::string_view name) {
    auto account = ctx.store.AccountByUsername(name);
    return account ? account : ctx.store.AccountByDisplayName(name);
}

// The other player of a friend event, by "userId": he exists and is not the caller.
std::string OtherPlayer(CallContext& ctx, const json& attributes) {
    std::string id = RequiredEventText(attributes, "userId", kMaxKeyLength);
    if (!ctx.store.AccountById(id)) Refuse("ERROR", "PLAYER_NOT_FOUND");
    if (id == ctx.caller) Refuse("ERROR", "OWN_REQUEST");
    return id;
}

json FriendArgs(const std::string& id) {
    return {{"friendId", id}};
}

// The id decides if it is given and not empty, otherwise the name. An unknown id is not tried
// again by name.
json FriendRequest(CallContext& ctx, const json& attributes) {
    // The result is dropped on purpose: the call only refuses a gameTag that is not text or is too
    // long.
    EventText(attributes, "gameTag", 64);
    std::optional<AccountRecord> target;
    if (auto id = EventText(attributes, "player_id", kMaxKeyLength); id && !id->empty())
        target = ctx.store.AccountById(*id);
    else if (auto name = EventText(attributes, "player_user_name", kMaxNameLength); name && !name->empty())
        target = AccountByName(ctx, *name);
    else
        Refuse("ERROR", "MISSING_INFO");
    if (!target) Refuse("ERROR", "PLAYER_NOT_FOUND");
    if (target->id == ctx.caller) Refuse("ERROR", "OWN_REQUEST");
    // Looks only at requests from the caller to the target; one in the opposite direction goes on
    // to the shared function.
    if (ctx.store.HasFriendRequest(ctx.caller, target->id) || ctx.store.AreFriends(ctx.caller, target->id))
        Refuse("ERROR", "DUPLICATE_REQUEST");
    // The live function, so both protocols keep one set of requests with one behaviour.
    FnSendFriendRequest(ctx, FriendArgs(target->id));
    return json::object();
}

json AcceptFriendRequest(CallContext& ctx, const json& attributes) {
    std::string other = OtherPlayer(ctx, attributes);
    // The arguments are sender, then receiver. Accepting and declining need a request from the
    // other player; cancelling needs one from the caller.
    if (!ctx.store.HasFriendRequest(other, ctx.caller)) Refuse("ERROR", "NO_PENDING_FOUND");
    FnAcceptFriendRequest(ctx, FriendArgs(other));
    return json::object();
}

json DeclineFriendRequest(CallContext& ctx, const json& attributes) {
    std::string other = OtherPlayer(ctx, attributes);
    if (!ctx.store.HasFriendRequest(other, ctx.caller)) Refuse("ERROR", "NO_PENDING_FOUND");
    FnDenyFriendRequest(ctx, FriendArgs(other));
    return json::object();
}

json CancelFriendRequest(CallContext& ctx, const json& attributes) {
    std::string other = OtherPlayer(ctx, attributes);
    if (!ctx.store.HasFriendRequest(ctx.caller, other)) Refuse("ERROR", "NO_PENDING_FOUND");
    ctx.store.RemoveFriendRequest(ctx.caller, other);
    return json::object();
}

json RemoveFriend(CallContext& ctx, const json& attributes) {
    std::string other = OtherPlayer(ctx, attributes);
    if (!ctx.store.AreFriends(ctx.caller, other)) Refuse("ERROR", "REMOVE_FRIEND_ERROR");
    FnDeleteFriend(ctx, FriendArgs(other));
    return json::object();
}

// Friends, requests received and requests sent, keyed by the other player's id.
json PlayerFriends(CallContext& ctx, const json&) {
    json list = json::object();
    // The first listing of a player wins, so a friend stays "accepted" even if a request between
    // the two is still stored. Ids without an account are skipped.
    auto add = [&](const std::string& id, const std::string& owner, const char* status) {
        auto account = ctx.store.AccountById(id);
        if (!account || list.contains(id)) return;
        json entry = PlayerEntry(ctx, *account);
        entry["owner"] = owner;
        entry["status"] = status;
        list[id] = std::move(entry);
    };
    for (const auto& id : ctx.store.Friends(ctx.caller)) add(id, id, "accepted");
    for (const auto& id : ctx.store.FriendRequestsTo(ctx.caller)) add(id, id, "pending");
    // Requests in both directions are "pending"; the owner tells them apart, being the caller for
    // those he sent and the other player for those he received.
    for (const auto& id : ctx.store.FriendRequestsFrom(ctx.caller)) add(id, ctx.caller, "pending");
    return {{"friendsList", list}};
}

json FindPlayer(CallContext& ctx, const json& attributes) {
    std::vector<AccountRecord> found;
    // Both names are read before either is used, so a malformed displayName is refused even when
    // userName decides the search.
    auto userName = EventText(attributes, "userName", kMaxNameLength);
    auto displayName = EventText(attributes, "displayName", kMaxNameLength);
    // We keep no country or level: those criteria match every player.
    EventText(attributes, "country", 64);
    if (const json* level = Field(attributes, "level"); level && !level->is_null() && !level->is_number())
        Refuse("ERROR", "INVALID_ENTRY");
    // With a userName the result is at most one player, and displayName is ignored.
    if (userName) {
        if (auto account = AccountByName(ctx, *userName)) found.push_back(*account);
    } else {
        found = ctx.store.AccountsByDisplayName(displayName.value_or(""), kMaxFoundPlayers);
    }
    json list = json::object();
    for (const auto& account : found) list[account.id] = PlayerEntry(ctx, account);
    return {{"playersList", list}};
}

json SignalCheater(CallContext& ctx, const json&) {
    // The report is filed under the caller himself; the attributes are not read.
    ctx.store.NoteCheatReport(ctx.caller, ctx.now);
    return json::object();
}

json UpdatePlayerInfo(CallContext& ctx, const json& attributes) {
    std::string name = RequiredEventText(attributes, "displayName", kMaxNameLength);
    AccountRecord account = RequireAccount(ctx, ctx.caller);
    // A name that fails the usual check still passes if the account is a guest and the name is a
    // guest name.
    if (!IsValidDisplayName(name) && !(IsGuest(account) && IsGuestName(name)))
        Refuse("ERROR", "INVALID_ENTRY");
    // The same rule as RequireFreeName, answered in the protocol's terms: its NameNotAvailable
    // would reach the client as INVALID_ENTRY through ErrorData, not as USERNAME TAKEN.
    auto byName = ctx.store.AccountByDisplayName(name);
    auto byUser = ctx.store.AccountByUsername(name);
    if ((byName && byName->id != account.id) || (byUser && byUser->id != account.id))
        Refuse("USERNAME", "TAKEN");
    ctx.store.SetDisplayName(account.id, name);
    return json::object();
}

json DeregisterPush(CallContext& ctx, const json& attributes) {
    std::string token = RequiredEventText(attributes, "deviceId", kMaxPushTokenLength);
    // Clears the token only if it is the one stored, so a late request from an old device does not
    // cut off one registered since. A mismatch still answers with success.
    if (ctx.store.PushToken(ctx.caller) == std::optional<std::string>(token))
        ctx.store.SetPushToken(ctx.caller, "");
    return json::object();
}

// All of these run in the write transaction that EventLog is listed with, including those that
// only read.
const std::map<std::string, Event, std::less<>>& Events() {
    static const std::map<std::string, Event, std::less<>> table = {
        {"getPlayerFriends", PlayerFriends},
        {"friendRequest", FriendRequest},
        {"acceptFriendRequest", AcceptFriendRequest},
        {"declineFriendRequest", DeclineFriendRequest},
        {"cancelFriendRequest", CancelFriendRequest},
        {"removeFriend", RemoveFriend},
        {"find_player", FindPlayer},
        {"SignalCheater", SignalCheater},
        {"update_player_info", UpdatePlayerInfo},
        {"deregisterPushNotifications", DeregisterPush},
    };
    return table;
}

// --- messages -----------------------------------------------------------------------------------------

bool SeatIsOpen(const nlohmann::ordered_json& seat) {
    if (!seat.is_object()) return false;
    // A seat without these fields counts as open. hasWithdrawn must be the JSON value true; the
    // text "true" does not close the seat.
    bool declined = seat.contains("state") && seat["state"] == kSeatDeclined;
    bool withdrawn = seat.contains("hasWithdrawn") && seat["hasWithdrawn"] == true;
    return !declined && !withdrawn;
}

// The seated players still expected in the game: neither declined nor withdrawn.
std::vector<std::string> ExpectedPlayers(const std::vector<DataEntry>& data) {
    // Starts from all seats and strikes out the closed ones, so if the game data has no readable
    // OrderedPlayers the list stays as SeatIds gave it.
    std::vector<std::string> expected = SeatIds(data);
    nlohmann::ordered_json game = ParseGameData(data);
    if (game.is_object() && game.contains("OrderedPlayers") && game["OrderedPlayers"].is_array())
        for (const auto& seat : game["OrderedPlayers"])
            if (seat.is_object() && seat.contains("id") && seat["id"].is_string() && !SeatIsOpen(seat))
                std::erase(expected, seat["id"].get<std::string>());
    return expected;
}

}  // namespace

// The exception passes through the open Transaction before its commit, then ServeEventOperation
// turns it into {"errors":{key:value}}. As it never returns, callers may use a value right after
// the check that refuses its absence.
[[noreturn]] void Refuse(const char* key, const char* value) {
    throw EventRefusal(json{{key, value}});
}

// Absent and null give nothing, while a wrong type or too many bytes is refused. Empty text is
// returned as it is, so optional fields need their own test; RequiredEventText refuses it.
std::optional<std::string> EventText(const json& in, const char* name, std::size_t maxLength) {
    const json* value = in.is_object() ? Field(in, name) : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string() || value->get_ref<const std::string&>().size() > maxLength)
        Refuse("ERROR", "INVALID_ENTRY");
    return value->get<std::string>();
}

std::string RequiredEventText(const json& in, const char* name, std::size_t maxLength) {
    auto value = EventText(in, name, maxLength);
    if (!value || value->empty()) Refuse("ERROR", "MISSING_INFO");
    return *value;
}

bool IsEventOperation(std::string_view operation) {
    return Operations().find(operation) != Operations().end();
}

json ServeEventOperation(CallContext& ctx, std::string_view operation, std::string_view ticket,
                         const json& request) {
    // The result is used without a check, so the operation must have passed IsEventOperation
    // first.
    const EventOperation& op = Operations().find(operation)->second;
    try {
        if (op.access == Access::OwnTransactions) {
            if (op.needsSession) {
                Transaction transaction(ctx.store, false);
                auto player = SessionPlayer(ctx, ticket);
                // Closed before the handler runs, because handlers of this kind open transactions
                // of their own.
                transaction.Commit();
                if (!player) return Errors({{"code", "NOTAUTHENTICATED"}});
                ctx.caller = *player;
                if (!Admit(ctx)) return Throttled();
            }
            return op.handler(ctx, request);
        }
        // Session check and handler share this transaction. Early returns and exceptions leave it
        // uncommitted, so a refusal halfway through a handler keeps none of its store writes.
        Transaction transaction(ctx.store, op.access == Access::Writes);
        if (op.needsSession) {
            auto player = SessionPlayer(ctx, ticket);
            if (!player) return Errors({{"code", "NOTAUTHENTICATED"}});
            ctx.caller = *player;
            if (!Admit(ctx)) return Throttled();
        }
        json answer = op.handler(ctx, request);
        transaction.Commit();
        return answer;
    } catch (const EventRefusal& refusal) {
        return Errors(refusal.errors);
    } catch (const StoreBusy&) {
        return Throttled();
    } catch (const ApiError& error) {
        // Other exceptions, such as the std::runtime_error from the crypto functions, are not
        // caught here and reach the calling code.
        return Errors(ErrorData(error.code()));
    }
}

// Missing or null attributes are passed on as an empty object, so the event functions can count on
// getting an object.
json EventLog(CallContext& ctx, const json& request) {
    std::string key = RequiredEventText(request, "eventKey", 64);
    const json* attributes = Field(request, "attributes");
    if (attributes && !attributes->is_null() && !attributes->is_object()) Refuse("ERROR", "INVALID_ENTRY");
    auto event = Events().find(key);
    if (event == Events().end()) Refuse("ERROR", "INVALID_ENTRY");
    json scriptData =
        event->second(ctx, attributes && attributes->is_object() ? *attributes : json::object());
    return {{"scriptData", std::move(scriptData)}};
}

json EventPushRegistration(CallContext& ctx, const json& request) {
    std::string os = RequiredEventText(request, "deviceOS", 32);
    // The system is only checked; the token alone is stored.
    if (os != "ANDROID" && os != "IOS" && os != "FCM") Refuse("deviceOS", "INVALID");
    std::string token = RequiredEventText(request, "pushId", kMaxPushTokenLength);
    ctx.store.SetPushToken(ctx.caller, token);
    return json::object();
}

json EventMessages(CallContext& ctx, const json&) {
    json messages = json::array();
    for (const auto& text : ctx.store.TakeEventMessages(ctx.caller)) {
        json message = ParseJsonText(text, kMaxGroupValueLength);
        // An entry that does not parse as an object is left out, so it cannot spoil the rest of
        // the answer.
        if (!message.is_discarded() && message.is_object()) messages.push_back(std::move(message));
    }
    return {{"messages", messages}};
}

// Describes the caller as the one who acted, whoever receives the message. It is stored as JSON
// text, which EventMessages parses again.
void QueueEventMessage(CallContext& ctx, std::string_view playerId, const char* type,
                       std::string_view groupId) {
    auto sender = ctx.store.AccountById(ctx.caller);
    json message = {{"messageId", RandomHex(8)},
                    {"type", type},
                    {"challengeId", groupId},
                    {"playerId", ctx.caller},
                    {"playerName", sender ? sender->displayName : ""}};
    ctx.store.AddEventMessage(playerId, message.dump(), ctx.now);
}

// Has to run after the caller was added to the group, since the members are read from the store.
// Take seats A, B and C, where C has declined: when B joins A, B gets the accepted message and A
// the joined one. A and B are then all who are expected, so both also get the started message.
void NoteSeatJoined(CallContext& ctx, const std::string& groupId) {
    auto members = ctx.store.GroupMembers(groupId);
    QueueEventMessage(ctx, ctx.caller, kChallengeAccepted, groupId);
    for (const auto& member : members)
        if (member != ctx.caller) QueueEventMessage(ctx, member, kChallengeJoined, groupId);
    auto expected = ExpectedPlayers(ctx.store.GroupData(groupId));
    // all_of is true for an empty list, so without the first test a group that expects nobody
    // would count as complete.
    bool everyone =
        !expected.empty() && std::all_of(expected.begin(), expected.end(), [&](const std::string& id) {
            return std::find(members.begin(), members.end(), id) != members.end();
        });
    if (everyone)
        for (const auto& member : members) QueueEventMessage(ctx, member, kChallengeStarted, groupId);
}

// Tells the other members; the caller is left out even if he is still listed as a member.
void NoteSeatDeclined(CallContext& ctx, const std::string& groupId) {
    for (const auto& member : ctx.store.GroupMembers(groupId))
        if (member != ctx.caller) QueueEventMessage(ctx, member, kChallengeDeclined, groupId);
}

}  // namespace server
