/*
 * Creates, joins, leaves and lists game lobbies through asynchronous backend calls, where each
 * step starts in the success callback of the one before. A lobby's details live in a shared group,
 * while the player's own data files lobby ids in comma lists by state, and the two are updated by
 * separate requests. Moving an id between lists reads the player's data, computes the changed
 * lists with Filed or Removed, and writes those back. FetchLobbies joins search results with the
 * running list, loads each group, filters the lobbies through Keep and caches the result in
 * fetchedLobbies.
 */
#include "backend/framework/FwLobbies.h"

#include <algorithm>

#include "backend/BackendPopups.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LogText.h"
#include "backend/OnlineManager.h"
#include "platform/Debug.h"

using nlohmann::json;
using Lobby = FwLobbies::Lobby;

namespace {

// Group keys shorter than this are read as settings such as "State"; a key of 14 or more
// characters that is no current member's id is read as a player who left. A new settings key must
// therefore stay at 13 characters or fewer.
constexpr size_t kShortKeyLength = 14;

std::string MyId() {
    return OnlineManager::AuthenticatedPlayerId().value_or("");
}

std::string MyName() {
    return OnlineManager::AuthenticatedDisplayedName().value_or("");
}

// Splits a comma list and drops empty items, so stray leading, trailing or doubled commas do no
// harm: ",a,,b" gives "a" and "b", and "," gives nothing.
std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// Compares whole items rather than searching the text, so looking for "ab" does not match a list
// holding "abc".
bool Holds(const std::string& list, const std::string& id) {
    auto items = Items(list);
    return std::find(items.begin(), items.end(), id) != items.end();
}

// Erases one comma of a pair at a time until no pair is left, so longer runs shrink too: ",,,a"
// becomes ",,a" and then ",a". A single leading comma stays.
std::string Collapsed(std::string list) {
    for (size_t at = list.find(",,"); at != std::string::npos; at = list.find(",,")) list.erase(at, 1);
    return list;
}

// Each kept item brings its own comma, so the rebuilt text starts with two and Collapsed removes
// one. Taking "a" from ",a,b" builds ",,b" and returns ",b"; taking out the last id leaves ",",
// which Items reads as an empty list.
std::string Without(const std::string& list, const std::string& id) {
    std::string rebuilt = ",";
    for (const auto& item : Items(list))
        if (item != id) rebuilt += "," + item;
    return Collapsed(rebuilt);
}

// Matches by substring, which covers all the list names KeyOf can return. Filed and Removed use it
// to leave the player's other data alone, so a new list name must contain "lobbies", and an
// unrelated key must not.
bool IsLobbyList(const std::string& key) {
    return key.find("lobbies") != std::string::npos;
}

std::string Text(const json& from, const char* key) {
    return JsonRead::Text(from, {key});
}

// A missing, fractional or textual value counts as 0 rather than raising a JSON type error.
int32_t Int(const json& from, const char* key) {
    const json* value = JsonRead::Find(from, {key});
    return value && value->is_number_integer() ? value->get<int32_t>() : 0;
}

// The player's data as key → text.
void ReadLists(std::function<void(std::map<std::string, std::string>)> done,
               std::function<void(const std::string&)> failed) {
    // The request names no keys, so callers filter the resulting map themselves. Both callbacks
    // are invoked without a check and must hold a function, unlike those of WriteLists.
    CallRunner::Call(
        "GetUserData", json::object(),
        [done](const json& answer) {
            std::map<std::string, std::string> lists;
            if (const json* data = JsonRead::Find(answer, {"Data"}); data && data->is_object())
                for (const auto& [key, entry] : data->items()) lists[key] = JsonRead::Text(entry, {"Value"});
            done(std::move(lists));
        },
        [failed](const CallFailure& failure) { failed(failure.error.name); });
}

void WriteLists(const std::map<std::string, std::string>& changed, FwLobbies::Completion completion,
                FwLobbies::ErrorCallback error) {
    // Nothing to change still counts as success, so a chain of steps goes on without a request.
    // This happens when an id is already filed correctly or was in no list.
    if (changed.empty()) {
        if (completion) completion();
        return;
    }
    json data = json::object();
    for (const auto& [key, value] : changed) data[key] = value;
    CallRunner::Call(
        "UpdateUserData", {{"Data", data}, {"Permission", "Public"}},
        [completion](const json&) {
            if (completion) completion();
        },
        [error](const CallFailure& failure) {
            if (error) error(failure.error.name);
        });
}

// A server function's answer: its own refusal arrives inside a successful call.
void Function(const std::string& name, const json& args, std::function<void(const json& result)> done,
              std::function<void(const std::string& error)> failed) {
    // Merges both kinds of failure into one text callback: a refusal arrives as masked JSON, a
    // failed call as its error name. A caller gets either done or failed for an answer.
    CallRunner::CallFunction(
        name, args,
        [done, failed](const json& answer) {
            if (const json* refusal = JsonRead::Find(answer, {"Error"})) return failed(MaskedJson(*refusal));
            done(answer);
        },
        [failed](const CallFailure& failure) { failed(failure.error.name); });
}

// Serves as the error callback of the filing step in CreateLobby and JoinLobby. The popup shows
// TIMEOUT whatever went wrong; the actual error goes to the log.
void OpenTimeoutPopup(const std::string& error) {
    FwLobbies::OnError(error);
    BackendPopups::ShowNetworkingError(PelkorError::TIMEOUT);
}

std::string Describe(const Lobby& lobby) {
    auto state = lobby.Data.find("State");
    return lobby.LobbyId + " - " + std::to_string(lobby.PlayerCount) + "/" +
           std::to_string(lobby.MaxPlayers) + " - " + lobby.Owner + " - " +
           (state != lobby.Data.end() ? state->second : "");
}

// Whether the fetch keeps a lobby, and under which state it shows.
bool Keep(Lobby& lobby, const std::string& me) {
    // Membership is tested first, so a player's own lobby is kept even when it is full or running,
    // with its state unchanged. The exception is a name starting with "$", which ReadGroup gives
    // to players who have left.
    if (auto mine = lobby.Members.find(me); mine != lobby.Members.end()) {
        platform::Debug::Log("IsMember - " + Describe(lobby));
        return mine->second.rfind('$', 0) != 0;
    }
    // Members holds former members as well, so they count towards the limit here. Clamping to 0
    // keeps a negative MaxPlayers from turning into a huge unsigned number that would let every
    // lobby pass.
    if (lobby.Members.size() >= static_cast<size_t>(std::max(lobby.MaxPlayers, 0))) return false;
    auto state = lobby.Data.find("State");
    if (state == lobby.Data.end()) {
        platform::Debug::LogWarning("Broken lobby - " + lobby.LobbyId);
        return false;
    }
    if (state->second == "RUNNING") return false;
    // The stored state is the owner's view; an outsider sees a waiting lobby as one he can join.
    if (state->second == "WAITING") state->second = "AVAILABLE";
    // An invitation is shown only to players named in Invites. The group may store it as
    // INVITE_OUT from the sender's side, so for the invited player it is turned into INVITE_IN.
    if (state->second == "INVITE_IN" || state->second == "INVITE_OUT") {
        if (std::find(lobby.Invites.begin(), lobby.Invites.end(), me) == lobby.Invites.end()) return false;
        state->second = "INVITE_IN";
    }
    platform::Debug::Log("NotMember - " + Describe(lobby));
    return true;
}

}  // namespace

// --- Lobby --------------------------------------------------------------------------------------------

Lobby::Lobby(const json& summary, const json& group, AsynchGameState origin) {
    // Seats and player count come from the summary here, so ReadGroup is told not to take seats
    // from "GameConfig". OverwriteState must follow ReadGroup, because it edits the "State" entry
    // that ReadGroup fills in.
    LobbyId = Text(summary, "LobbyId");
    ConnectionString = Text(summary, "ConnectionString");
    PlayerCount = Int(summary, "CurrentPlayers");
    MaxPlayers = Int(summary, "MaxPlayers");
    ReadGroup(group, false);
    OverwriteState(origin);
}

// A creation answer is read for id and connection string only, so PlayerCount and MaxPlayers keep
// their default of 0.
Lobby Lobby::FromCreated(const json& created, const json& group, AsynchGameState origin) {
    Lobby lobby(Text(created, "LobbyId"), group, origin);
    lobby.ConnectionString = Text(created, "ConnectionString");
    return lobby;
}

Lobby::Lobby(const std::string& id, const json& group, AsynchGameState origin) : LobbyId(id) {
    ReadGroup(group, false);
    OverwriteState(origin);
}

// Used by FetchLobbies, which has just an id and the group's answer. There is no origin state to
// apply, so "State" stays as the group stores it and Keep decides what the player sees.
Lobby::Lobby(const std::string& id, const json& group) : LobbyId(id), MaxPlayers(2) {
    const json* members = JsonRead::Find(group, {"Members"});
    PlayerCount = members && members->is_array() ? static_cast<int32_t>(members->size()) : 0;
    ReadGroup(group, true);
}

// Sorts the group's entries into Members, Owner and Data, and takes invitations from "GameConfig".
// Members is filled from data entries, so a listed member without an entry of his own is missing
// from it. Without a data object, all these fields stay as they were.
void Lobby::ReadGroup(const json& group, bool seatsFromConfig) {
    std::vector<std::string> members;
    if (const json* list = JsonRead::Find(group, {"Members"}); list && list->is_array())
        for (const auto& member : *list)
            if (member.is_string()) members.push_back(member.get<std::string>());
    const json* data = JsonRead::Find(group, {"Data"});
    if (!data || !data->is_object()) return;
    if (data->contains("GameConfig")) {
        // Exceptions are switched off for this parse: malformed text yields a discarded value,
        // which fails the is_object test, and the lobby is then read without invitations or
        // configured seats.
        json config = json::parse(JsonRead::Text(*data, {"GameConfig", "Value"}), nullptr, false);
        if (config.is_object()) {
            if (auto invited = config.find("Invited"); invited != config.end() && invited->is_array())
                for (const auto& id : *invited)
                    if (id.is_string()) Invites.push_back(id.get<std::string>());
            if (seatsFromConfig)
                if (auto seats = config.find("PlayerCount");
                    seats != config.end() && seats->is_number_integer())
                    MaxPlayers = seats->get<int32_t>();
        }
    }
    for (const auto& [key, entry] : data->items()) {
        const std::string value = JsonRead::Text(entry, {"Value"});
        // The backend's member list, not the key's form, decides who is still in the lobby. It is
        // collected before this loop because each key is checked against it.
        const bool member = std::find(members.begin(), members.end(), key) != members.end();
        if (member) Members[key] = value;
        // A current member's entry goes into Members and also into Data. With "State" = "WAITING",
        // the 5-character key goes to Data; a 16-character id outside the member list with value
        // "Ann" becomes the member "$Ann".
        if (key.size() < kShortKeyLength || member) {
            if (key == "Owner")
                Owner = value;
            else
                Data[key] = value;
        } else {
            // The entry of a player who has left.
            Members[key] = "$" + value;
        }
    }
}

// RUNNING and COMPLETE in the group outrank the list the lobby was found in; other states give way
// to it, so "WAITING" read with origin INVITE_IN becomes "INVITE_IN". A missing "State" is not
// added.
void Lobby::OverwriteState(AsynchGameState origin) {
    auto state = Data.find("State");
    if (state != Data.end() && state->second != "RUNNING" && state->second != "COMPLETE")
        state->second = FwLobbies::StringFromState(origin);
}

std::string Lobby::ToString() const {
    std::string text = "---- Lobby: " + LobbyId + " (" + std::to_string(PlayerCount) + "/" +
                       std::to_string(MaxPlayers) + ")\n > Connection String: " + ConnectionString +
                       "\n > Owner: " + Owner + "\n > Members:\n";
    for (const auto& [id, name] : Members) text += "    " + id + " : " + name + "\n";
    text += " > Data:\n";
    for (const auto& [key, value] : Data) text += "    " + key + " : " + value + "\n";
    return text;
}

// --- states and lists ---------------------------------------------------------------------------------

std::string FwLobbies::StringFromState(AsynchGameState state) {
    switch (state) {
        case AsynchGameState::WAITING:
        case AsynchGameState::INVITE_OUT:
        case AsynchGameState::INVITE_IN:
        case AsynchGameState::RUNNING:
        case AsynchGameState::COMPLETE:
            return std::string(ZEV::Rules::EnumName(state));
        default:
            return "AVAILABLE";
    }
}

// Inverse of StringFromState for the named states. The match is exact and case-sensitive, and
// unknown text falls back to AVAILABLE.
AsynchGameState FwLobbies::StateFromString(const std::string& name) {
    for (const auto& [state, text] : ZEV::Rules::EnumTable<AsynchGameState>::entries)
        if (text == name) return state;
    return AsynchGameState::AVAILABLE;
}

std::string FwLobbies::KeyOf(AsynchGameState state) {
    switch (state) {
        case AsynchGameState::AVAILABLE:
            return available_name;
        case AsynchGameState::WAITING:
            return waiting_name;
        case AsynchGameState::RUNNING:
            return running_name;
        case AsynchGameState::COMPLETE:
            return completed_name;
        case AsynchGameState::INVITE_IN:
            return invite_in_name;
        case AsynchGameState::INVITE_OUT:
            return invite_out_name;
    }
    return "unknown_lobbies";
}

std::map<std::string, std::string> FwLobbies::Filed(const std::map<std::string, std::string>& lists,
                                                    const std::string& id, AsynchGameState state) {
    // Computes the change without touching the input. Filing "c" as RUNNING with running ",a,b"
    // and waiting ",c" gives running ",a,b,c" and waiting ",". If "c" is already in the running
    // list and in no other, the result is empty and nothing is written.
    std::map<std::string, std::string> changed;
    const std::string key = KeyOf(state);
    if (auto it = lists.find(key); it == lists.end())
        changed[key] = "," + id;
    else if (!Holds(it->second, id))
        changed[key] = Collapsed("," + it->second + "," + id);
    // The lists are searched in key order and the search stops at the first hit, which relies on
    // an id being in at most one other list.
    for (const auto& [other, list] : lists)
        if (other != key && IsLobbyList(other) && Holds(list, id)) {
            changed[other] = Without(list, id);
            break;
        }
    return changed;
}

std::map<std::string, std::string> FwLobbies::Removed(const std::map<std::string, std::string>& lists,
                                                      const std::string& id) {
    for (const auto& [key, list] : lists)
        if (IsLobbyList(key) && Holds(list, id)) return {{key, Without(list, id)}};
    return {};
}

// Only the lobby lists that change are written back: the rest of the player's data keeps its permission.
void FwLobbies::UpdateUserSharedGroups(const std::string& groupId, AsynchGameState state,
                                       Completion completion, ErrorCallback error) {
    ReadLists(
        [groupId, state, completion, error](std::map<std::string, std::string> lists) {
            WriteLists(Filed(lists, groupId, state), completion, error);
        },
        error);
}

void FwLobbies::UpdateAllUserSharedGroups(const std::vector<Lobby>& lobbies, Completion completion,
                                          ErrorCallback error) {
    // One read and one write serve all the lobbies, instead of a pair of requests for each.
    ReadLists(
        [lobbies, completion, error](std::map<std::string, std::string> lists) {
            const std::string me = MyId();
            std::map<std::string, std::string> changed;
            for (const Lobby& lobby : lobbies) {
                auto state = lobby.Data.find("State");
                AsynchGameState filed = AsynchGameState::AVAILABLE;
                if (state != lobby.Data.end()) {
                    filed = StateFromString(state->second);
                    // The group stores an invitation as the sender sees it. A player with no entry
                    // in Members is on the receiving side, so the lobby goes to his received
                    // invitations.
                    if (filed == AsynchGameState::INVITE_OUT && !lobby.Members.contains(me))
                        filed = AsynchGameState::INVITE_IN;
                }
                for (auto& [key, list] : Filed(lists, lobby.LobbyId, filed)) {
                    // Each result is put back into lists so that the next lobby builds on it. When
                    // "a" and "b" both go to running, the second pass then starts from ",a"; from
                    // the old list it would produce ",b" and lose "a".
                    lists[key] = list;
                    changed[key] = list;
                }
            }
            WriteLists(changed, completion, error);
        },
        error);
}

void FwLobbies::RemoveLobby(const std::string& groupId, Completion completion, ErrorCallback error) {
    // An id found in no list still leads to completion, because WriteLists treats an empty change
    // as done. LeaveLobby relies on this to go on.
    ReadLists(
        [groupId, completion, error](std::map<std::string, std::string> lists) {
            WriteLists(Removed(lists, groupId), completion, error);
        },
        error);
}

void FwLobbies::RemovePlayerDataLobby(const std::string& key, const std::string& lobbyId, Completion success,
                                      ErrorCallback error) {
    // Works on one named list instead of searching them all. Neither callback runs when that list
    // is missing or empty, or when the read fails; error reports a failed write.
    ReadLists(
        [key, lobbyId, success, error](std::map<std::string, std::string> lists) {
            auto it = lists.find(key);
            if (it == lists.end() || it->second.empty()) return;
            auto items = Items(it->second);
            if (auto found = std::find(items.begin(), items.end(), lobbyId); found != items.end())
                items.erase(found);
            std::string list;
            for (const auto& item : items) list += "," + item;
            WriteLists({{key, list}}, success, error);
        },
        [](const std::string&) {});
}

void FwLobbies::OnError(const std::string& error) {
    platform::Debug::LogWarning("FwLobbies - " + error);
}

// --- lobbies and their groups -------------------------------------------------------------------------

void FwLobbies::CreateLobby(int32_t maxPlayers, AsynchGameState state, const std::string& /*accessPolicy*/,
                            std::optional<DataMap> data,
                            std::function<void(const std::string& lobbyId)> completion, ErrorAction error) {
    // The caller's entries are taken first and the player's own entry, "Owner" and "State" are set
    // over them, so a caller cannot replace these three.
    DataMap entries = data.value_or(DataMap{});
    const std::string me = MyId();
    entries[me] = MyName();
    entries["Owner"] = me;
    entries["State"] = StringFromState(state);
    // The access policy sent is "Public" whatever the caller passes. The steps run in sequence:
    // lobby, shared group under the same id, the player's list, then the group's entries. The
    // error callback belongs to the last step; earlier failures are logged, and a failed filing
    // also opens the popup.
    CallRunner::Call(
        "CreateLobby", {{"MaxPlayers", maxPlayers}, {"AccessPolicy", "Public"}},
        [entries, state, completion, error](const json& created) {
            const std::string id = Text(created, "LobbyId");
            CreateSharedGroup(id, [created, id, entries, state, completion, error] {
                UpdateUserSharedGroups(
                    id, state,
                    [created, entries, completion, error] {
                        UpdateLobbySharedGroupData(created, entries, completion, error);
                    },
                    OpenTimeoutPopup);
            });
            platform::Debug::Log("Lobby created");
            platform::Debug::Log("Lobby id: " + id);
        },
        [](const CallFailure& failure) { OnError(failure.error.name); });
}

void FwLobbies::JoinLobby(const std::string& lobbyId, std::optional<DataMap> data, Completion completion,
                          ErrorAction error) {
    DataMap entries = data.value_or(DataMap{});
    entries[MyId()] = MyName();
    // Joins the group, files the lobby as running, then writes the player's entry, each step
    // waiting for the previous one. The log line below runs as soon as the first request is handed
    // over, so it does not prove that the join succeeded.
    AddSharedGroupMember(lobbyId, [lobbyId, entries, completion, error] {
        UpdateUserSharedGroups(
            lobbyId, AsynchGameState::RUNNING,
            [lobbyId, entries, completion, error] {
                UpdateSharedGroupData(lobbyId, entries, completion, error);
            },
            OpenTimeoutPopup);
    });
    platform::Debug::Log("Joined lobby.");
}

void FwLobbies::LeaveLobby(const std::string& lobbyId, std::optional<DataMap> data, Completion completion,
                           ErrorAction error) {
    const DataMap entries = data.value_or(DataMap{});
    // Shared by the success and failure paths of the call below, so the player's list and the
    // group are cleaned up even if the lobby service reports an error, for example for a lobby it
    // no longer has.
    auto afterLeaving = [lobbyId, entries, completion, error] {
        RemoveLobby(
            lobbyId,
            [lobbyId, entries, completion, error] {
                // Group entries are updated while the player is still a member, and his membership
                // is removed last. The completion runs before that removal is requested, so it
                // must not assume that the membership is gone.
                UpdateSharedGroupData(
                    lobbyId, entries,
                    [lobbyId, completion] {
                        if (completion) completion();
                        RemoveSharedGroupMember(lobbyId, MyId(), nullptr);
                    },
                    error);
                platform::Debug::Log("Left Lobby.");
            },
            OnError);
    };
    CallRunner::Call(
        "LeaveLobby", {{"LobbyId", lobbyId}}, [afterLeaving](const json&) { afterLeaving(); },
        [afterLeaving](const CallFailure& failure) {
            OnError(failure.error.name);
            afterLeaving();
        });
}

platform::Routine FwLobbies::FetchLobbies(std::function<void(const std::vector<Lobby>& lobbies)> found,
                                          Completion empty) {
    // Shared state between the coroutine and its callbacks. It is held by shared_ptr so that an
    // answer arriving after the coroutine has gone still finds valid memory. The -1 keeps the wait
    // loop running until the number of groups is known, since received starts at 0.
    struct Pass {
        int expected = -1;
        int received = 0;
        bool failed = false;
        std::vector<Lobby> kept;
    };
    auto pass = std::make_shared<Pass>();
    auto failed = [pass](const std::string& error) {
        OnError(error);
        pass->failed = true;
    };
    CallRunner::Call(
        "FindLobbies", json::object(),
        [pass, failed](const json& search) {
            ReadLists(
                [pass, search](std::map<std::string, std::string> lists) {
                    // Running lobbies come first, and search results are added if not already
                    // present, so a group is not requested twice.
                    std::vector<std::string> ids = Items(Collapsed(lists[running_name]));
                    if (const json* lobbies = JsonRead::Find(search, {"Lobbies"});
                        lobbies && lobbies->is_array())
                        for (const auto& summary : *lobbies) {
                            std::string id = Text(summary, "LobbyId");
                            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
                                ids.push_back(id);
                        }
                    // Set before the requests go out, because their callbacks count against it. A
                    // failed group lowers the target: with 3 ids and one failure the wait ends at
                    // 2 answers. With no ids it is 0 and the wait ends at once.
                    pass->expected = static_cast<int>(ids.size());
                    for (const auto& id : ids)
                        GetSharedGroupData(
                            id,
                            [pass, id](const json& group) {
                                ++pass->received;
                                Lobby lobby(id, group);
                                // Answers are added as they arrive, so the order of kept need not
                                // follow the order of ids.
                                if (Keep(lobby, MyId())) pass->kept.push_back(std::move(lobby));
                            },
                            [pass] { --pass->expected; });
                },
                failed);
        },
        [failed](const CallFailure& failure) { failed(failure.error.name); });

    while (!pass->failed && pass->received != pass->expected) co_await platform::NextFrame{};
    // Covers a failed search or data read as well as a pass in which no lobby was kept. The cache
    // is left untouched here, so fetchedLobbies may still hold an earlier result.
    if (pass->kept.empty()) {
        if (empty) empty();
        co_return;
    }
    if (!fetchedLobbies) fetchedLobbies = std::make_unique<std::map<std::string, Lobby>>();
    fetchedLobbies->clear();
    for (const Lobby& lobby : pass->kept) (*fetchedLobbies)[lobby.LobbyId] = lobby;
    if (found) found(pass->kept);
}

void FwLobbies::CreateSharedGroup(const std::string& groupId, Completion completion) {
    CallRunner::Call(
        "CreateSharedGroup", {{"SharedGroupId", groupId}},
        [completion](const json&) {
            if (completion) completion();
        },
        [](const CallFailure& failure) { OnError(failure.error.name); });
}

void FwLobbies::AddSharedGroupMember(const std::string& groupId, Completion completion) {
    // Goes through a server function, so a refusal inside the answer is caught as well and
    // completion is not called for it.
    Function(
        "AddSharedGroupMember", {{"groupId", groupId}},
        [completion](const json&) {
            if (completion) completion();
        },
        OnError);
}

void FwLobbies::RemoveSharedGroupMember(const std::string& groupId, const std::string& playerId,
                                        Completion completion) {
    CallRunner::Call(
        "RemoveSharedGroupMembers", {{"SharedGroupId", groupId}, {"PlayFabIds", {playerId}}},
        [completion](const json&) {
            if (completion) completion();
        },
        [](const CallFailure& failure) { OnError(failure.error.name); });
}

void FwLobbies::GetSharedGroupData(const std::string& groupId, std::function<void(const json& answer)> result,
                                   ErrorAction error) {
    // Members are requested explicitly because ReadGroup needs them to tell current players from
    // those who have left.
    CallRunner::Call(
        "GetSharedGroupData", {{"SharedGroupId", groupId}, {"GetMembers", true}},
        [result](const json& answer) {
            if (result) result(answer);
        },
        [error](const CallFailure& failure) {
            OnError(failure.error.name);
            if (error) error();
        });
}

void FwLobbies::GetLobbySharedGroupData(const json& summary,
                                        std::function<void(const json& summary, const json& answer)> result,
                                        ErrorAction error) {
    // Hands the summary back along with the answer, so the caller has both inputs of the Lobby
    // constructor that takes a summary.
    GetSharedGroupData(
        Text(summary, "LobbyId"),
        [summary, result](const json& answer) {
            if (result) result(summary, answer);
        },
        std::move(error));
}

namespace {

// Both group update methods end here. The logged pointer is kept until the reply arrives, so it
// must point to text that lives that long, such as a string literal.
void RegisterEvent(const std::string& groupId, json args, const char* logged,
                   std::function<void()> completion, FwLobbies::ErrorAction error) {
    Function(
        "RegisterEvent", args,
        [groupId, logged, completion](const json& reply) {
            platform::Debug::Log(MaskedJson(reply));
            platform::Debug::Log(logged + groupId);
            if (completion) completion();
        },
        [error](const std::string& report) {
            platform::Debug::LogError("RegisterEvent failed: " + report);
            if (error) error();
            FwLobbies::OnError(report);
        });
}

}  // namespace

void FwLobbies::UpdateSharedGroupData(const std::string& groupId, const DataMap& data, Completion completion,
                                      ErrorAction error) {
    json written = json::object();
    json removed = json::array();
    // The entries A = "1", B without a value and C = "" send A as data and B for removal; C is not
    // mentioned, so its stored value stays.
    for (const auto& [key, value] : data) {
        if (!value)
            removed.push_back(key);
        else if (!value->empty())
            written[key] = *value;
    }
    json args = {{"sharedGroupId", groupId},
                 {"data", written},
                 {"remove", removed},
                 {"nextPlayer", nextPlayer ? json(*nextPlayer) : json()}};
    RegisterEvent(groupId, std::move(args), "Shared Group Updated - ", std::move(completion),
                  std::move(error));
}

void FwLobbies::UpdateLobbySharedGroupData(const json& created, const DataMap& data,
                                           std::function<void(const std::string& lobbyId)> completion,
                                           ErrorAction error) {
    const std::string id = Text(created, "LobbyId");
    json written = json::object();
    json removed = json::array();
    // Here an empty value also means removal: A = "1", B without a value and C = "" send A as data
    // and both B and C for removal.
    for (const auto& [key, value] : data) {
        if (value && !value->empty())
            written[key] = *value;
        else
            removed.push_back(key);
    }
    RegisterEvent(
        id, {{"sharedGroupId", id}, {"data", written}, {"remove", removed}}, "Shared Group id - ",
        [completion, id] {
            if (completion) completion(id);
        },
        std::move(error));
}
