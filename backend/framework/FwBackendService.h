#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/framework/FwBackendDelegates.h"
#include "backend/framework/FwValueObjects.h"
#include "platform/GameObject.h"

namespace Quarnell::Backends {

// The framework's backend service: the operations a concrete backend provides, and a retry routine for
// calls that can time out or find their session expired. Only the abstract surface is defined here; the
// service runs its retries as routines of its own object.
class FwBackendService : public platform::Component {
public:
    using UserVO = Core::VOs::FwBackendUserVO;
    using TypedSuccessCallback = std::function<void(const nlohmann::json& reply)>;

    static constexpr int32_t MAX_RETRIES = 3;
    // The first wait between tries, and what each further wait adds.
    static constexpr int32_t MAX_RETRY_WAIT_IN_SECONDS = 1;

    std::set<std::string> FriendIds;
    // Told when a call has used up its tries.
    Delegates::FwBackendMethodNetworkErrorCallBack OnNetworkErrorTimeOut;
    std::unordered_map<std::string, UserVO> SharedUsers;

    FwBackendService() { SharedUsers.reserve(5); }

    virtual void RunServerScript(const std::string& scriptName, const nlohmann::json& arguments,
                                 FwBackendMethodSuccessCallback success,
                                 FwBackendMethodErrorCallback error) = 0;
    virtual void RunServerScriptStruct(const std::string& scriptName, const nlohmann::json& arguments,
                                       TypedSuccessCallback success, FwBackendMethodErrorCallback error) = 0;
    virtual void RunServerScriptReference(const std::string& scriptName, const nlohmann::json& arguments,
                                          TypedSuccessCallback success,
                                          FwBackendMethodErrorCallback error) = 0;
    virtual void RunServerScriptReference(const std::string& scriptName, const nlohmann::json& arguments,
                                          TypedSuccessCallback success) = 0;
    virtual void RunServerScriptReference(const std::string& scriptName, TypedSuccessCallback success,
                                          FwBackendMethodErrorCallback error) = 0;
    virtual void RunServerScriptReference(const std::string& scriptName, TypedSuccessCallback success) = 0;
    virtual void SignOut(FwBackendMethodSuccessCallback success, FwBackendMethodErrorCallback error) = 0;
    virtual void ReAuthenticate(FwBackendMethodSuccessCallback success,
                                FwBackendMethodErrorCallback error) = 0;
    virtual void Authentication_SignInWithUniversalId(const std::string& userName,
                                                      const std::string& password,
                                                      FwBackendMethodSuccessCallback success,
                                                      FwBackendMethodErrorCallback error) = 0;
    virtual void Authentication_SignUpWithUniversalId(const std::string& email,
                                                      const std::string& universalId,
                                                      const std::string& password,
                                                      FwBackendMethodSuccessCallback success,
                                                      FwBackendMethodErrorCallback error) = 0;
    virtual void Authentication_ResetUniversalIdPassword(const std::string& universalId,
                                                         FwBackendMethodSuccessCallback success,
                                                         FwBackendMethodErrorCallback error) = 0;
    virtual void LoadFriendRequests(
        std::function<void(const VOs::FwPaginatedArrayWithSharedUsersVo<VOs::FwSocialMessageVo>&)> success,
        FwBackendMethodErrorCallback error) = 0;
    virtual void LoadFriendshipStatus(const std::string& userId,
                                      std::function<void(FwSocialConnectionState)> success,
                                      FwBackendMethodErrorCallback error) = 0;
    virtual void LoadFriends(std::function<void(const std::vector<std::string>& userIds)> success,
                             FwBackendMethodErrorCallback error) = 0;
    virtual void RemoveFriendshipConnection(const std::string& userId, FwBackendMethodSuccessCallback success,
                                            FwBackendMethodErrorCallback error) = 0;
    virtual void RejectRequest(const std::string& userId, FwBackendMethodSuccessCallback success,
                               FwBackendMethodErrorCallback error) = 0;
    virtual void AddFriendshipConnection(const std::string& userId, FwBackendMethodSuccessCallback success,
                                         FwBackendMethodErrorCallback error) = 0;
    virtual void ResetSavedUserInfo() = 0;
    virtual void DeleteUser(FwBackendMethodSuccessCallback success, FwBackendMethodErrorCallback error) = 0;
    virtual void UpdateAvatar(const std::string& avatar, FwBackendMethodSuccessCallback success,
                              FwBackendMethodErrorCallback error) = 0;
    virtual std::string SignedInUserID() const = 0;

    // The SharedUsers entry of the signed-in user; none when unknown.
    const UserVO* SignedInUser() const;
    // For calls whose outcome does not matter.
    void OnIgnorableError(const Errors::FwBackendError&) {}
    void OnIgnorableSuccess(const std::string&) {}

    // Calls the method, trying a timed-out call again after 1 s and then 2 s; a call that times out a third
    // time hands OnNetworkErrorTimeOut the action that starts over. An expired session re-authenticates
    // (whatever its answer) and calls again at once, using no try. Any other error is logged and ends the
    // call.
    void RetryableCall(Delegates::FwBackendMethodAsGenericToSpecializedHandler specializedMethod);

private:
    struct Attempt {
        int32_t triesLeft = MAX_RETRIES;
        int32_t waitSeconds = MAX_RETRY_WAIT_IN_SECONDS;
    };
    void Try(Delegates::FwBackendMethodAsGenericToSpecializedHandler method,
             std::shared_ptr<Attempt> attempt);
};

// Settings of the framework's backend; nothing reads them.
class FwPlayFab {};

}  // namespace Quarnell::Backends

// The scene component that carries the framework backend's settings.
class FwPlayFab : public platform::Component {
public:
    std::string childappid;
    bool IsGlobalProfile = true;
    bool _enableGlobalChildProfiles = false;

    template <class V>
    void VisitFields(V& v) {
        v("childappid", childappid);
        v("IsGlobalProfile", IsGlobalProfile);
        v("_enableGlobalChildProfiles", _enableGlobalChildProfiles);
    }
};
