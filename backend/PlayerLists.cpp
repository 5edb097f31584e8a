/*
 * Edits the signed-in player's data as one read, change and write, while holding the turn of each
 * key involved. Edit works out which keys to hold, InTurn collects their turns one inside the
 * other, and Run makes the two server calls. Every path through Run ends in `finished`, which
 * gives the turns back; a path without it would block later edits of those keys for good.
 */
#include "backend/PlayerLists.h"

#include <algorithm>

#include "backend/CallRunner.h"
#include "backend/ChallengeList.h"
#include "backend/PlayerDataSequence.h"
#include "backend/StoreFailure.h"

namespace PlayerLists {

using nlohmann::json;

namespace {

using Done = PlayerDataSequence::Done;

// Runs `step` once it holds every key, taken in sorted order so that two edits never wait on each other.
void InTurn(std::vector<std::string> keys, std::function<void(Done done)> step) {
    // The last key's turn starts the step itself; longer lists take the first key and recurse with
    // the rest.
    if (keys.size() == 1) {
        PlayerDataSequence::Run(keys.front(), std::move(step));
        return;
    }
    const std::string first = keys.front();
    keys.erase(keys.begin());
    PlayerDataSequence::Run(first, [rest = std::move(keys), step = std::move(step)](Done outer) mutable {
        InTurn(std::move(rest), [step = std::move(step), outer](Done inner) {
            step([inner, outer] {
                inner();
                outer();
            });
        });
    });
}

using Failed = std::function<void(const CallFailure&)>;

void Run(const std::vector<std::string>& keys, const Change& change,
         const std::function<void(const json&)>& done, const Failed& failed, Done finished) {
    json request = json::object();
    if (!keys.empty()) request["Keys"] = keys;
    CallRunner::Call(
        "GetUserData", request,
        [change, done, failed, finished](const json& answer) {
            json data =
                answer.contains("Data") && answer["Data"].is_object() ? answer["Data"] : json::object();
            auto writes = change ? change(data) : std::map<std::string, std::string>{};
            // No second call is needed, but `done` still gets the data. It runs before the turn
            // ends, so an edit of the same key made inside it waits until `finished`.
            if (writes.empty()) {
                if (done) done(data);
                finished();
                return;
            }
            CallRunner::Call(
                "UpdateUserData", {{"Data", writes}, {"Permission", "Private"}},
                [done, data, finished](const json&) {
                    if (done) done(data);
                    finished();
                },
                [failed, finished](const CallFailure& failure) {
                    failed ? failed(failure) : StoreFailure(failure);
                    finished();
                });
        },
        [failed, finished](const CallFailure& failure) {
            failed ? failed(failure) : StoreFailure(failure);
            finished();
        });
}

}  // namespace

// Accepts both an entry object holding "Value" and a bare string; a value of another type gives
// none.
std::optional<std::string> Value(const json& data, const std::string& key) {
    if (!data.is_object()) return std::nullopt;
    auto entry = data.find(key);
    if (entry == data.end()) return std::nullopt;
    const json* value = entry->is_object() && entry->contains("Value") ? &entry->at("Value") : &*entry;
    if (value->is_string()) return value->get<std::string>();
    return std::nullopt;
}

void Edit(std::vector<std::string> keys, Change change, std::function<void(const json& data)> done,
          Failed failed) {
    // A read of all data may write either list.
    std::vector<std::string> held =
        keys.empty() ? std::vector<std::string>{ChallengeList::kAccepted, ChallengeList::kInvited} : keys;
    // Duplicates must go, because a key listed twice would wait behind its own unfinished turn.
    // For example, "b", "a", "b" becomes "a", "b".
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    // Run gets the caller's own keys, not the held ones: an empty list must stay empty so that the
    // request leaves out "Keys" and reads everything.
    InTurn(std::move(held),
           [keys = std::move(keys), change = std::move(change), done = std::move(done),
            failed = std::move(failed)](Done finished) { Run(keys, change, done, failed, finished); });
}

}  // namespace PlayerLists
