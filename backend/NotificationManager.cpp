#include "backend/NotificationManager.h"

#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "platform/Debug.h"

namespace {

constexpr const char* kRegistration = "AndroidDevicePushNotificationRegistration";

// A push token addresses this device: the log tells only whether there is one.
std::string Shown(const std::string& token) {
    return token.empty() ? "" : "(hidden)";
}

}  // namespace

void NotificationManager::Initialize() {
    NotificationManager* manager = Instance();
    if (manager->initialized) return;
    platform::Debug::Log("Notifications - Initializing notificaiton manager.");
    manager->channel = NotificationChannel{kChannelId, kChannelName, kChannelDescription, kChannelOptions};
    manager->badgeCount = 0;
    manager->initialized = true;
}

void NotificationManager::RegisterPush() {
    const std::string token = Instance()->deviceToken;
    if (token.empty() || !BackendConnection::Client().IsClientLoggedIn()) {
        platform::Debug::Log(
            "PlayFab - Could not register push.\nReason: \"Null token or player not authenticated.\"\nToken: "
            "\"" +
            Shown(token) + "\"");
        return;
    }
    CallRunner::Call(
        kRegistration, {{"DeviceToken", token}},
        [](const nlohmann::json&) { platform::Debug::Log("PlayFab - Push registered."); },
        [](const CallFailure&) { platform::Debug::Log("PlayFab - Could not register push."); });
}

void NotificationManager::UnregisterPush(std::function<void()> action) {
    if (!BackendConnection::Client().IsClientLoggedIn()) {
        platform::Debug::Log("PlayFab - Could not unregister push.\nReason: \"Player not authenticated.\"");
        return;
    }
    CallRunner::Call(
        kRegistration, {{"DeviceToken", "0"}},
        [action = std::move(action)](const nlohmann::json&) {
            if (action) action();
            platform::Debug::Log("PlayFab - Push unregistred.");
        },
        [](const CallFailure&) { platform::Debug::Log("PlayFab - Could not unregister push."); });
}
