#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Value objects of the framework's backend layer.
namespace Quarnell::Core::VOs {

class IFwId {
public:
    virtual ~IFwId() = default;
    virtual const std::string& QNId() const = 0;
    virtual void QNId(std::string id) = 0;
};

class FwBackendUserVO : public IFwId {
public:
    const std::string& QNId() const override { return qnId_; }
    void QNId(std::string id) override { qnId_ = std::move(id); }
    std::string UniversalId;

private:
    std::string qnId_;
};

}  // namespace Quarnell::Core::VOs

namespace Quarnell::Backends::Errors {

enum class FwBackendErrorType : int32_t {
    None = 0,
    TimeoutTryingToReachServer = 1,
    UserSessionExpired = 2,
    UserInvalidCredentials = 3,
    UserDoesNotExist = 4,
    SocialIdentityExpired = 5,
    MergeProfilesIntoOne = 6,
};

struct FwBackendError {
    FwBackendErrorType Type = FwBackendErrorType::None;
    int32_t Status = 0;
    int32_t ReasonCode = 0;
    std::string Message;
};

}  // namespace Quarnell::Backends::Errors

namespace Quarnell::Backends {

using Errors::FwBackendErrorType;

enum class FwSocialConnectionState : int32_t { None = 0, Connected = 1, Sent = 2, Received = 3 };

}  // namespace Quarnell::Backends

namespace Quarnell::Backends::VOs {

struct FwSocialRequestContentVo {
    std::string category;
    std::string type;
    std::string action;
    std::optional<std::string> response;  // none while nobody answered
};

struct FwSocialMessageVo {
    std::string from;
    std::vector<std::string> to;
    FwSocialRequestContentVo content;

    bool IsPending() const { return !content.response || content.response->empty(); }
};

struct FwSocialType {
    static constexpr const char* CONNECTION = "connection";
};

template <class T>
struct FwPaginatedArrayWithSharedUsersVo {
    std::vector<T> items;
    std::vector<std::string> userIds;  // the users the items refer to
};

}  // namespace Quarnell::Backends::VOs
