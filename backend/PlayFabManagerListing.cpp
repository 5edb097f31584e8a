// The store's listings of the player's games.
#include <algorithm>
#include <memory>

#include "app/DataManager.h"
#include "backend/ChallengeList.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerLists.h"

namespace Verdax {

using nlohmann::json;

namespace {

struct Listing {
    std::vector<std::shared_ptr<AsynchGame>> games;
    size_t waiting = 0;
    PlayFabManager::GamesCallback callback;
};

// Loads every listed game at once; expired games answer none and are left out.
void LoadAll(PlayFabManager& store, const std::vector<std::string>& ids,
             const std::function<bool(const std::string&)>& checkJoin,
             PlayFabManager::GamesCallback callback) {
    auto listing = std::make_shared<Listing>();
    listing->waiting = ids.size();
    listing->callback = std::move(callback);
    for (const std::string& id : ids)
        store.MakeChallengeFromID(
            id,
            [listing](std::shared_ptr<AsynchGame> game) {
                if (game) listing->games.push_back(std::move(game));
                if (--listing->waiting == 0 && listing->callback) listing->callback(listing->games);
            },
            checkJoin(id));
}

// Reads one list, starting it with "," when the player has none (then the answer is empty).
void ReadList(const char* key, std::function<void(std::vector<std::string> ids)> listed,
              std::function<void()> started) {
    auto absent = std::make_shared<bool>(false);
    PlayerLists::Edit(
        {key},
        [key, absent](const json& data) -> std::map<std::string, std::string> {
            auto stored = PlayerLists::Value(data, key);
            *absent = !stored;
            if (*absent) return {{key, ChallengeList::kEmpty}};
            return {};
        },
        [key, absent, listed, started](const json& data) {
            if (*absent) {
                started();
                return;
            }
            listed(ChallengeList::Ids(PlayerLists::Value(data, key).value_or("")));
        });
}

}  // namespace

void PlayFabManager::ListActiveChallenges(GamesCallback callback) {
    ReadList(
        ChallengeList::kAccepted,
        [callback](std::vector<std::string> ids) {
            std::erase_if(ids, [](const std::string& id) {
                const auto& seen = seenScoresThisRound;
                return std::find(seen.begin(), seen.end(), id) != seen.end();
            });
            if (ids.empty()) {
                if (callback) callback({});
                return;
            }
            // Any store serves: it keeps nothing of its own between calls.
            PlayFabManager store;
            LoadAll(
                store, ids, [](const std::string&) { return true; }, callback);
        },
        [callback] {
            if (callback) callback({});
        });
}

void PlayFabManager::ListInvitedChallenges(GamesCallback callback) {
    ReadList(
        ChallengeList::kInvited,
        [callback](std::vector<std::string> ids) {
            if (ids.empty()) {
                if (callback) callback({});
                return;
            }
            PlayFabManager store;
            // An invitation already played on this device is accepted while it loads.
            LoadAll(
                store, ids,
                [](const std::string& id) {
                    return DataManager::Instance().ChallengeStarted(AsynchGame::WithId(id));
                },
                callback);
        },
        [callback] {
            if (callback) callback({});
        });
}

}  // namespace Verdax
