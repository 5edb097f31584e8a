#pragma once

#include "server/Clock.h"
#include "server/ServiceConfig.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using json = nlohmann::json;

// What one call sees: the open transaction's store, the time of the call and, for calls that need a
// session, the caller's player id taken from the ticket.
struct CallContext {
    Store& store;
    const ServiceConfig& config;
    std::int64_t now = 0;
    std::string caller;
};

using Handler = json (*)(CallContext&, const json& request);

// Accounts and sessions.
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
AccountRecord RequireAccount(CallContext& ctx, std::string_view playerId);
std::string TargetPlayer(CallContext& ctx, const json& request);
json AccountInfoJson(const AccountRecord& account);
json CombinedInfo(CallContext& ctx, const AccountRecord& target, const json& parameters);
std::vector<std::string> StringList(const json& request, const char* name, std::size_t maxItems);
// A seat holder who drops a game from "invited_challenges" without having joined it has declined it.
void NoteInvitationsChanged(CallContext& ctx, std::string_view oldText, std::string_view newText);

}  // namespace server
