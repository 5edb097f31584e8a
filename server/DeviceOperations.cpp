/*
 * Links a device to the caller's account and removes that link again. Both operations turn the id
 * into the same key through DeviceHash and look up the present holder before they write.
 */
#include "server/Crypto.h"
#include "server/Operations.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

namespace server {
namespace {

constexpr std::size_t kMaxDeviceIdLength = 128;

// The id is a per-install secret of the device: only its hash is stored.
std::string DeviceHash(const json& request) {
    std::string id = RequireString(request, "AndroidDeviceId", kMaxDeviceIdLength);
    if (id.empty()) throw ApiError(ErrorCode::InvalidParams, "AndroidDeviceId is empty");
    return Sha256Hex(id);
}

}  // namespace

json LinkAndroidDeviceID(CallContext& ctx, const json& request) {
    std::string hash = DeviceHash(request);
    bool force = OptionalBool(request, "ForceLink", false);
    auto holder = ctx.store.DevicePlayer(hash);
    // Linking again to the same account passes; a device held by another account moves only with
    // ForceLink.
    if (holder && *holder != ctx.caller && !force)
        throw ApiError(ErrorCode::NotAuthorized, "the device is linked to another account");
    ctx.store.LinkDevice(hash, ctx.caller);
    return json::object();
}

json UnlinkAndroidDeviceID(CallContext& ctx, const json& request) {
    std::string hash = DeviceHash(request);
    auto holder = ctx.store.DevicePlayer(hash);
    // A device of another account gives the same error as one that is not linked at all.
    if (!holder || *holder != ctx.caller)
        throw ApiError(ErrorCode::NotFound, "the device is not linked to this account");
    ctx.store.UnlinkDevice(hash);
    return json::object();
}

}  // namespace server
