// The store's online-game records: creating, loading, inviting, accepting, declining and leaving.
#include <charconv>
#include <memory>

#include "app/DataManager.h"
#include "backend/ChallengeList.h"
#include "backend/LogText.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerLists.h"
#include "backend/ServerFunctionArguments.h"
#include "backend/ServerTime.h"
#include "backend/StoreFailure.h"
#include "platform/Debug.h"

namespace Verdax {

using nlohmann::json;

namespace {

std::string Me() {
    return OnlineManager::AuthenticatedPlayerId().value_or("");
}

// The change works on the list as read in this edit's turn, so ids added by earlier edits are
// kept. If the read or write fails, `done` never runs.
void AddToAccepted(const std::string& id, std::function<void()> done) {
    PlayerLists::Edit(
        {ChallengeList::kAccepted},
        [id](const json& data) -> std::map<std::string, std::string> {
            auto stored = PlayerLists::Value(data, ChallengeList::kAccepted);
            if (!stored) return {{ChallengeList::kAccepted, id}};
            auto added = ChallengeList::Added(*stored, id);
            // The empty map skips the write; `done` still runs.
            if (!added) return {};
            return {{ChallengeList::kAccepted, *added}};
        },
        [done](const json&) {
            if (done) done();
        });
}

// Writes on every call, even when the id is not listed; a player with no such list gets the empty
// one.
void RemoveFromInvited(const std::string& id, std::function<void()> done,
                       CallRunner::Failure failed = nullptr) {
    PlayerLists::Edit(
        {ChallengeList::kInvited},
        [id](const json& data) -> std::map<std::string, std::string> {
            auto stored = PlayerLists::Value(data, ChallengeList::kInvited);
            return {{ChallengeList::kInvited,
                     stored ? ChallengeList::Removed(*stored, id) : ChallengeList::kEmpty}};
        },
        [done](const json&) {
            if (done) done();
        },
        std::move(failed));
}

// Passing no keys makes the edit read all data and hold both lists, so one write cleans both and
// no other edit of either list comes between.
void RemoveFromBoth(const std::string& id, std::function<void()> done, CallRunner::Failure failed = nullptr) {
    PlayerLists::Edit(
        {},
        [id](const json& data) -> std::map<std::string, std::string> {
            // Only a player with no data at all gets a new list here. With other data but neither
            // list, `writes` stays empty, nothing is written and `done` still runs.
            if (data.empty()) return {{ChallengeList::kAccepted, ChallengeList::kEmpty}};
            std::map<std::string, std::string> writes;
            for (const char* key : {ChallengeList::kAccepted, ChallengeList::kInvited})
                if (auto stored = PlayerLists::Value(data, key))
                    writes[key] = ChallengeList::Removed(*stored, id);
            return writes;
        },
        [done](const json&) {
            if (done) done();
        },
        std::move(failed));
}

void RemoveMember(const std::string& id, CallRunner::Success succeeded, CallRunner::Failure failed) {
    CallRunner::Call("RemoveSharedGroupMembers", {{"SharedGroupId", id}, {"PlayFabIds", {Me()}}},
                     std::move(succeeded), std::move(failed));
}

// Asks for the members too, because IsMember looks for them in this same answer.
void ReadGroup(const std::string& id, CallRunner::Success succeeded, CallRunner::Failure failed = nullptr) {
    CallRunner::Call("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}},
                     std::move(succeeded), failed ? std::move(failed) : CallRunner::Failure(StoreFailure));
}

// An answer without a member array counts as not a member: Leave then takes the player as already
// out, and a load with checkJoin goes on to join.
bool IsMember(const json& group, const std::string& player) {
    auto members = group.find("Members");
    if (members == group.end() || !members->is_array()) return false;
    for (const auto& member : *members)
        if (member.is_string() && member.get<std::string>() == player) return true;
    return false;
}

// Group entries are read like player data, through PlayerLists::Value. The const [] needs an
// existing key, so contains comes first.
std::optional<std::string> Entry(const json& group, const char* key) {
    const json* data = group.contains("Data") ? &group["Data"] : nullptr;
    return data ? PlayerLists::Value(*data, key) : std::nullopt;
}

// The whole text must be a number: "1200" gives 1200, while "", "12x", " 12" and a number too
// large for 64 bits give none.
std::optional<int64_t> Ticks(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Tries the removal up to twice. The first try runs beside the list clean-up and its failure is
// only logged. The group read after the clean-up decides whether a second is needed, and failures
// from the clean-up onwards go to `failed`. `callback` runs once the player is seen to be out or
// the second removal succeeds.
void Leave(const std::string& id, std::function<void()> callback, CallRunner::Failure failed = nullptr) {
    if (!failed) failed = StoreFailure;
    RemoveMember(
        id, [](const json&) {},
        [](const CallFailure& failure) {
            platform::Debug::LogError("Error removing from sharedgroup " + failure.error.name + " " +
                                      failure.error.message);
        });
    // Both go on whether the removal worked: the lists are cleaned and the group checked once more.
    RemoveFromBoth(
        id,
        [id, callback, failed] {
            ReadGroup(
                id,
                [id, callback, failed](const json& group) {
                    if (!IsMember(group, Me())) {
                        if (callback) callback();
                        return;
                    }
                    RemoveMember(
                        id,
                        [callback](const json&) {
                            if (callback) callback();
                        },
                        failed);
                },
                failed);
        },
        failed);
}

// Joins first and moves the id from the invited to the accepted list only afterwards, so a failed
// join leaves both lists as they were. That failure is logged and still runs `callback`, so
// callers can't tell it from success; a failed list edit never answers.
void Accept(const std::string& id, std::function<void()> callback) {
    platform::Debug::LogError("Accepted challenge " + id);
    CallRunner::CallFunction(
        "AddSharedGroupMember", json::parse(PlayFabManager::SerializeToJson(GroupArgument{id})),
        [id, callback](const json&) {
            RemoveFromInvited(id, [id, callback] { AddToAccepted(id, callback); });
        },
        [callback](const CallFailure& failure) {
            platform::Debug::LogError("Error accepting challenge " + failure.error.name + " " +
                                      failure.error.message);
            if (callback) callback();
        });
}

}  // namespace

// Each seat ends with a comma, the last one too. Id "A1", name "Ann", elo 1200 and no avatar give
// "A1/Ann/1200/0,"; an open seat with elo 0 gives "//0/0,".
std::string PlayFabManager::SeatsText(const std::vector<AsyncGamePlayer>& seats) {
    std::string text;
    for (const auto& seat : seats)
        text += seat.id + "/" + seat.displayName + "/" + std::to_string(seat.elo) + "/" +
                (seat.avatarCode && !seat.avatarCode->empty() ? *seat.avatarCode : std::string("0")) + ",";
    return text;
}

// Four steps in a chain: make the group, ask for the server time, write the record, list the id.
// Each starts in the success handler of the one before, so a failure stops the chain there and
// `callback` never runs.
void PlayFabManager::CreateChallenge(std::shared_ptr<AsynchGame> game,
                                     std::function<void(const std::string& groupId)> callback) {
    CallRunner::Call(
        "CreateSharedGroup", json::object(),
        [game, callback](const json& created) {
            const std::string id = created.value("SharedGroupId", "");
            game->SetId(id);
            ServerTime::GetTicks(
                [game, id, callback](int64_t now) {
                    // A game without data gets 0 minutes, so its expiry equals its creation; 30
                    // minutes put the expiry 30 * kTicksPerMinute after `now`. Both times are
                    // stored as text because Entry reads only strings.
                    const int64_t minutes = game->gameData ? game->gameData->MaxPlayerGameTimeInMinutes : 0;
                    json data = {
                        {"gameData", game->gameData ? SerializeToJson(*game->gameData) : std::string("null")},
                        {"partecipants", SeatsText(game->partecipants)},
                        {"expiry", std::to_string(now + minutes * ServerTime::kTicksPerMinute)},
                        {"creation", std::to_string(now)}};
                    // The record goes first: a listing in between would find a game without times and drop
                    // it.
                    CallRunner::Call(
                        "UpdateSharedGroupData",
                        {{"SharedGroupId", id}, {"Data", data}, {"Permission", "Public"}},
                        [id, callback](const json&) {
                            AddToAccepted(id, [id, callback] {
                                if (callback) callback(id);
                            });
                        },
                        StoreFailure);
                },
                StoreFailure);
        },
        StoreFailure);
}

// Judges expiry before membership, so a game found expired is not joined. `now` comes from the
// same ServerTime call that CreateChallenge used to stamp the record, which keeps the two
// comparable.
void PlayFabManager::MakeChallengeFromID(const std::string& sharedGroupID, GameCallback callback,
                                         bool checkJoin) {
    const std::string id = sharedGroupID;
    ReadGroup(id, [id, callback, checkJoin](const json& group) {
        ServerTime::GetTicks(
            [id, callback, checkJoin, group](int64_t now) {
                // Stays 0 when either time is missing or the expiry can't be read, and the game
                // then counts as expired below. An unreadable creation is only logged, and the
                // expiry still holds.
                int64_t expiry = 0;
                auto expiryText = Entry(group, "expiry");
                auto creationText = Entry(group, "creation");
                if (expiryText && creationText) {
                    auto readExpiry = Ticks(*expiryText);
                    auto readCreation = Ticks(*creationText);
                    if (readExpiry) expiry = *readExpiry;
                    if (!readExpiry || !readCreation)
                        platform::Debug::LogError(
                            std::string("Something wrong with times: ") +
                            (!readExpiry ? "expiry" : "creation") + " is no tick count on data " +
                            MaskedJson(group.value("Data", json::object())) + ", group " + id);
                }
                // At the expiry tick itself the game is still live: with an expiry of 1000, a
                // `now` of 1000 loads it and 1001 drops it.
                if (now > expiry) {
                    // Not waited for: the caller gets its empty answer while the leave is still
                    // going on.
                    Leave(id, nullptr);
                    if (callback) callback(nullptr);
                    return;
                }
                if (checkJoin && !IsMember(group, Me())) {
                    platform::Debug::LogError("MakeChallengeFromId - To Accept");
                    // Read before the join: the seats follow the members as they were.
                    auto game = std::make_shared<AsynchGame>(id, group);
                    // Accept answers after a failed join as well, so the caller gets the game in
                    // that case too.
                    Accept(id, [game, callback] {
                        if (callback) callback(game);
                    });
                    return;
                }
                if (callback) callback(std::make_shared<AsynchGame>(id, group));
            },
            StoreFailure);
    });
}

// The runner answers a failure with an empty dictionary, so `callback` runs even when the
// invitation did not go through.
void PlayFabManager::SendChallenge(const std::string& playfabId, const std::string& challengeId,
                                   std::function<void()> callback) {
    Run("SendChallenge", ChallengeArgument{playfabId, challengeId},
        [callback](const ResultDictionary& result) {
            platform::Debug::Log(MaskedJson(result));
            if (callback) callback();
        });
}

void PlayFabManager::AcceptChallenge(const std::string& matchId, std::function<void()> callback) {
    Accept(matchId, std::move(callback));
}

// Changes only the invited list; the group itself is not contacted.
void PlayFabManager::DeclineChallenge(const std::string& matchId, std::function<void()> callback,
                                      std::function<void(const CallFailure&)> failed) {
    RemoveFromInvited(matchId, std::move(callback), std::move(failed));
}

void PlayFabManager::LeaveGame(const std::string& matchId, std::function<void()> callback,
                               std::function<void(const CallFailure&)> failed) {
    Leave(matchId, std::move(callback), std::move(failed));
}

}  // namespace Verdax
