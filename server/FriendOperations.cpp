/*
 * Keeps friendships and the requests that lead to them, for the player in ctx.caller. A request is
 * stored with a direction, from sender to recipient, and accepting it turns it into a friendship.
 * The handlers that change something first resolve the other player through FriendId, then check
 * the stored state, and only then write.
 */
#include "server/Operations.h"
#include "server/PushInbox.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

namespace server {
namespace {

std::string FriendId(CallContext& ctx, const json& args) {
    std::string id = RequireString(args, "friendId", kMaxKeyLength);
    RequireAccount(ctx, id);
    if (id == ctx.caller) throw ApiError(ErrorCode::InvalidParams, "a player cannot befriend himself");
    return id;
}

// The direction matters: `from` is the sender and the caller the recipient, so nobody can accept
// or deny a request he sent himself.
void RequirePendingFrom(CallContext& ctx, const std::string& from) {
    if (!ctx.store.HasFriendRequest(from, ctx.caller))
        throw ApiError(ErrorCode::NotFound, "no friend request from this player is waiting");
}

}  // namespace

json GetFriendsList(CallContext& ctx, const json&) {
    json friends = json::array();
    for (const auto& id : ctx.store.Friends(ctx.caller)) {
        auto account = ctx.store.AccountById(id);
        // A friend whose account is not found is left out, so the list can be shorter than the
        // stored friendships.
        if (!account) continue;
        friends.push_back({{"FriendPlayFabId", account->id},
                           {"TitleDisplayName", account->displayName},
                           {"Profile",
                            {{"PlayerId", account->id},
                             {"DisplayName", account->displayName},
                             {"AvatarUrl", account->avatarUrl}}}});
    }
    return {{"Friends", friends}};
}

json FnSendFriendRequest(CallContext& ctx, const json& args) {
    std::string other = FriendId(ctx, args);
    if (ctx.store.AreFriends(ctx.caller, other)) throw ApiError(ErrorCode::InvalidParams, "already friends");
    // Must be read before the request is added; afterwards it would exist in any case and no push
    // would go out.
    const bool fresh = !ctx.store.HasFriendRequest(ctx.caller, other);
    ctx.store.AddFriendRequest(ctx.caller, other, ctx.now);
    // A request sent again is no news.
    if (fresh)
        PushTo(ctx, other, "Friend request", SenderName(ctx) + " asked to be your friend.",
               {{"type", "friendRequest"}, {"from", ctx.caller}});
    return json::object();
}

json FnAcceptFriendRequest(CallContext& ctx, const json& args) {
    std::string other = FriendId(ctx, args);
    RequirePendingFrom(ctx, other);
    ctx.store.AddFriendship(ctx.caller, other, ctx.now);
    ctx.store.RemoveFriendRequest(other, ctx.caller);
    // If both had asked each other, one acceptance settles both requests.
    ctx.store.RemoveFriendRequest(ctx.caller, other);
    return json::object();
}

json FnDenyFriendRequest(CallContext& ctx, const json& args) {
    std::string other = FriendId(ctx, args);
    RequirePendingFrom(ctx, other);
    // A request the caller sent to this player stays waiting.
    ctx.store.RemoveFriendRequest(other, ctx.caller);
    return json::object();
}

json FnDeleteFriend(CallContext& ctx, const json& args) {
    std::string other = FriendId(ctx, args);
    if (!ctx.store.AreFriends(ctx.caller, other)) throw ApiError(ErrorCode::NotFound, "not friends");
    ctx.store.RemoveFriendship(ctx.caller, other);
    return json::object();
}

}  // namespace server
