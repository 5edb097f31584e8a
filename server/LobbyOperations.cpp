/*
 * Manages lobbies and the shared group that goes with each. A lobby and its group have the same
 * id, which is how IsLobbyGroup recognises one and how CreateSharedGroup knows whose group it is.
 * The usual path is CreateLobby, then CreateSharedGroup by the owner under the lobby's id, then
 * JoinLobbyGroup for the others, who find the lobby through FindLobbies. Members then exchange
 * data with FnRegisterEvent. Lobby members and group members are two lists in the store, and
 * joining adds to both.
 */
#include "server/LobbyOperations.h"

#include "server/Crypto.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace server {
namespace {

constexpr int kMaxLobbyPlayers = 32;
constexpr std::int64_t kMaxFoundLobbies = 100;

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

LobbyRecord RequireLobby(CallContext& ctx, std::string_view id) {
    auto lobby = ctx.store.Lobby(id);
    if (!lobby) throw ApiError(ErrorCode::NotFound, "no such lobby");
    return *lobby;
}

// Another player's entry, however its letters are cased: each member writes his own only.
bool IsOtherPlayersKey(CallContext& ctx, const std::string& key) {
    // The caller's own id in its exact spelling is settled first, without a lookup. Other keys are
    // tried as given and in upper case, so a different casing of any player's id is refused.
    if (key == ctx.caller) return false;
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ctx.store.AccountById(key).has_value() ||
           (upper != key && ctx.store.AccountById(upper).has_value());
}

}  // namespace

bool IsLobbyGroup(CallContext& ctx, std::string_view groupId) {
    return ctx.store.Lobby(groupId).has_value();
}

// Opens a lobby with the caller as owner and first member. The limit on open lobbies is checked
// before anything is inserted.
json CreateLobby(CallContext& ctx, const json& request) {
    std::int32_t maxPlayers = RequireInt32(request, "MaxPlayers");
    if (maxPlayers < 1 || maxPlayers > kMaxLobbyPlayers)
        throw ApiError(ErrorCode::InvalidParams, "MaxPlayers is out of range");
    OptionalString(request, "AccessPolicy", 32);
    if (ctx.store.OpenLobbiesOwnedBy(ctx.caller) >= ctx.config.maxLobbiesPerPlayer)
        throw ApiError(ErrorCode::QuotaExceeded, "you own as many open lobbies as you may");
    LobbyRecord lobby;
    // The id must be free among groups too, because the owner later creates the lobby's group
    // under it and CreateSharedGroup refuses an id already taken.
    do lobby.id = RandomHex(10);
    while (ctx.store.Lobby(lobby.id) || ctx.store.GroupExists(lobby.id));
    lobby.ownerId = ctx.caller;
    lobby.connectionString = RandomHex(16);
    lobby.maxPlayers = maxPlayers;
    lobby.createdMillis = ctx.now;
    ctx.store.InsertLobby(lobby);
    ctx.store.AddLobbyMember(lobby.id, ctx.caller);
    return {{"LobbyId", lobby.id}, {"ConnectionString", lobby.connectionString}};
}

json FindLobbies(CallContext& ctx, const json&) {
    json lobbies = json::array();
    for (const auto& lobby : ctx.store.OpenLobbies(kMaxFoundLobbies))
        lobbies.push_back({{"LobbyId", lobby.id},
                           {"ConnectionString", lobby.connectionString},
                           {"CurrentPlayers", ctx.store.LobbyMembers(lobby.id).size()},
                           {"MaxPlayers", lobby.maxPlayers},
                           {"Owner", {{"Id", lobby.ownerId}, {"Type", "title_player_account"}}}});
    return {{"Lobbies", lobbies}, {"Pagination", {{"TotalMatchedLobbyCount", lobbies.size()}}}};
}

// Takes the caller out of the lobby's member list and ends the lobby when nobody is left.
json LeaveLobby(CallContext& ctx, const json& request) {
    LobbyRecord lobby = RequireLobby(ctx, RequireString(request, "LobbyId", kMaxKeyLength));
    auto members = ctx.store.LobbyMembers(lobby.id);
    if (!Contains(members, ctx.caller)) throw ApiError(ErrorCode::NotFound, "not a member of the lobby");
    ctx.store.RemoveLobbyMember(lobby.id, ctx.caller);
    // The list was read before the removal, so a size of 1 means the caller was the last member.
    if (members.size() == 1) ctx.store.EndLobby(lobby.id);
    return json::object();
}

// Admits the caller to the lobby's group if the lobby is open and has a free place.
// FnAddSharedGroupMember comes here for lobby groups.
json JoinLobbyGroup(CallContext& ctx, const std::string& groupId) {
    LobbyRecord lobby = RequireLobby(ctx, groupId);
    if (lobby.ended) throw ApiError(ErrorCode::NotAuthorized, "the lobby has ended");
    auto members = ctx.store.GroupMembers(groupId);
    // Asked before the capacity check, so a member who repeats the call succeeds even when the
    // lobby is full.
    if (Contains(members, ctx.caller)) return json::object();
    // Places are counted by group members: with maxPlayers 4, the fourth member gets in and the
    // fifth is refused.
    if (members.size() >= static_cast<std::size_t>(lobby.maxPlayers))
        throw ApiError(ErrorCode::NotAuthorized, "the lobby is full");
    ctx.store.AddGroupMember(groupId, ctx.caller);
    ctx.store.AddLobbyMember(groupId, ctx.caller);
    return json::object();
}

// An id without a lobby passes, so ordinary groups are unaffected.
void RequireLobbyGroupCreator(CallContext& ctx, std::string_view groupId) {
    auto lobby = ctx.store.Lobby(groupId);
    if (lobby && lobby->ownerId != ctx.caller)
        throw ApiError(ErrorCode::NotAuthorized, "only the lobby's owner creates its group");
}

// Writes a batch of entries to a lobby's group, in the manner of UpdateSharedGroupData but with a
// lobby's rules on keys. Everything is checked before the first write.
json FnRegisterEvent(CallContext& ctx, const json& args) {
    std::string id = RequireString(args, "sharedGroupId", kMaxKeyLength);
    if (!IsValidId(id) || !ctx.store.GroupExists(id) || !IsLobbyGroup(ctx, id))
        throw ApiError(ErrorCode::NotFound, "no such lobby group");
    if (!Contains(ctx.store.GroupMembers(id), ctx.caller))
        throw ApiError(ErrorCode::NotAuthorized, "only members write a lobby group");
    LobbyRecord lobby = RequireLobby(ctx, id);
    // Nothing takes turns in a lobby: the next player is accepted and not kept.
    OptionalString(args, "nextPlayer", kMaxKeyLength);

    std::map<std::string, std::optional<std::string>> writes;
    if (const json* data = Field(args, "data"); data && !data->is_null()) {
        if (!data->is_object()) throw ApiError(ErrorCode::InvalidParams, "data must be an object");
        for (const auto& [key, value] : data->items()) {
            // A null value is refused here; removal goes through "remove" only.
            if (!value.is_string()) throw ApiError(ErrorCode::InvalidParams, "data values must be text");
            writes[key] = value.get<std::string>();
        }
    }
    // Comes after the values, so a key given in both is removed. The map counts it once towards
    // the limit.
    for (const auto& key : StringList(args, "remove", kMaxKeysPerUpdate)) writes[key] = std::nullopt;
    if (writes.size() > kMaxKeysPerUpdate) throw ApiError(ErrorCode::InvalidParams, "too many keys at once");

    auto existing = ctx.store.GroupData(id);
    std::size_t count = existing.size();
    for (const auto& [key, value] : writes) {
        if (!IsValidDataKey(key)) throw ApiError(ErrorCode::InvalidParams, "a data key is not allowed");
        if (value && value->size() > kMaxGroupValueLength)
            throw ApiError(ErrorCode::InvalidParams, "a data value is too long");
        if (IsOtherPlayersKey(ctx, key))
            throw ApiError(ErrorCode::NotAuthorized, "members write only their own entry");
        // Compared without case so that "owner" cannot stand beside "Owner". The rule covers
        // removal as well as a new value.
        if (EqualsNoCase(key, "Owner") && ctx.caller != lobby.ownerId)
            throw ApiError(ErrorCode::NotAuthorized, "only the owner names the owner");
        bool present = std::any_of(existing.begin(), existing.end(),
                                   [&](const DataEntry& entry) { return entry.key == key; });
        // Only a new key raises the count and only a present one lowers it: at the limit, a batch
        // that removes one key and adds another still fits.
        if (value && !present) ++count;
        if (!value && present) --count;
    }
    if (count > kMaxGroupKeys) throw ApiError(ErrorCode::InvalidParams, "too many keys in the group");
    // Made before the writes and required after them, as in the other group writes.
    QuotaCheck quota = QuotaCheck::OfGroup(ctx, id);
    for (const auto& [key, value] : writes) {
        if (value)
            ctx.store.PutGroupData(id, DataEntry{key, *value, true});
        else
            ctx.store.RemoveGroupData(id, key);
    }
    quota.Require();
    return json::object();
}

}  // namespace server
