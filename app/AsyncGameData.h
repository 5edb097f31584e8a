#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AsyncGamePlayer.h"
#include "app/DedicatedMetadata.h"
#include "app/NewGameConfig.h"

// The configuration and progress of an online game: the record's "gameData", written once by the creator
// in this member order, every member present (nulls included), enumerations as integers.
class AsyncGameData {
public:
    std::optional<std::vector<std::string>> idsTurnOrder;  // only the partial-game reader fills it
    int32_t RandomSeed = 0;
    int32_t PlayerNum = 0;
    int32_t BotCount = 0;
    int32_t StartingPlayerLocalId = 0;
    int32_t CurrentPlayerLocalId = 0;
    int32_t MaxPlayerGameTimeInMinutes = 0;
    bool IsRanked = false;
    std::string Snapshot;
    std::vector<AsyncGamePlayer> OrderedPlayers;  // the seats in seat order
    std::vector<int32_t> MetaScores;
    std::vector<int32_t> Timers;
    DedicatedMetadata CustomMeta;

    AsyncGameData() = default;
    // A new game over its ordered seats; the metadata is copied.
    AsyncGameData(const NewGameConfig& config, std::vector<AsyncGamePlayer> seats,
                  const ICustomMetadata* meta);

    int32_t EffectivePlayerCount() const { return PlayerNum - BotCount; }
    // The ordered seat at StartingPlayerLocalId; none when outside the seats.
    const AsyncGamePlayer* StartingPlayer() const;

    // MetaScores become the seats' scores in seat order.
    void InternalUpdate();
    // Reads a packed record of the older event backend; seats are matched to its "local_ids" by id.
    void Load(const nlohmann::json& record, std::vector<AsyncGamePlayer>& seats);

    template <class V>
    void VisitJson(V& v) {
        v("idsTurnOrder", idsTurnOrder);
        v("RandomSeed", RandomSeed);
        v("PlayerNum", PlayerNum);
        v("BotCount", BotCount);
        if constexpr (V::kWrites) {
            const int32_t effective = EffectivePlayerCount();
            v("EffectivePlayerCount", effective);
        }
        v("StartingPlayerLocalId", StartingPlayerLocalId);
        if constexpr (V::kWrites) {
            const AsyncGamePlayer* starting = StartingPlayer();
            const std::optional<AsyncGamePlayer> seat =
                starting ? std::optional<AsyncGamePlayer>(*starting) : std::nullopt;
            v("StartingPlayer", seat);
        }
        v("CurrentPlayerLocalId", CurrentPlayerLocalId);
        v("MaxPlayerGameTimeInMinutes", MaxPlayerGameTimeInMinutes);
        v("IsRanked", IsRanked);
        v("Snapshot", Snapshot);
        v("OrderedPlayers", OrderedPlayers);
        v("MetaScores", MetaScores);
        v("Timers", Timers);
        v("CustomMeta", CustomMeta);
    }
};
