/*
 * Serves reads and updates of a player's user data, publisher data and profile. A data update runs
 * in a fixed order: the request is parsed into a DataChange, the rules for particular keys are
 * checked, the quota baseline is read, the writes are applied against the entries now stored, and
 * the quota is required last. Bad input is thus refused before the first write. Data reads resolve
 * the target player first and show private entries only when that player is the caller.
 */
#include "server/Operations.h"
#include "server/Periods.h"
#include "server/ProfileRecords.h"
#include "server/ServiceError.h"
#include "server/Statistics.h"
#include "server/Validation.h"

#include <algorithm>
#include <map>
#include <optional>

namespace server {
namespace {

// The pending friend requests of a player, shown to that player only as publisher data "request".
constexpr const char* kRequestKey = "request";

// Private entries are dropped silently unless includePrivate is set, so the answer does not tell a
// hidden key from an absent one. An empty keys list means no filter, not an empty result.
json DataJson(const std::vector<DataEntry>& entries, bool includePrivate,
              const std::vector<std::string>& keys) {
    json data = json::object();
    for (const auto& entry : entries) {
        if (!entry.isPublic && !includePrivate) continue;
        if (!keys.empty() && std::find(keys.begin(), keys.end(), entry.key) == keys.end()) continue;
        data[entry.key] = {{"Value", entry.value}, {"Permission", entry.isPublic ? "Public" : "Private"}};
    }
    return data;
}

bool PermissionIsPublic(const json& request) {
    // Without a Permission the data is private, so it becomes public only when the request says
    // so.
    auto permission = OptionalString(request, "Permission", 16).value_or("Private");
    if (permission == "Public") return true;
    if (permission == "Private") return false;
    throw ApiError(ErrorCode::InvalidParams, "Permission must be Public or Private");
}

struct DataChange {
    std::map<std::string, std::optional<std::string>> writes;  // none: remove
    // One permission covers all values of the request. It is not taken from the stored entry:
    // updating a public key without naming Permission puts it as private.
    bool isPublic = false;
};

DataChange ReadDataChange(const json& request) {
    DataChange change;
    change.isPublic = PermissionIsPublic(request);
    if (const auto* data = Field(request, "Data")) {
        if (!data->is_object()) throw ApiError(ErrorCode::InvalidParams, "Data must be an object");
        for (const auto& [key, value] : data->items()) {
            if (value.is_null())
                change.writes[key] = std::nullopt;
            else if (value.is_string())
                change.writes[key] = value.get<std::string>();
            else
                throw ApiError(ErrorCode::InvalidParams, "Data values must be text");
        }
    }
    // Runs after Data, so a key named in both places ends up removed.
    for (const auto& key : StringList(request, "KeysToRemove", kMaxKeysPerUpdate))
        change.writes[key] = std::nullopt;
    // The map holds each key once, so this limit applies to the distinct keys of Data and
    // KeysToRemove together.
    if (change.writes.size() > kMaxKeysPerUpdate)
        throw ApiError(ErrorCode::InvalidParams, "too many keys at once");
    for (const auto& [key, value] : change.writes) {
        // Removals are held to the key rules too; only the length check needs a value.
        if (!IsValidDataKey(key)) throw ApiError(ErrorCode::InvalidParams, "a data key is not allowed");
        if (value && value->size() > kMaxUserValueLength)
            throw ApiError(ErrorCode::InvalidParams, "a data value is too long");
    }
    return change;
}

// Applies a change to one player's data set; `put`/`remove` name the store calls of that set.
template <typename Put, typename Remove>
void ApplyDataChange(const std::vector<DataEntry>& existing, const DataChange& change, Put put,
                     Remove remove) {
    // The key count after the change is worked out before any store call, so a request that ends
    // above kMaxUserKeys writes nothing. Starting from 5 keys, two new ones, one overwrite and one
    // removal give 6. Removing an absent key changes nothing, which also keeps the unsigned count
    // from going below zero.
    std::size_t count = existing.size();
    for (const auto& [key, value] : change.writes) {
        bool present =
            std::any_of(existing.begin(), existing.end(), [&](const DataEntry& e) { return e.key == key; });
        if (value && !present) ++count;
        if (!value && present) --count;
    }
    if (count > kMaxUserKeys) throw ApiError(ErrorCode::InvalidParams, "too many data keys");
    for (const auto& [key, value] : change.writes) {
        if (value)
            put(DataEntry{key, *value, change.isPublic});
        else
            remove(key);
    }
}

// An absent key and an empty value both read as empty text.
std::string ValueOf(const std::vector<DataEntry>& entries, std::string_view key) {
    for (const auto& entry : entries)
        if (entry.key == key) return entry.value;
    return "";
}

// Absent and null mean false, but a value of another type, such as 1, is refused instead of being
// converted.
bool Flag(const json& parameters, const char* name) {
    auto it = parameters.find(name);
    if (it == parameters.end() || it->is_null()) return false;
    if (!it->is_boolean())
        throw ApiError(ErrorCode::InvalidParams, std::string(name) + " must be true or false");
    return it->get<bool>();
}

}  // namespace

// A missing field gives an empty list, which the callers here take as "no filter" or "nothing to
// remove". Too many items or an item longer than kMaxKeyLength refuses the whole list; nothing is
// cut short.
std::vector<std::string> StringList(const json& request, const char* name, std::size_t maxItems) {
    std::vector<std::string> items;
    const auto* field = Field(request, name);
    if (!field) return items;
    if (!field->is_array() || field->size() > maxItems)
        throw ApiError(ErrorCode::InvalidParams, std::string(name) + " must be a short list of text");
    for (const auto& item : *field) {
        if (!item.is_string() || item.get_ref<const std::string&>().size() > kMaxKeyLength)
            throw ApiError(ErrorCode::InvalidParams, std::string(name) + " must be a short list of text");
        items.push_back(item.get<std::string>());
    }
    return items;
}

// Adds a part to the payload only when its flag is set. UserDataKeys is read only along with
// GetUserData, so a malformed list goes unnoticed while that flag is off.
json CombinedInfo(CallContext& ctx, const AccountRecord& target, const json& parameters) {
    if (!parameters.is_object())
        throw ApiError(ErrorCode::InvalidParams, "InfoRequestParameters must be an object");
    bool own = target.id == ctx.caller;
    json payload = json::object();
    if (Flag(parameters, "GetUserAccountInfo")) payload["AccountInfo"] = AccountInfoJson(target);
    if (Flag(parameters, "GetUserData"))
        payload["UserData"] = DataJson(ctx.store.UserData(target.id), own,
                                       StringList(parameters, "UserDataKeys", kMaxUserKeys));
    if (Flag(parameters, "GetPlayerProfile"))
        payload["PlayerProfile"] = {
            {"PlayerId", target.id}, {"DisplayName", target.displayName}, {"AvatarUrl", target.avatarUrl}};
    if (Flag(parameters, "GetPlayerStatistics")) {
        json statistics = json::array();
        for (const auto& name : ReadableStatistics()) {
            // Only the version current at ctx.now is looked up: a statistic without an entry in
            // this period is left out, not reported as 0.
            std::int64_t version = CurrentVersion(name, ctx.now);
            if (auto entry = ctx.store.Statistic(name, version, target.id))
                statistics.push_back(
                    {{"StatisticName", name}, {"Value", entry->value}, {"Version", version}});
        }
        payload["PlayerStatistics"] = statistics;
    }
    // Inventory and title data are answered as empty containers, so a client that asked for them
    // still finds the fields.
    if (Flag(parameters, "GetUserInventory")) payload["UserInventory"] = json::array();
    if (Flag(parameters, "GetTitleData")) payload["TitleData"] = json::object();
    return payload;
}

json GetUserData(CallContext& ctx, const json& request) {
    AccountRecord target = RequireAccount(ctx, TargetPlayer(ctx, request));
    auto keys = StringList(request, "Keys", kMaxUserKeys);
    return {{"Data", DataJson(ctx.store.UserData(target.id), target.id == ctx.caller, keys)}};
}

json UpdateUserData(CallContext& ctx, const json& request) {
    DataChange change = ReadDataChange(request);
    // A removal carries no value and skips the format check, here and in the two checks below.
    if (auto showcase = change.writes.find("selectedTrophies");
        showcase != change.writes.end() && showcase->second && !IsValidShowcaseRecord(*showcase->second))
        throw ApiError(ErrorCode::InvalidParams, "selectedTrophies must hold three trophy ids or -1");
    if (auto exp = change.writes.find("exp");
        exp != change.writes.end() && exp->second && !IsValidExperience(*exp->second))
        throw ApiError(ErrorCode::InvalidParams, "exp must be an integer from 0 to 123750");
    if (auto decks = change.writes.find("Expansions");
        decks != change.writes.end() && decks->second && !IsValidDecksRecord(*decks->second))
        throw ApiError(ErrorCode::InvalidParams, "Expansions must hold deck experience from 0 to 1125");
    QuotaCheck quota = QuotaCheck::OfAccount(ctx, ctx.caller);
    auto existing = ctx.store.UserData(ctx.caller);
    // Must be read before the writes, because NoteInvitationsChanged compares the old list with
    // the new one.
    std::string oldInvited = ValueOf(existing, "invited_challenges");
    ApplyDataChange(
        existing, change, [&](const DataEntry& e) { ctx.store.PutUserData(ctx.caller, e); },
        [&](const std::string& key) { ctx.store.RemoveUserData(ctx.caller, key); });
    auto invited = change.writes.find("invited_challenges");
    // Called only when the request touches the key. A removal is passed as empty text, so every
    // earlier invitation counts as dropped. It stays ahead of quota.Require so that anything it
    // may store is measured too.
    if (invited != change.writes.end()) NoteInvitationsChanged(ctx, oldInvited, invited->second.value_or(""));
    quota.Require();
    return json::object();
}

json GetUserPublisherData(CallContext& ctx, const json& request) {
    AccountRecord target = RequireAccount(ctx, TargetPlayer(ctx, request));
    bool own = target.id == ctx.caller;
    auto keys = StringList(request, "Keys", kMaxUserKeys);
    json data = DataJson(ctx.store.PublisherData(target.id), own, keys);
    // The request list is built from the store's friend requests, not from a saved entry, and set
    // after DataJson so that it would replace one. Requests from A1 and B2 read "A1,B2"; with none
    // pending the key is not added.
    bool wanted = keys.empty() || std::find(keys.begin(), keys.end(), kRequestKey) != keys.end();
    if (own && wanted) {
        std::string requests;
        for (const auto& from : ctx.store.FriendRequestsTo(target.id))
            requests += (requests.empty() ? "" : ",") + from;
        if (!requests.empty()) data[kRequestKey] = {{"Value", requests}, {"Permission", "Private"}};
    }
    return {{"Data", data}};
}

json UpdateUserPublisherData(CallContext& ctx, const json& request) {
    DataChange change = ReadDataChange(request);
    // Covers removals as well as values, since both are in writes, and ignores case, so "Request"
    // is refused like "request".
    for (const auto& [key, value] : change.writes)
        if (EqualsNoCase(key, kRequestKey))
            throw ApiError(ErrorCode::NotAuthorized, "the request list is kept by the friend functions");
    if (auto avatar = change.writes.find("AvatarID");
        avatar != change.writes.end() && avatar->second && !IsValidAvatarId(*avatar->second))
        throw ApiError(ErrorCode::InvalidParams, "AvatarID must be an avatar number from 0 to 29");
    QuotaCheck quota = QuotaCheck::OfAccount(ctx, ctx.caller);
    // The key limit is counted on publisher data alone, apart from the player's user data.
    ApplyDataChange(
        ctx.store.PublisherData(ctx.caller), change,
        [&](const DataEntry& e) { ctx.store.PutPublisherData(ctx.caller, e); },
        [&](const std::string& key) { ctx.store.RemovePublisherData(ctx.caller, key); });
    quota.Require();
    return json::object();
}

json GetPlayerCombinedInfo(CallContext& ctx, const json& request) {
    AccountRecord target = RequireAccount(ctx, TargetPlayer(ctx, request));
    const auto* parameters = Field(request, "InfoRequestParameters");
    // Without parameters an empty object is passed, every flag reads false and the payload comes
    // back empty.
    return {{"PlayFabId", target.id},
            {"InfoResultPayload", CombinedInfo(ctx, target, parameters ? *parameters : json::object())}};
}

json UpdateAvatarUrl(CallContext& ctx, const json& request) {
    std::string url = RequireString(request, "ImageUrl", kMaxAvatarUrlLength);
    // unsigned char matters here: as signed values, the UTF-8 bytes from 0x80 up would be negative
    // and be refused as below 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F)
            throw ApiError(ErrorCode::InvalidParams, "ImageUrl holds control characters");
    ctx.store.SetAvatarUrl(ctx.caller, url);
    return json::object();
}

}  // namespace server
