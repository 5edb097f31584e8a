/*
 * Reads the stored byte counts at construction and again in Require, which throws only when a
 * count has both grown and passed its limit, the group's first and then the account's.
 */
#include "server/Operations.h"
#include "server/ServiceError.h"

namespace server {

QuotaCheck::QuotaCheck(CallContext& ctx, std::string account, std::string group)
    : ctx_(ctx), account_(std::move(account)), group_(std::move(group)) {
    // An empty id switches its half of the check off, here and in Require.
    if (!account_.empty()) accountBefore_ = ctx_.store.AccountBytes(account_);
    if (!group_.empty()) groupBefore_ = ctx_.store.GroupBytes(group_);
}

QuotaCheck QuotaCheck::OfAccount(CallContext& ctx, std::string playerId) {
    return QuotaCheck(ctx, std::move(playerId), "");
}

QuotaCheck QuotaCheck::OfGroup(CallContext& ctx, std::string groupId) {
    return QuotaCheck(ctx, ctx.store.GroupOwner(groupId).value_or(""), std::move(groupId));
}

void QuotaCheck::Require() const {
    if (!group_.empty()) {
        std::int64_t after = ctx_.store.GroupBytes(group_);
        // With the default limit of 1048576, growing from 1048000 to 1048576 passes and to 1048577
        // throws; a rewrite that leaves the size unchanged passes even above the limit.
        if (after > groupBefore_ && after > ctx_.config.maxGroupBytes)
            throw ApiError(ErrorCode::QuotaExceeded, "the game holds as much data as it may");
    }
    if (!account_.empty()) {
        std::int64_t after = ctx_.store.AccountBytes(account_);
        if (after > accountBefore_ && after > ctx_.config.maxAccountBytes)
            throw ApiError(ErrorCode::QuotaExceeded, account_ == ctx_.caller
                                                         ? "the account holds as much data as it may"
                                                         : "the game's creator holds as much data as it may");
    }
}

}  // namespace server
