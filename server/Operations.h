#pragma once

#include "server/Clock.h"
#include "server/ServiceConfig.h"
#include "server/Store.h"
#include "server/Throttle.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using json = nlohmann::json;

// What one call sees: the store (inside the call's transaction, unless the operation runs its own), the
// time of the call, the client's network address (empty in process) and, for calls that need a session,
// the caller's player id taken from the ticket.
struct CallContext {
    Store& store;
    const ServiceConfig& config;
    Throttles& throttles;
    std::int64_t now = 0;
    std::string clientAddress;
    std::string caller;
};

using Handler = json (*)(CallContext&, const json& request);

// Accounts and sessions. Login, sign-up and reset hash a password, which takes a good part of a second:
// they open their own short transactions around the hash, so no writer ever waits for one.
json LoginWithEmailAddress(CallContext&, const json&);
json RegisterPlayFabUser(CallContext&, const json&);
json SendAccountRecoveryEmail(CallContext&, const json&);
json ResetPassword(CallContext&, const json&);
json UpdateUserTitleDisplayName(CallContext&, const json&);
json GetAccountInfo(CallContext&, const json&);
// The caller's account and a device id, kept hashed.
json LinkAndroidDeviceID(CallContext&, const json&);
json UnlinkAndroidDeviceID(CallContext&, const json&);

// Player and publisher data.
json GetUserData(CallContext&, const json&);
json UpdateUserData(CallContext&, const json&);
json GetUserPublisherData(CallContext&, const json&);
json UpdateUserPublisherData(CallContext&, const json&);
json GetPlayerCombinedInfo(CallContext&, const json&);
json UpdateAvatarUrl(CallContext&, const json&);

json GetFriendsList(CallContext&, const json&);

// Shared groups.
json CreateSharedGroup(CallContext&, const json&);
json UpdateSharedGroupData(CallContext&, const json&);
json GetSharedGroupData(CallContext&, const json&);
json RemoveSharedGroupMembers(CallContext&, const json&);

json GetLeaderboard(CallContext&, const json&);
json GetLeaderboardAroundPlayer(CallContext&, const json&);

json GetTitleNews(CallContext&, const json&);
json GetTime(CallContext&, const json&);
json AndroidDevicePushNotificationRegistration(CallContext&, const json&);

// Server functions, called by name through ExecuteCloudScript with their argument object.
json FnGetDailyChallenges(CallContext&, const json&);
json FnUpdatePlayerStats(CallContext&, const json&);
json FnSendGameScore(CallContext&, const json&);
json FnSendChallenge(CallContext&, const json&);
json FnAddSharedGroupMember(CallContext&, const json&);
json FnDeleteMasterAccount(CallContext&, const json&);
json FnSendFriendRequest(CallContext&, const json&);
json FnAcceptFriendRequest(CallContext&, const json&);
json FnDenyFriendRequest(CallContext&, const json&);
json FnDeleteFriend(CallContext&, const json&);
json FnGetUserEmail(CallContext&, const json&);

// Helpers shared by the operations.
// The player data "Expansions" of a new account.
extern const char* const kInitialExpansions;
AccountRecord RequireAccount(CallContext& ctx, std::string_view playerId);
std::string TargetPlayer(CallContext& ctx, const json& request);
json AccountInfoJson(const AccountRecord& account);
json CombinedInfo(CallContext& ctx, const AccountRecord& target, const json& parameters);
std::vector<std::string> StringList(const json& request, const char* name, std::size_t maxItems);
// A seat holder who drops a game from "invited_challenges" without having joined it has declined it.
void NoteInvitationsChanged(CallContext& ctx, std::string_view oldText, std::string_view newText);

// Refuses (QuotaExceeded) a call that took an account's or a group's stored bytes past its quota; made
// before the call writes, checked after, so the refusal rolls every write of the call back. A call that
// shrinks what is stored passes even above a (lowered) quota.
class QuotaCheck {
public:
    static QuotaCheck OfAccount(CallContext& ctx, std::string playerId);
    // The group's bytes and those of the account that created it.
    static QuotaCheck OfGroup(CallContext& ctx, std::string groupId);
    void Require() const;

private:
    QuotaCheck(CallContext& ctx, std::string account, std::string group);
    CallContext& ctx_;
    std::string account_;
    std::string group_;
    std::int64_t accountBefore_ = 0;
    std::int64_t groupBefore_ = 0;
};

}  // namespace server
