/*
 * Answers the facade's leaderboard queries by turning a type and an expansion into a board name,
 * asking the leaderboard manager and reshaping its list for the caller. The queries for one player
 * use GetMyRank, those for a range of places GetRanks. Where a list has to be divided, the split
 * point is the player's own entry, found by his id. Nothing is kept between queries: what an
 * answer needs travels in the callbacks, and each error of the manager reaches the caller as
 * TIMEOUT.
 */
#include "backend/OnlineManagerLeaderboards.h"

#include <algorithm>
#include <memory>

#include "platform/Debug.h"

using Verdax::LeaderboardManager;
using Services = OnlineManager::LeaderboardsServices;
using Entries = Services::Entries;

namespace {

constexpr int32_t kMaxSize = 100;

// Yesterday's board goes through the manager's own name, which learns today's version first.
std::string BoardName(Verdax::LeaderboardType type, ZEV::Rules::Expansion expansion) {
    return LeaderboardManager::GetShortCode(type, expansion);
}

// Replaces whatever error came with TIMEOUT and leaves a success without one.
PelkorResult Timeout(const PelkorResult& error) {
    return error ? PelkorResult(PelkorErrorOccurence(PelkorError::TIMEOUT)) : std::nullopt;
}

// The entries before the player's, his own and those after it; `mine` is list.end() without him.
Entries::const_iterator Mine(const Entries& list) {
    const std::string id = OnlineManager::AuthenticatedPlayerId().value_or("");
    return std::find_if(list.begin(), list.end(), [&](const Services::Entry& e) { return e.id == id; });
}

}  // namespace

void Services::GetPlayerELOInfo(LeaderboardType type, ZEV::Rules::Expansion expansion,
                                std::function<void(const EloInfo&, PelkorResult)> callback) {
    // Filled by the first callback and read by the second, so the manager has to deliver the
    // player's entry before the closing answer. `remainingGames` is not filled here and stays 0.
    auto own = std::make_shared<EloInfo>();
    LeaderboardManager::GetMyRank(
        BoardName(type, expansion), -1,
        [own](const Entry& me) {
            own->rank = me.rank;
            own->elo = me.elo;
        },
        [own, callback](const Entries&, PelkorResult error) {
            if (!callback) return;
            // On an error a fresh EloInfo is passed, so values that had already arrived do not
            // reach the caller.
            callback(error ? EloInfo{} : *own, Timeout(error));
        });
}

void Services::GetELOLeaderboardSize(LeaderboardType type, ZEV::Rules::Expansion expansion,
                                     std::function<void(int32_t, PelkorResult)> callback) {
    // The size is counted from the entries fetched, not asked for as a number, so a board with 250
    // players answers 100.
    LeaderboardManager::GetRanks(BoardName(type, expansion), -1, 0, kMaxSize,
                                 [callback](const Entries& entries, PelkorResult error) {
                                     if (!callback) return;
                                     const auto size = error ? 0 : static_cast<int32_t>(entries.size());
                                     // Keeps the limit even if the list holds more entries than
                                     // were asked for.
                                     callback(std::min(size, kMaxSize), Timeout(error));
                                 });
}

void Services::GetELOLeaderboardPlayerSurroundings(
    LeaderboardType type, ZEV::Rules::Expansion expansion,
    std::function<void(const LeaderboardPlayerSurroundingsResult&, PelkorResult)> callback, int32_t) {
    const bool yesterday = type == LeaderboardType::DailyChallengeYesterday;
    LeaderboardManager::GetMyRank(
        BoardName(type, expansion), -1, {},
        [yesterday, callback](const Entries& entries, PelkorResult error) {
            if (!callback) return;
            if (error) return callback(LeaderboardPlayerSurroundingsResult({}, {}, {}, {}), Timeout(error));
            const auto mine = Mine(entries);
            // For the list A, me, C this gives A before and C after, with the player in neither
            // part. If he is missing, `mine` is the end, so the first part is the whole list and
            // the last part is empty.
            Entries firsts(entries.begin(), mine);
            // Stepping past the end iterator would be undefined, hence the check before adding
            // one.
            Entries lasts(mine == entries.end() ? entries.end() : mine + 1, entries.end());
            std::optional<Entry> me;
            if (mine != entries.end()) {
                me = *mine;
                // Yesterday's board also carries the player at the end of the first part: A, me, C
                // gives A, me.
                if (yesterday) firsts.push_back(*mine);
            } else if (!yesterday) {
                // For the other boards a missing player is answered with a default entry, so their
                // callers find `me` set.
                me = Entry{};
            }
            callback(LeaderboardPlayerSurroundingsResult(me, entries, firsts, lasts), std::nullopt);
        });
}

void Services::GetELOLeaderboardPage(
    LeaderboardType type, ZEV::Rules::Expansion expansion, int32_t from, int32_t entryCount,
    std::function<void(const Entries&, const Entries&, const Entries&, PelkorResult)> callback) {
    platform::Debug::Log("Loading page from " + std::to_string(from) + " to " + std::to_string(entryCount));
    LeaderboardManager::GetRanks(BoardName(type, expansion), -1, from, entryCount,
                                 [callback](const Entries& entries, PelkorResult error) {
                                     if (!callback) return;
                                     if (error) return callback({}, {}, {}, Timeout(error));
                                     const auto mine = Mine(entries);
                                     // The split lies behind the player, so he closes the first
                                     // part: A, me, C gives A, me and then C. If he is not on this
                                     // page, everything falls into the first part and the second
                                     // is empty.
                                     const auto split = mine == entries.end() ? mine : mine + 1;
                                     callback(entries, Entries(entries.begin(), split),
                                              Entries(split, entries.end()), std::nullopt);
                                 });
}
