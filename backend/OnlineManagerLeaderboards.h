#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"

// The older leaderboard queries the facade still carries, run through the leaderboard manager. A board is a
// type and an expansion; yesterday's daily challenge is read one version before today's. A failed query
// answers TIMEOUT with empty results.
class OnlineManager::LeaderboardsServices {
public:
    using Entry = Verdax::LeaderboardManager::NewPlayerEntry;
    using Entries = Verdax::LeaderboardManager::Entries;
    using LeaderboardType = Verdax::LeaderboardType;

    struct EloInfo {
        int32_t rank = -1;
        int32_t elo = 0;
        int32_t remainingGames = 0;
    };

    // The entries around the player, split at his own entry.
    class LeaderboardPlayerSurroundingsResult {
    public:
        LeaderboardPlayerSurroundingsResult() = default;
        LeaderboardPlayerSurroundingsResult(std::optional<Entry> me, Entries fullList, Entries firsts,
                                            Entries lasts)
            : me(std::move(me)),
              fullList(std::move(fullList)),
              firsts(std::move(firsts)),
              lasts(std::move(lasts)) {}

        std::optional<Entry> me;  // none only for yesterday's board without the player
        Entries fullList;
        Entries firsts;
        Entries lasts;
    };

    // The player's place and rating; always answers: rank -1 and rating 0 without an own entry.
    static void GetPlayerELOInfo(LeaderboardType type, ZEV::Rules::Expansion expansion,
                                 std::function<void(const EloInfo& info, PelkorResult error)> callback);
    // The entries among the first 100 places.
    static void GetELOLeaderboardSize(LeaderboardType type, ZEV::Rules::Expansion expansion,
                                      std::function<void(int32_t size, PelkorResult error)> callback);
    // `surroundingSize` is not used: the board answers the player's own entry only.
    static void GetELOLeaderboardPlayerSurroundings(
        LeaderboardType type, ZEV::Rules::Expansion expansion,
        std::function<void(const LeaderboardPlayerSurroundingsResult& result, PelkorResult error)> callback,
        int32_t surroundingSize);
    // `entryCount` entries from place `from` (0-based): all of them, those up to and including the player,
    // those after him.
    static void GetELOLeaderboardPage(LeaderboardType type, ZEV::Rules::Expansion expansion, int32_t from,
                                      int32_t entryCount,
                                      std::function<void(const Entries& all, const Entries& upToMe,
                                                         const Entries& afterMe, PelkorResult error)>
                                          callback);
};
