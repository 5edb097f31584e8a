#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AsynchGame.h"
#include "app/JsonRecord.h"
#include "app/online/GamesManager.h"
#include "backend/GenericFriendsServices.h"
#include "backend/PlayerInfo.h"

struct CallFailure;

namespace Verdax {

// The store of online games and the general services the rest of the backend client leans on: the
// server-function runner, the player-info and friends fetches. The menu makes one each time it starts;
// callers reach it through the menu's static manager. Answers come on the main loop. A failed operation
// (other than the runner's) logs the error, opens the networking error popup and never answers. The store
// keeps nothing between calls; every operation is for the signed-in player.
//
// An online game is one shared group: "gameData", "partecipants", "expiry" and "creation" written once by
// its creator, a board per player and "State" written by the server functions. Each player keeps the ids
// of his games in "accepted_challenges" and "invited_challenges".
class PlayFabManager : public IGamesManager {
public:
    using GameCallback = std::function<void(std::shared_ptr<AsynchGame> game)>;
    using GamesCallback = std::function<void(std::vector<std::shared_ptr<AsynchGame>> games)>;

    // Games whose results this device acknowledged in this run; the active list skips them.
    static inline std::vector<std::string> seenScoresThisRound;

    // Writes the record of a new game and lists it as the player's; sets game->Id.
    void CreateChallenge(std::shared_ptr<AsynchGame> game,
                         std::function<void(const std::string& groupId)> callback);
    // One game, or none when it has expired (the player then leaves it). With checkJoin a player outside the
    // group joins it first, and the game is the one read before the join.
    void MakeChallengeFromID(const std::string& sharedGroupID, GameCallback callback, bool checkJoin);
    // Invites one player; answers whatever the server function said.
    void SendChallenge(const std::string& playfabId, const std::string& challengeId,
                       std::function<void()> callback);
    void AcceptChallenge(const std::string& matchId, std::function<void()> callback);
    // Without `failed` a failure takes the store's failure path and the callback never runs.
    void DeclineChallenge(const std::string& matchId, std::function<void()> callback,
                          std::function<void(const CallFailure&)> failed = nullptr);
    void LeaveGame(const std::string& matchId, std::function<void()> callback = nullptr,
                   std::function<void(const CallFailure&)> failed = nullptr);
    // The games of "accepted_challenges" (less those seen this run) and of "invited_challenges", in the
    // order their loads answered; expired games are left out.
    void ListActiveChallenges(GamesCallback callback);
    void ListInvitedChallenges(GamesCallback callback);

    // "partecipants": id/name/elo/avatar and "," per seat; an open seat has empty id and name.
    static std::string SeatsText(const std::vector<AsyncGamePlayer>& seats);

    // A server function's result: always an object, empty when the function gave none.
    using ResultDictionary = nlohmann::json;
    using RunCallback = std::function<void(const ResultDictionary& result)>;

    // The one the menu made at its last start; none before.
    static PlayFabManager* Current();

    template <class T>
    static std::string SerializeToJson(const T& toSerialize) {
        return JsonRecord::Write(toSerialize);
    }
    // None when the text is no JSON of a T.
    template <class T>
    static std::optional<T> DeserializeFromJson(std::string_view jsonString) {
        return JsonRecord::Read<T>(jsonString);
    }

    // Calls one server function with its argument record. The runner never reports an error: a failed
    // call, or a function that failed or returned nothing, answers the empty dictionary (and logs).
    template <JsonRecord::Record T>
    void Run(const std::string& scriptname, const T& parameters, RunCallback callback) {
        RunFunction(scriptname, nlohmann::json::parse(SerializeToJson(parameters)), false,
                    std::move(callback));
    }
    // The same without an argument object; also logs the answer.
    void Run(const std::string& scriptname, RunCallback callback);

    // The public profile of any player.
    void FetchPlayerInfo(const std::string& playfabID, std::function<void(const PlayerInfo&)> callback);
    // The signed-in player's friends, in the order their lookups finished; one failed lookup stops the
    // answer.
    void FetchFriends(std::function<void(const std::vector<GenericFriendsServices::Friend>&)> callback);
    // Player id, display name, experience ("0" when missing), avatar ("0" when missing or empty) and "".
    void MakeStringArrayFromID(const std::string& playfabID,
                               std::function<void(const std::array<std::string, 5>&)> callback);

private:
    void RunFunction(const std::string& scriptname, const nlohmann::json& parameters, bool logAnswer,
                     RunCallback callback);
};

// Profile values of player data ("UserData" of a combined-info answer).
namespace PlayerData {
int32_t Experience(const nlohmann::json& userData);  // "exp"; 0 when missing or no number
// "playerTrophies": the list under "playerTrophies"; empty when missing or unreadable.
std::vector<int32_t> AllTrophies(const nlohmann::json& userData);
// The integer values of "selectedTrophies" in stored order; empty when missing or unreadable.
std::vector<int32_t> SelectedTrophies(const nlohmann::json& userData);
// The "Exp" of every known expansion in "Expansions" (a number or decimal text).
std::map<ZEV::Rules::Expansion, int32_t> DeckExperience(const nlohmann::json& userData);
}  // namespace PlayerData

}  // namespace Verdax
