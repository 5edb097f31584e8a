#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/ApiClient.h"

// The service calls the profile, friends, login, invite, trophy and leaderboard screens make themselves,
// typed: each takes its request, a success and an error callback, both run on the main loop as the
// transport answers there. Everything else goes through the backend facade.
namespace backend::api {

using ErrorCallback = std::function<void(const CallError&)>;

// 1001, 1014 and 1078: the player asked for does not exist.
bool IsNoSuchPlayer(const CallError& error);

struct FriendInfo {
    std::string FriendPlayFabId;
    std::string TitleDisplayName;
    std::string AvatarUrl;  // from the profile, when asked for
};
struct GetFriendsListRequest {
    bool ShowAvatarUrl = false;
    bool ShowStatistics = false;
};
struct GetFriendsListResult {
    std::vector<FriendInfo> Friends;  // in the service's order
};

// Exactly one of the three is set.
struct GetAccountInfoRequest {
    std::optional<std::string> PlayFabId;
    std::optional<std::string> Email;
    std::optional<std::string> TitleDisplayName;
};
struct UserAccountInfo {
    std::string PlayFabId;
    std::string DisplayName;  // TitleInfo.DisplayName
    std::string AvatarUrl;    // TitleInfo.AvatarUrl
};
struct GetAccountInfoResult {
    UserAccountInfo AccountInfo;
};

struct GetUserDataRequest {
    std::optional<std::string> PlayFabId;  // none: the player himself
    std::vector<std::string> Keys;         // empty: all
};
struct GetUserDataResult {
    std::map<std::string, std::string> Data;  // key to value
};

struct UpdateUserDataRequest {
    std::map<std::string, std::string> Data;
    bool Public = true;
};

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    nlohmann::json FunctionParameter = nlohmann::json::object();
};
struct ExecuteCloudScriptResult {
    nlohmann::json FunctionResult;
};

struct SendAccountRecoveryEmailRequest {
    std::string Email;
    std::string TitleId;
};

void GetFriendsList(ApiClient& client, const GetFriendsListRequest& request,
                    std::function<void(const GetFriendsListResult&)> success, ErrorCallback error);
void GetAccountInfo(ApiClient& client, const GetAccountInfoRequest& request,
                    std::function<void(const GetAccountInfoResult&)> success, ErrorCallback error);
void GetUserPublisherData(ApiClient& client, const GetUserDataRequest& request,
                          std::function<void(const GetUserDataResult&)> success, ErrorCallback error);
void GetUserData(ApiClient& client, const GetUserDataRequest& request,
                 std::function<void(const GetUserDataResult&)> success, ErrorCallback error);
void UpdateUserData(ApiClient& client, const UpdateUserDataRequest& request, std::function<void()> success,
                    ErrorCallback error);
void UpdateUserPublisherData(ApiClient& client, const UpdateUserDataRequest& request,
                             std::function<void()> success, ErrorCallback error);
// ImageUrl is the avatar index as text.
void UpdateAvatarUrl(ApiClient& client, const std::string& imageUrl, std::function<void()> success,
                     ErrorCallback error);
void ExecuteCloudScript(ApiClient& client, const ExecuteCloudScriptRequest& request,
                        std::function<void(const ExecuteCloudScriptResult&)> success, ErrorCallback error);
void SendAccountRecoveryEmail(ApiClient& client, const SendAccountRecoveryEmailRequest& request,
                              std::function<void()> success, ErrorCallback error);

}  // namespace backend::api
