/*
 * Answers leaderboard requests and records scores and reward points for the calling player. Reads
 * check the statistic's name, choose a version (a day, a month or 0 for all time) and turn store
 * positions into JSON entries. Score writes keep the best value per period. Daily challenge
 * rewards are not paid when a day ends: Settle credits them the next time the player asks for the
 * balance or redeems points. The functions share the CallContext, whose store, caller and time
 * they use, and those that write need a write transaction to be open already.
 */
#include "server/Operations.h"
#include "server/Periods.h"
#include "server/ServiceError.h"
#include "server/Statistics.h"
#include "server/Validation.h"

#include <algorithm>

namespace server {
namespace {

// Rewards of days a player did not look at are still credited, up to this many days back.
constexpr std::int64_t kSettleWindowDays = 31;
// The error text in RequestedCount names this limit too, so change both together.
constexpr std::int64_t kMaxLeaderboardCount = 100;

// Unknown names must stop here, because PeriodOf would treat them as all-time statistics instead
// of failing.
std::string RequireStatisticName(const json& request, const char* field) {
    std::string name = RequireString(request, field, 128);
    if (!IsReadableStatistic(name)) throw ApiError(ErrorCode::InvalidParams, "unknown statistic");
    return name;
}

// Without a Version the running period is read; an older number reads a past day or month.
std::int64_t RequestedVersion(CallContext& ctx, const json& request, const std::string& name) {
    auto version = OptionalInt32(request, "Version");
    if (!version) return CurrentVersion(name, ctx.now);
    if (*version < 0) throw ApiError(ErrorCode::InvalidParams, "Version must not be negative");
    return *version;
}

std::int64_t RequestedCount(const json& request, std::int64_t fallback) {
    std::int64_t count = OptionalInt32(request, "MaxResultsCount").value_or(fallback);
    if (count < 1 || count > kMaxLeaderboardCount)
        throw ApiError(ErrorCode::InvalidParams, "MaxResultsCount must be 1 to 100");
    return count;
}

// firstPosition must be the offset given to Ranking, since positions are counted up from it and
// not stored in the entries.
json Entries(const std::vector<StatisticEntry>& entries, std::int64_t firstPosition) {
    json list = json::array();
    std::int64_t position = firstPosition;
    for (const auto& entry : entries)
        list.push_back({{"PlayFabId", entry.playerId},
                        {"DisplayName", entry.displayName},
                        {"Position", position++},
                        {"StatValue", entry.value}});
    return list;
}

std::int64_t RequireScore(const json& args) {
    std::int64_t score = RequireInt32(args, "info");
    if (score < kMinScore || score > kMaxScore) throw ApiError(ErrorCode::InvalidParams, "score out of range");
    return score;
}

// Keeps the player's best value; a better value also moves the entry's time, which breaks ties.
void KeepBest(CallContext& ctx, const std::string& name, std::int64_t value) {
    std::int64_t version = CurrentVersion(name, ctx.now);
    auto existing = ctx.store.Statistic(name, version, ctx.caller);
    // An equal score returns too, so the player keeps the earlier time and with it the better
    // place in a tie.
    if (existing && existing->value >= value) return;
    ctx.store.PutStatistic(name, version, StatisticEntry{ctx.caller, "", value, ctx.now});
}

// Turns the store's 0-based position into a 1-based rank, with -1 for a player without an entry.
std::int64_t RankNow(CallContext& ctx, const std::string& name) {
    auto position = ctx.store.Position(name, CurrentVersion(name, ctx.now), ctx.caller);
    return position ? *position + 1 : -1;
}

// Credits the rewards of every finished day not yet credited; each day is credited once.
RedeemRecord Settle(CallContext& ctx) {
    RedeemRecord record = ctx.store.Redeem(ctx.caller).value_or(RedeemRecord{});
    std::int64_t yesterday = DayVersion(ctx.now) - 1;
    // Also holds if the clock steps back: the settled day never decreases, so no day is paid
    // twice.
    if (record.settledDay >= yesterday) return record;
    // Starts at the latest of three days: the one after the last settled, the window's first, and
    // day 0. With settledDay -1 and yesterday 20000 it runs from 19970 to 20000, which is 31 days.
    for (std::int64_t day = std::max({record.settledDay + 1, yesterday + 1 - kSettleWindowDays, std::int64_t{0}});
         day <= yesterday; ++day) {
        if (auto position = ctx.store.Position(kDailyChallengeStatistic, day, ctx.caller))
            record.balance += RewardForRank(*position + 1);
    }
    // Moves on even when the player had no entry, and past days older than the window, which are
    // then never credited.
    record.settledDay = yesterday;
    ctx.store.PutRedeem(ctx.caller, record);
    return record;
}

}  // namespace

json GetLeaderboard(CallContext& ctx, const json& request) {
    std::string name = RequireStatisticName(request, "StatisticName");
    std::int64_t version = RequestedVersion(ctx, request, name);
    std::int64_t start = OptionalInt32(request, "StartPosition").value_or(0);
    if (start < 0) throw ApiError(ErrorCode::InvalidParams, "StartPosition must not be negative");
    std::int64_t count = RequestedCount(request, 10);
    return {{"Leaderboard", Entries(ctx.store.Ranking(name, version, start, count), start)}, {"Version", version}};
}

json GetLeaderboardAroundPlayer(CallContext& ctx, const json& request) {
    std::string name = RequireStatisticName(request, "StatisticName");
    std::int64_t version = RequestedVersion(ctx, request, name);
    std::int64_t count = RequestedCount(request, 1);
    std::string player = TargetPlayer(ctx, request);
    RequireAccount(ctx, player);
    json entries = json::array();
    if (auto position = ctx.store.Position(name, version, player)) {
        // Puts the player in the middle: position 10 with count 5 starts at 8 and covers 8 to 12.
        // An even count shows one more entry below than above, and near the top the page starts at
        // 0.
        std::int64_t start = std::max<std::int64_t>(0, *position - (count - 1) / 2);
        entries = Entries(ctx.store.Ranking(name, version, start, count), start);
    }
    return {{"Leaderboard", entries}, {"Version", version}};
}

json FnUpdatePlayerStats(CallContext& ctx, const json& args) {
    std::string name = RequireString(args, "name", 128);
    // Only the all-time name of a score attack is accepted for writing; a daily or monthly name
    // gives an empty prefix and ends in the error below.
    if (std::string prefix = ScoreAttackPrefix(name); !prefix.empty()) {
        std::int64_t score = RequireScore(args);
        std::string daily = prefix + "DailyElo", monthly = prefix + "MonthlyElo";
        // All three must be written before the ranks are read, so that each RankNow finds an
        // entry.
        for (const auto& period : {daily, monthly, name}) KeepBest(ctx, period, score);
        return {{"Rank", "Daily:" + std::to_string(RankNow(ctx, daily)) + "/Monthly:" +
                             std::to_string(RankNow(ctx, monthly)) + "/AllTime:" + std::to_string(RankNow(ctx, name))}};
    }
    if (name == kDailyChallengeStatistic) {
        KeepBest(ctx, name, RequireScore(args));
        return json::object();
    }
    if (name == kRedeemedStatistic) {
        std::int64_t points = RequireInt32(args, "info");
        if (points < 0) throw ApiError(ErrorCode::InvalidParams, "points must not be negative");
        // Settling first lets the player redeem rewards from days that have finished since the
        // last call.
        RedeemRecord record = Settle(ctx);
        if (points > record.balance) throw ApiError(ErrorCode::InsufficientBalance, "more points than waiting");
        if (points == 0) return json::object();
        record.balance -= points;
        ctx.store.PutRedeem(ctx.caller, record);
        auto total = ctx.store.Statistic(name, 0, ctx.caller);
        // This statistic is a running total, not a best value, so KeepBest does not fit: 500
        // redeemed earlier plus 300 now stores 800. Version 0 is its all-time version.
        ctx.store.PutStatistic(name, 0, StatisticEntry{ctx.caller, "", (total ? total->value : 0) + points, ctx.now});
        return json::object();
    }
    throw ApiError(ErrorCode::InvalidParams, "this statistic cannot be written");
}

// Looks like a read, but Settle may store a new record, so it needs a write transaction.
json FnGetDailyChallenges(CallContext& ctx, const json&) {
    RedeemRecord record = Settle(ctx);
    return {{"datetime", IsoUtcText(ctx.now)}, {"redeem", record.balance}};
}

}  // namespace server
