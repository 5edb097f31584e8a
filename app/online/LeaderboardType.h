/*
 * Names the leaderboard kinds and pairs each with its text through the shared enum name table.
 */
#pragma once

#include <cstdint>

#include "rules/EnumNames.h"

namespace Verdax {

// The kinds of leaderboard the game shows.
enum class LeaderboardType : int32_t {
    Daily = 0,
    Monthly = 1,
    AllTime = 2,
    DailyChallenge = 3,
    DailyChallengeYesterday = 4,
    DailyChallengeAlltime = 5,
};

}  // namespace Verdax

namespace ZEV::Rules {

// Stands in ZEV::Rules because a specialisation belongs to its template's namespace. A new
// enumerator needs its own row here; the compiler does not ask for one.
template <>
struct EnumTable<Verdax::LeaderboardType> {
    using L = Verdax::LeaderboardType;
    static constexpr std::pair<L, std::string_view> entries[] = {
        {L::Daily, "Daily"},
        {L::Monthly, "Monthly"},
        {L::AllTime, "AllTime"},
        {L::DailyChallenge, "DailyChallenge"},
        {L::DailyChallengeYesterday, "DailyChallengeYesterday"},
        {L::DailyChallengeAlltime, "DailyChallengeAlltime"},
    };
};

}  // namespace ZEV::Rules
