/*
 * Fetches players and friends from PlayFab and runs named server functions, turning the JSON
 * answers into the game's own types. The PlayerData readers decode single records and fall back to
 * zero or empty values, so a damaged record does not spoil the rest of a player. Server functions
 * always answer their callback, with an empty object on failure, whereas the lookups call back on
 * success only. A friends fetch starts two chained calls per friend and gathers them in a shared
 * state that answers once, when the last friend is complete.
 */
#include "backend/PlayFabManager.h"

#include <memory>

#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/BackendPopups.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LogText.h"
#include "backend/OnlineManager.h"
#include "backend/StoreFailure.h"
#include "platform/Debug.h"
#include "rules/EnumNames.h"

namespace Verdax {

using nlohmann::json;

namespace {

const json kProfile = {{"ShowAvatarUrl", true}, {"ShowDisplayName", true}};

// Statistics are requested for friends only; the single player lookups pass false and get a
// smaller answer.
json CombinedInfoRequest(const std::string& playerId, bool statistics) {
    json parameters = {{"GetUserAccountInfo", true},
                       {"GetUserData", true},
                       {"GetTitleData", true},
                       {"GetPlayerProfile", true},
                       {"ProfileConstraints", kProfile}};
    if (statistics) parameters["GetPlayerStatistics"] = true;
    return {{"PlayFabId", playerId}, {"InfoRequestParameters", parameters}};
}

// Returns a reference into the given answer, or to a shared empty object when the user data is
// missing. The answer must therefore outlive the result, and a temporary must not be passed.
const json& UserData(const json& combined) {
    static const json none = json::object();
    const json* data = JsonRead::Find(combined, {"InfoResultPayload", "UserData"});
    return data && data->is_object() ? *data : none;
}

// Shared by the lookups as their failure handler; it does not run the lookup's callback.
void LookupFailed(const CallFailure& failure) {
    StoreFailure(failure);
}

// Players who never chose an avatar get the code "0".
std::string AvatarOf(const json& publisherData) {
    std::string code = JsonRead::Text(publisherData, {"Data", "AvatarID", "Value"});
    return code.empty() ? "0" : code;
}

}  // namespace

namespace PlayerData {

// Expects the object that holds the keys, not the whole answer. The value is stored as text;
// missing or unreadable text counts as 0, which RaiseExperience then builds on.
int32_t Experience(const json& userData) {
    return JsonRead::Int(JsonRead::Text(userData, {"exp", "Value"})).value_or(0);
}

// A missing record and an unreadable one both give an empty list.
std::vector<int32_t> AllTrophies(const json& userData) {
    auto text = JsonRead::OptionalText(userData, {"playerTrophies", "Value"});
    if (!text) return {};
    auto owned = JsonRecord::Read<OnlineManager::allPlayerTrophies>(*text);
    return owned ? owned->playerTrophies : std::vector<int32_t>{};
}

// Collects the values in the order they are stored, which is why the ordered type is used:
// {"trophie2":7,"trophie1":4} gives 7, 4. Values that do not read are left out, so a position does
// not tell the slot; LookUpFriend keeps the slots apart.
std::vector<int32_t> SelectedTrophies(const json& userData) {
    auto text = JsonRead::OptionalText(userData, {"selectedTrophies", "Value"});
    if (!text) return {};
    const auto object = nlohmann::ordered_json::parse(*text, nullptr, false);
    std::vector<int32_t> shown;
    if (!object.is_object()) return shown;
    for (const auto& [key, value] : object.items()) {
        int32_t id = 0;
        if (JsonRecord::FromJson(json(value), id)) shown.push_back(id);
    }
    return shown;
}

// Entries with an unknown expansion name or without "Exp" are skipped one by one, and the others
// still count.
std::map<ZEV::Rules::Expansion, int32_t> DeckExperience(const json& userData) {
    std::map<ZEV::Rules::Expansion, int32_t> decks;
    auto text = JsonRead::OptionalText(userData, {"Expansions", "Value"});
    if (!text) return decks;
    const json object = json::parse(*text, nullptr, false);
    if (!object.is_object()) return decks;
    for (const auto& [name, entry] : object.items()) {
        auto expansion = ZEV::Rules::EnumFromName<ZEV::Rules::Expansion>(name);
        const json* exp = JsonRead::Find(entry, {"Exp"});
        if (!expansion || !exp) continue;
        int32_t value = 0;
        // "Exp" is accepted as text or as a number; a value that does not read leaves the deck out
        // of the map instead of entering it as 0.
        if (exp->is_string()) {
            if (auto parsed = JsonRead::Int(exp->get<std::string>())) decks[*expansion] = *parsed;
        } else if (JsonRecord::FromJson(*exp, value)) {
            decks[*expansion] = value;
        }
    }
    return decks;
}

}  // namespace PlayerData

// Null when no manager is set or when it is of another type, so callers have to test the result.
PlayFabManager* PlayFabManager::Current() {
    return dynamic_cast<PlayFabManager*>(MenuLogic::staticManager.get());
}

void PlayFabManager::Run(const std::string& scriptname, RunCallback callback) {
    RunFunction(scriptname, nullptr, true, std::move(callback));
}

// The callback gets an object in every case, so callers can look keys up without checking the type
// first. An empty one may mean a failed call, a function error or no result.
void PlayFabManager::RunFunction(const std::string& scriptname, const json& parameters, bool logAnswer,
                                 RunCallback callback) {
    CallRunner::CallFunction(
        scriptname, parameters,
        [scriptname, logAnswer, callback](const json& answer) {
            if (logAnswer)
                platform::Debug::Log("Function: " + scriptname + ", Response: " + MaskedJson(answer));
            ResultDictionary result = json::object();
            // An error is logged but does not end the handling: a result that came along with it
            // is still passed on.
            if (const json* error = JsonRead::Find(answer, {"Error"}); error && !error->is_null()) {
                platform::Debug::LogError(scriptname + ": " + JsonRead::Text(*error, {"message"}));
                if (logAnswer) platform::Debug::LogError(MaskedJson(answer));
            }
            // Anything but an object is logged and dropped, which leaves the empty object set
            // above.
            if (const json* found = JsonRead::Find(answer, {"FunctionResult"}); found && !found->is_null()) {
                if (found->is_object())
                    result = *found;
                else
                    platform::Debug::LogError(scriptname + ": the result is no object");
            }
            if (callback) callback(result);
        },
        [callback](const CallFailure& failure) {
            platform::Debug::LogError("MAIN: " + failure.error.message);
            if (callback) callback(json::object());
        });
}

// Fills the info from the public records of one player, without statistics. Redeemed points are
// not part of these records and are set to 0.
void PlayFabManager::FetchPlayerInfo(const std::string& playfabID,
                                     std::function<void(const PlayerInfo&)> callback) {
    CallRunner::Call(
        "GetPlayerCombinedInfo", CombinedInfoRequest(playfabID, false),
        [callback](const json& answer) {
            platform::Debug::Log(MaskedJson(answer));
            const json& data = UserData(answer);
            PlayerInfo info;
            info.allTrophyShowcase = PlayerData::AllTrophies(data);
            info.deckExp = PlayerData::DeckExperience(data);
            info.exp = PlayerData::Experience(data);
            info.redeemedPoints = 0;
            info.selectedTrophyShowcase = PlayerData::SelectedTrophies(data);
            info.trophyShowcase = info.selectedTrophyShowcase;
            if (callback) callback(info);
        },
        LookupFailed);
}

namespace {

using Friend = GenericFriendsServices::Friend;

// Shared by all lookups of one fetch and kept alive by their handlers until the last one is gone.
// It is complete when collected has grown to expected.
struct FriendsFetch {
    std::vector<Friend> collected;
    size_t expected = 0;
    bool failed = false;
    std::function<void(const std::vector<Friend>&)> callback;

    // Many lookups can fail together, for example when the connection drops; only the first is
    // reported, and the flag silences the rest.
    void Fail(const CallFailure& failure) {
        if (failed) return;
        failed = true;
        LookupFailed(failure);
    }
};

// Asks for the avatar first and for the player's records after that. The entry is copied into both
// handlers and filled on the way, so nothing refers to the caller's list by then.
void LookUpFriend(Friend entry, std::shared_ptr<FriendsFetch> fetch) {
    const std::string id = entry.id;
    CallRunner::Call(
        "GetUserPublisherData", {{"PlayFabId", id}},
        [entry, fetch, id](const json& publisher) mutable {
            entry.avatarCode = AvatarOf(publisher);
            CallRunner::Call(
                "GetPlayerCombinedInfo", CombinedInfoRequest(id, true),
                [entry, fetch](const json& answer) mutable {
                    platform::Debug::Log(MaskedJson(answer));
                    const json& data = UserData(answer);
                    entry.playerInfo = PlayerInfo{};
                    entry.playerInfo.exp = PlayerData::Experience(data);
                    // Three fixed slots, -1 for an empty one. Reading by key keeps each trophy in
                    // its place: with 4 under "trophie1" and 9 under "trophie3" the slots are 4,
                    // -1, 9.
                    entry.playerInfo.selectedTrophyShowcase = {-1, -1, -1};
                    if (auto text = JsonRead::OptionalText(data, {"selectedTrophies", "Value"})) {
                        const json shown = json::parse(*text, nullptr, false);
                        const char* keys[] = {"trophie1", "trophie2", "trophie3"};
                        for (size_t i = 0; i < 3; ++i) {
                            int32_t trophy = -1;
                            if (const json* value = JsonRead::Find(shown, {keys[i]});
                                value && JsonRecord::FromJson(*value, trophy))
                                entry.playerInfo.selectedTrophyShowcase[i] = trophy;
                        }
                    }
                    // One failed friend gives up the whole fetch, so later answers are discarded
                    // and no partial list goes out.
                    if (fetch->failed) return;
                    // Friends are added as their answers arrive, so the order can differ from the
                    // friends list.
                    fetch->collected.push_back(std::move(entry));
                    if (fetch->collected.size() == fetch->expected && fetch->callback)
                        fetch->callback(fetch->collected);
                },
                [fetch](const CallFailure& failure) { fetch->Fail(failure); });
        },
        [fetch](const CallFailure& failure) { fetch->Fail(failure); });
}

}  // namespace

void PlayFabManager::FetchFriends(std::function<void(const std::vector<Friend>&)> callback) {
    const json request = {{"ProfileConstraints",
                           {{"ShowAvatarUrl", true}, {"ShowStatistics", true}, {"ShowDisplayName", true}}}};
    CallRunner::Call(
        "GetFriendsList", request,
        [callback](const json& answer) {
            const json* friends = JsonRead::Find(answer, {"Friends"});
            // With no friends no lookup would start, and nothing would ever reach the count that
            // triggers the callback, so the empty list is answered here.
            if (!friends || !friends->is_array() || friends->empty()) {
                if (callback) callback({});
                return;
            }
            auto fetch = std::make_shared<FriendsFetch>();
            // Set before the first lookup starts, because each finished friend is compared with
            // it.
            fetch->expected = friends->size();
            fetch->callback = callback;
            for (const json& item : *friends) {
                Friend entry;
                entry.displayName = JsonRead::Text(item, {"Profile", "DisplayName"});
                entry.id = JsonRead::Text(item, {"FriendPlayFabId"});
                LookUpFriend(std::move(entry), fetch);
            }
            platform::Debug::Log("SUCESS + " + std::to_string(fetch->expected));
        },
        LookupFailed);
}

// The texts are, in order: the id, the display name, the experience, the avatar code and an empty
// one.
void PlayFabManager::MakeStringArrayFromID(const std::string& playfabID,
                                           std::function<void(const std::array<std::string, 5>&)> callback) {
    CallRunner::Call(
        "GetPlayerCombinedInfo", CombinedInfoRequest(playfabID, false),
        [playfabID, callback](const json& combined) {
            // The second call starts after the first has answered, and its handler takes a copy of
            // the combined answer, which would otherwise be gone when the publisher data arrives.
            CallRunner::Call(
                "GetUserPublisherData", {{"PlayFabId", playfabID}},
                [playfabID, combined, callback](const json& publisher) {
                    platform::Debug::Log(MaskedJson(combined));
                    const json& data = UserData(combined);
                    // Stays text as stored, with "0" for a player who has no experience yet.
                    std::string exp = JsonRead::OptionalText(data, {"exp", "Value"}).value_or("0");
                    std::array<std::string, 5> texts = {
                        playfabID,
                        JsonRead::Text(combined, {"InfoResultPayload", "PlayerProfile", "DisplayName"}), exp,
                        AvatarOf(publisher), ""};
                    if (callback) callback(texts);
                },
                LookupFailed);
        },
        LookupFailed);
}

}  // namespace Verdax
