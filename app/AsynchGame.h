#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AsyncGameData.h"
#include "app/AsyncGamePlayer.h"
#include "app/AsynchGameState.h"
#include "app/CustomOnlineParameters.h"
#include "app/DedicatedMetadata.h"
#include "app/NewGameConfig.h"

// The client model of one asynchronous online game: its seats, states, configuration and the boards of
// its players. Made from a shared-group record, as a new game before its record exists, or as a partial
// game from a packed record of the older event backend. Me, CurrentPlayer and ActivePlayer name ordered
// seats (gameData.OrderedPlayers).
class AsynchGame {
public:
    using Clock = std::chrono::system_clock;

    std::string Id;       // the shared-group id
    std::string GSState;  // a ChallengeState name, or empty
    AsynchGameState State = AsynchGameState::AVAILABLE;
    std::optional<AsyncGamePlayer> Owner;
    std::vector<AsyncGamePlayer> partecipants;  // the seats text's order; a new game adds open and bot seats
    std::optional<AsyncGameData> gameData;
    Clock::time_point LimitDate = Clock::time_point::min();  // the deadline of a new game
    bool IsPartial = false;
    bool IncludesInvites = false;
    std::vector<std::string> Snapshots;  // one board per ordered seat

    AsynchGame() = default;
    // Reads a shared-group answer ({"Data": {key: {"Value": text}}, "Members": [...]}) for the signed-in
    // player, asking the data manager whether this device holds a saved match of it.
    AsynchGame(const std::string& groupId, const nlohmann::json& sharedGroup);
    // The same for a given player and device state.
    static AsynchGame FromRecord(const std::string& groupId, const nlohmann::json& sharedGroup,
                                 const std::optional<std::string>& playerId, bool startedOnDevice);
    // A new game before its record exists: the owner first, then the invited players as their profiles
    // came, then open and bot seats up to the configured count.
    static AsynchGame NewGame(const NewGameConfig& config, const ICustomMetadata* metadata,
                              AsyncGamePlayer owner, std::vector<AsyncGamePlayer> invited,
                              Clock::time_point now);
    // A game from a packed record of the older event backend.
    static AsynchGame CreatePartial(const std::string& challengeId, const std::string& activePlayerId,
                                    const nlohmann::json& record);

    void SetId(std::string id) { Id = std::move(id); }
    // An empty game that carries only its id, to ask the data manager about its saved match.
    static AsynchGame WithId(std::string id) {
        AsynchGame game;
        game.SetId(std::move(id));
        return game;
    }

    const AsyncGameData* Data() const { return gameData ? &*gameData : nullptr; }
    std::vector<AsyncGamePlayer> ExpectedPlayers() const;
    const std::vector<AsyncGamePlayer>& Players() const;
    int32_t PlayerNum() const { return gameData ? gameData->PlayerNum : 0; }
    const AsyncGamePlayer* StartingPlayer() const { return gameData ? gameData->StartingPlayer() : nullptr; }
    // LimitDate minus now; the smallest duration for a game without a deadline.
    Clock::duration RemainingTime(Clock::time_point now = Clock::now()) const;

    const AsyncGamePlayer* Me() const { return Seat(me_); }
    AsyncGamePlayer* Me() { return Seat(me_); }
    const AsyncGamePlayer* CurrentPlayer() const { return Seat(current_); }
    const AsyncGamePlayer* ActivePlayer() const { return Seat(active_); }
    bool ImIn() const { return me_.has_value(); }

    // The flags of Me, else of the signed-in player's first ordered seat, else false.
    bool IsExpired() const;
    bool ResultsAcknowledged() const;
    bool HasWithdrawn() const;
    bool HasSentScore() const;

    void setMe();
    void setActivePlayer(const std::string& id);
    void setCurrentPlayer(int32_t localId);

private:
    const AsyncGamePlayer* Seat(const std::optional<size_t>& index) const;
    AsyncGamePlayer* Seat(const std::optional<size_t>& index);
    std::optional<size_t> FirstSeat(const std::string& id) const;
    const AsyncGamePlayer* MyFlags() const;

    std::optional<size_t> me_;
    std::optional<size_t> current_;
    std::optional<size_t> active_;
};
