/*
 * Handles the calls on shared groups, the stored records behind games and lobbies: creating,
 * reading and writing them, inviting, joining, leaving and sending scores. Most operations load a
 * Group copy, check the caller's membership or seat against it, then write through ctx.store.
 * Membership and seats are separate: a seat is an entry in the "gameData" JSON, a member is a row
 * in the store. Seat changes go through UpdateSeats, which stores the JSON and then lets
 * RefreshCompletion decide from freshly read data whether the game is over. Checks come before the
 * first write, except the quota, which is settled after the writes.
 */
#include "server/Crypto.h"
#include "server/EventOperations.h"
#include "server/GameExpiry.h"
#include "server/GameRecord.h"
#include "server/JsonText.h"
#include "server/ListText.h"
#include "server/LobbyOperations.h"
#include "server/Operations.h"
#include "server/PushInbox.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace server {

using ordered_json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxMetadataLength = 16 * 1024;

// A copy of one group taken when the operation starts. Later writes to the store do not show up in
// it, so code that needs the new state has to read the store again, as RefreshCompletion does.
struct Group {
    std::string id;
    std::vector<std::string> members;
    std::vector<DataEntry> data;

    bool IsMember(std::string_view player) const {
        return std::find(members.begin(), members.end(), player) != members.end();
    }
    // Seats come from the game data and not from the member list, so an invited player can have a
    // seat before joining, and someone who left still has one.
    bool HasSeat(std::string_view player) const {
        auto seats = SeatIds(data);
        return std::find(seats.begin(), seats.end(), player) != seats.end();
    }
};

std::string RequireGroupId(const json& request, const char* field) {
    std::string id = RequireString(request, field, kMaxKeyLength);
    if (!IsValidId(id)) throw ApiError(ErrorCode::InvalidParams, "the group id is not valid");
    return id;
}

Group LoadGroup(CallContext& ctx, const std::string& id) {
    if (!ctx.store.GroupExists(id)) throw ApiError(ErrorCode::NotFound, "no such group");
    return Group{id, ctx.store.GroupMembers(id), ctx.store.GroupData(id)};
}

// Reads the data again instead of taking a Group, because its caller has just changed seats or a
// board. A game already marked "COMPLETE" is skipped, so the results are kept and the push is sent
// on the change to that state and not on later updates.
void RefreshCompletion(CallContext& ctx, const std::string& groupId) {
    auto data = ctx.store.GroupData(groupId);
    // A missing state compares as an empty optional, which differs from "COMPLETE", so a group
    // without a state entry can still be completed.
    if (EntryValue(data, kStateKey) != std::optional<std::string>("COMPLETE") && IsGameComplete(data)) {
        ctx.store.PutGroupData(groupId, DataEntry{kStateKey, "COMPLETE", true});
        KeepForResults(ctx, groupId);
        PushGameCompleted(ctx, groupId);
    }
}

// Changes every ordered seat of `player` in "gameData" and settles the game's state afterwards.
void UpdateSeats(CallContext& ctx, const Group& group, const std::string& player,
                 const std::function<void(ordered_json&)>& change) {
    // The JSON comes from the loaded copy and is written back whole, so a caller must not store
    // "gameData" between LoadGroup and this call or that write is lost. The ordered type keeps the
    // object's keys in their stored order.
    ordered_json game = ParseGameData(group.data);
    if (game.is_object() && game.contains("OrderedPlayers") && game["OrderedPlayers"].is_array()) {
        for (auto& seat : game["OrderedPlayers"])
            if (seat.is_object() && seat.contains("id") && seat["id"] == player) change(seat);
        ctx.store.PutGroupData(group.id, DataEntry{"gameData", game.dump(), true});
    }
    // Runs even when there is no seat list, and only after the write above, since it judges the
    // game by what the store holds.
    RefreshCompletion(ctx, group.id);
}

// The flags only ever go up: a stored true stays true when `value` is false, so a late event that
// omits a flag cannot clear it. A missing or non-boolean flag counts as false and is written out
// as a boolean.
void SetTrue(ordered_json& seat, const char* flag, bool value) {
    bool old = seat.contains(flag) && seat[flag].is_boolean() && seat[flag].get<bool>();
    seat[flag] = old || value;
}

// Matches the exact spelling only. UpdateSharedGroupData uses it to let a record key be written
// while it is absent and refuse it once present; other spellings are stopped by IsServerKey.
bool IsRecordKey(std::string_view key) {
    return std::any_of(std::begin(kRecordKeys), std::end(kRecordKeys),
                       [&](const char* k) { return key == k; });
}

// Readers may not tell letter cases apart, so a key that differs from a key the server keeps only in
// case is kept as well: the state, a player's board (player ids are upper-case hex) and the spelling of
// the record keys.
bool IsServerKey(CallContext& ctx, const std::string& key) {
    if (EqualsNoCase(key, kStateKey)) return true;
    // The exact spelling is let through here on purpose, because clients do write the record keys
    // once.
    if (std::any_of(std::begin(kRecordKeys), std::end(kRecordKeys),
                    [&](const char* k) { return EqualsNoCase(key, k) && key != k; }))
        return true;
    // Account ids are looked up as given and in upper case, so "ab12" is refused if "AB12" is a
    // player. The cast to unsigned char is needed because std::toupper is undefined for negative
    // char values.
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ctx.store.AccountById(key).has_value() ||
           (upper != key && ctx.store.AccountById(upper).has_value());
}

}  // namespace

// Makes a group under a wanted id or a random one, with the caller as creator and first member. A
// wanted id that belongs to a lobby is reserved for that lobby's owner.
json CreateSharedGroup(CallContext& ctx, const json& request) {
    std::string id;
    if (auto wanted = OptionalString(request, "SharedGroupId", kMaxKeyLength)) {
        // Group ids are kept in comma-separated lists, where ListIds drops entries of 3 characters
        // or fewer. A shorter id or one with a comma could be stored but never read back from such
        // a list.
        if (wanted->size() < 4 || !IsValidId(*wanted) || wanted->find(',') != std::string::npos)
            throw ApiError(ErrorCode::InvalidParams, "the group id is not valid");
        if (ctx.store.GroupExists(*wanted)) throw ApiError(ErrorCode::InvalidParams, "the group id is taken");
        RequireLobbyGroupCreator(ctx, *wanted);
        id = *wanted;
    } else {
        do id = RandomHex(10);
        while (ctx.store.GroupExists(id));
    }
    // The quota object is made before the writes and Require() is called after them; keep the
    // writes between the two.
    QuotaCheck quota = QuotaCheck::OfAccount(ctx, ctx.caller);
    ctx.store.CreateGroup(id, ctx.caller, ctx.now);
    ctx.store.AddGroupMember(id, ctx.caller);
    quota.Require();
    return {{"SharedGroupId", id}};
}

// Applies a batch of sets and removals by a member. The whole batch is checked before anything is
// stored, so a bad key at the end does not leave the earlier ones written.
json UpdateSharedGroupData(CallContext& ctx, const json& request) {
    Group group = LoadGroup(ctx, RequireGroupId(request, "SharedGroupId"));
    if (!group.IsMember(ctx.caller)) throw ApiError(ErrorCode::NotAuthorized, "only members write a group");
    // An empty optional means "remove". The map also merges duplicates, so the limit on keys per
    // update counts distinct keys across Data and KeysToRemove.
    std::map<std::string, std::optional<std::string>> writes;
    if (const auto* data = Field(request, "Data")) {
        if (!data->is_object()) throw ApiError(ErrorCode::InvalidParams, "Data must be an object");
        for (const auto& [key, value] : data->items()) {
            if (value.is_null())
                writes[key] = std::nullopt;
            else if (value.is_string())
                writes[key] = value.get<std::string>();
            else
                throw ApiError(ErrorCode::InvalidParams, "Data values must be text");
        }
    }
    // Applied after Data, so a key named in both places ends up removed.
    for (const auto& key : StringList(request, "KeysToRemove", kMaxKeysPerUpdate)) writes[key] = std::nullopt;
    if (writes.size() > kMaxKeysPerUpdate) throw ApiError(ErrorCode::InvalidParams, "too many keys at once");

    // Tracks how many keys the group would have afterwards. With 10 keys stored, adding 2 new
    // ones, overwriting 1 and removing 1 present key gives 11. It only goes down for a key that is
    // present, so it cannot wrap below zero.
    std::size_t count = group.data.size();
    for (const auto& [key, value] : writes) {
        if (!IsValidDataKey(key)) throw ApiError(ErrorCode::InvalidParams, "a data key is not allowed");
        if (value && value->size() > kMaxGroupValueLength)
            throw ApiError(ErrorCode::InvalidParams, "a data value is too long");
        // Boards, seat flags and the game's state are written by the server functions only.
        if (IsServerKey(ctx, key)) throw ApiError(ErrorCode::NotAuthorized, "this key is kept by the server");
        bool present = EntryValue(group.data, key).has_value();
        // Covers removals as well as new values, otherwise a record could be deleted and then
        // written afresh. Removing an absent record key passes and changes nothing.
        if (IsRecordKey(key) && present)
            throw ApiError(ErrorCode::NotAuthorized, "the game record is written once");
        // The seat functions later parse this value and walk it as an object, so it has to be well
        // formed before it is stored.
        if (key == "gameData" && value) {
            auto parsed = ParseJsonText(*value, kMaxGroupValueLength);
            if (parsed.is_discarded() || !parsed.is_object())
                throw ApiError(ErrorCode::InvalidParams, "gameData must be a JSON object of bounded depth");
        }
        if (value && !present) ++count;
        if (!value && present) --count;
    }
    if (count > kMaxGroupKeys) throw ApiError(ErrorCode::InvalidParams, "too many keys in the group");
    QuotaCheck quota = QuotaCheck::OfGroup(ctx, group.id);
    for (const auto& [key, value] : writes) {
        if (value)
            ctx.store.PutGroupData(group.id, DataEntry{key, *value, true});
        else
            ctx.store.RemoveGroupData(group.id, key);
    }
    quota.Require();
    return json::object();
}

// Returns the group's entries, optionally narrowed to some keys, and the members on request.
// Members, seated players and, for a lobby's group, any caller may read.
json GetSharedGroupData(CallContext& ctx, const json& request) {
    Group group = LoadGroup(ctx, RequireGroupId(request, "SharedGroupId"));
    // Invited players read the game before they join it.
    if (!group.IsMember(ctx.caller) && !group.HasSeat(ctx.caller) && !IsLobbyGroup(ctx, group.id))
        throw ApiError(ErrorCode::NotAuthorized, "only the game's players read a group");
    auto keys = StringList(request, "Keys", kMaxGroupKeys);
    json data = json::object();
    // An empty or absent Keys list selects every entry. Asked keys that the group lacks are simply
    // left out of the answer.
    for (const auto& entry : group.data)
        if (keys.empty() || std::find(keys.begin(), keys.end(), entry.key) != keys.end())
            data[entry.key] = {{"Value", entry.value}, {"Permission", "Public"}};
    json answer = {{"Data", data}};
    if (OptionalBool(request, "GetMembers", false)) answer["Members"] = group.members;
    return answer;
}

// Takes a list of ids but accepts only the caller's own, so repeating that id does no harm and one
// foreign id refuses the whole request before anything is removed.
json RemoveSharedGroupMembers(CallContext& ctx, const json& request) {
    Group group = LoadGroup(ctx, RequireGroupId(request, "SharedGroupId"));
    auto ids = StringList(request, "PlayFabIds", kMaxGroupKeys);
    if (ids.empty()) throw ApiError(ErrorCode::InvalidParams, "PlayFabIds is required");
    for (const auto& id : ids)
        if (id != ctx.caller) throw ApiError(ErrorCode::NotAuthorized, "players only remove themselves");
    ctx.store.RemoveGroupMember(group.id, ctx.caller);
    // Leaving a game withdraws from it, so the others can still finish.
    if (group.HasSeat(ctx.caller))
        UpdateSeats(ctx, group, ctx.caller, [](ordered_json& seat) { SetTrue(seat, "hasWithdrawn", true); });
    return json::object();
}

// Compares the caller's old and new invitation lists and treats each id that disappeared as an
// answer to that invitation. Ids that were added are ignored.
void NoteInvitationsChanged(CallContext& ctx, std::string_view oldText, std::string_view newText) {
    auto kept = ListIds(newText);
    for (const auto& id : ListIds(oldText)) {
        if (std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
        // Comes before the group checks so that the invitation record goes away even if the group
        // no longer exists.
        ctx.store.RemoveInvitation(ctx.caller, id);
        if (!IsValidId(id) || !ctx.store.GroupExists(id)) continue;
        Group group = LoadGroup(ctx, id);
        // An id also leaves the list when the player has joined, so a member is not marked as
        // declined.
        if (group.IsMember(ctx.caller) || !group.HasSeat(ctx.caller)) continue;
        UpdateSeats(ctx, group, ctx.caller, [](ordered_json& seat) { seat["state"] = kSeatDeclined; });
        NoteSeatDeclined(ctx, group.id);
    }
}

// Puts the group on another player's invitation list, records the invitation and pushes a message.
// Inviter and invited must both have seats, and the inviter must have joined.
json FnSendChallenge(CallContext& ctx, const json& args) {
    std::string challenged = RequireString(args, "challengedId", kMaxKeyLength);
    Group group = LoadGroup(ctx, RequireGroupId(args, "groupId"));
    if (!group.IsMember(ctx.caller) || !group.HasSeat(ctx.caller))
        throw ApiError(ErrorCode::NotAuthorized, "only a seated member invites");
    RequireAccount(ctx, challenged);
    if (challenged == ctx.caller || !group.HasSeat(challenged))
        throw ApiError(ErrorCode::InvalidParams, "the player has no seat in this game");
    // Inviting someone who has joined or already has this invitation waiting succeeds without
    // effect, so a repeated call sends no second push and does not run into the limits below.
    if (group.IsMember(challenged)) return json::object();
    std::string old;
    for (const auto& entry : ctx.store.UserData(challenged))
        if (entry.key == "invited_challenges") old = entry.value;
    auto waiting = ListIds(old);
    if (std::find(waiting.begin(), waiting.end(), group.id) != waiting.end()) return json::object();
    // The limit is compared before adding: with a maximum of 20, a player with 19 waiting can
    // receive one more and a player with 20 cannot.
    if (waiting.size() >= static_cast<std::size_t>(ctx.config.maxInvitationsReceived))
        throw ApiError(ErrorCode::QuotaExceeded, "the player has as many invitations waiting as they may");
    if (ctx.store.InvitationsFrom(ctx.caller) >= ctx.config.maxInvitationsSent)
        throw ApiError(ErrorCode::QuotaExceeded, "as many of your invitations are waiting as may");
    ctx.store.PutUserData(challenged, DataEntry{"invited_challenges", ListWithId(old, group.id), false});
    ctx.store.AddInvitation(ctx.caller, challenged, group.id, ctx.now);
    PushTo(ctx, challenged, "New game", SenderName(ctx) + " invited you to a game.",
           {{"type", "invitation"}, {"groupId", group.id}, {"from", ctx.caller}});
    return json::object();
}

// Lets the caller join a group. Lobby groups branch off first because they admit players by free
// places and not by seats.
json FnAddSharedGroupMember(CallContext& ctx, const json& args) {
    Group group = LoadGroup(ctx, RequireGroupId(args, "groupId"));
    if (IsLobbyGroup(ctx, group.id)) return JoinLobbyGroup(ctx, group.id);
    if (!group.HasSeat(ctx.caller))
        throw ApiError(ErrorCode::NotAuthorized, "the player has no seat in this game");
    // Taken before the member is added, so NoteSeatJoined runs on the first join only. A repeated
    // call still clears the invitation.
    const bool joins = !group.IsMember(ctx.caller);
    ctx.store.AddGroupMember(group.id, ctx.caller);
    ctx.store.RemoveInvitation(ctx.caller, group.id);
    if (joins) NoteSeatJoined(ctx, group.id);
    return json::object();
}

// Stores the caller's board under the caller's own id as key, then updates the score and flags of
// the seat. UpdateSeats finishes by checking whether this ended the game.
json FnSendGameScore(CallContext& ctx, const json& args) {
    Group group = LoadGroup(ctx, RequireGroupId(args, "groupId"));
    std::int64_t score = RequireInt32(args, "gamescore");
    if (score < kMinScore || score > kMaxScore)
        throw ApiError(ErrorCode::InvalidParams, "score out of range");
    std::string snapshot = RequireString(args, "playersnap", kMaxGroupValueLength);
    // Checked for type and length only; the value is not stored.
    OptionalString(args, "metadata", kMaxMetadataLength);
    bool sent = OptionalBool(args, "sent", false);
    bool seen = OptionalBool(args, "seen", false);
    bool expired = OptionalBool(args, "expired", false);
    bool withdrawn = OptionalBool(args, "withdrawn", false);

    // Uses the same seat test as UpdateSeats, so a sender who passes here has a seat the update
    // will find.
    ordered_json game = ParseGameData(group.data);
    bool seated = false;
    if (game.is_object() && game.contains("OrderedPlayers") && game["OrderedPlayers"].is_array())
        for (const auto& seat : game["OrderedPlayers"])
            if (seat.is_object() && seat.contains("id") && seat["id"] == ctx.caller) seated = true;
    if (!seated) throw ApiError(ErrorCode::NotAuthorized, "the sender has no seat in this game");

    QuotaCheck quota = QuotaCheck::OfGroup(ctx, group.id);
    auto previous = EntryValue(group.data, ctx.caller);
    // Decides what may still change. If the stored board is final, a new snapshot and score are
    // ignored, yet a call with "seen" still sets hasSeenResults.
    bool wasFinal = previous && IsFinalEntry(*previous);
    // A final board is never replaced; later events only add flags such as "seen".
    if (!wasFinal) ctx.store.PutGroupData(group.id, DataEntry{ctx.caller, snapshot, true});
    // A final board counts as a sent score even when the client leaves "sent" false.
    bool nowFinal = wasFinal || IsFinalEntry(snapshot);
    UpdateSeats(ctx, group, ctx.caller, [&](ordered_json& seat) {
        if (!wasFinal) seat["score"] = score;
        SetTrue(seat, "hasSentScore", sent || nowFinal);
        SetTrue(seat, "hasSeenResults", seen);
        SetTrue(seat, "isExpired", expired);
        SetTrue(seat, "hasWithdrawn", withdrawn);
    });
    quota.Require();
    return json::object();
}

}  // namespace server
