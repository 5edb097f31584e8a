/*
 * Sets up the device's notification centre and push service, keeps the latest push token and
 * passes incoming messages to one handler. Initialize starts a coroutine that subscribes to the
 * push service, requests a token and then waits for the user's answer on permission. Tokens arrive
 * later through callbacks and are only stored; RegisterPush sends the stored one, so it has to run
 * after both a token and a login exist. Messages from the push service and from the notification
 * centre meet in Handle.
 */
#include "backend/NotificationManager.h"

#include <nlohmann/json.hpp>

#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/services/NotificationCentre.h"

namespace {

// Registering and unregistering use this same call; only the token sent differs.
constexpr const char* kRegistration = "AndroidDevicePushNotificationRegistration";
constexpr size_t kShownCharacters = 6;

using platform::NotificationCentre;

}  // namespace

// "ABCDEFGH" is shown as "ABCDEF..."; a token of six characters or fewer is returned unchanged.
std::string NotificationManager::Shown(const std::string& token) {
    // A token addresses this device: enough to tell tokens apart, not to use one.
    return token.size() <= kShownCharacters ? token : token.substr(0, kShownCharacters) + "...";
}

void NotificationManager::Awake() {
    // An object that fails to claim the instance stops here, so it neither persists across scenes
    // nor listens for focus changes.
    if (!ClaimInstance()) return;
    platform::Object::DontDestroyOnLoad(&gameObject());
    platform::Application::FocusChanged().AddListener(*this, [this](bool focused) {
        // Before Initialize has set up the centre, and after a refused permission, a focus change
        // leaves the badge alone.
        if (focused && initialized) NotificationCentre::ClearBadge();
    });
}

void NotificationManager::Initialize() {
    NotificationManager* manager = Instance();
    if (manager->initialized) return;
    platform::Debug::Log("Notifications - Initializing notificaiton manager.");
    NotificationCentre::Initialize(
        NotificationCentre::Channel{kChannelId, kChannelName, kChannelDescription, kChannelOptions});
    NotificationCentre::ClearBadge();
    // Set before the coroutine starts, because the coroutine clears it on a refusal and a later
    // assignment could overwrite that.
    manager->initialized = true;
    manager->StartCoroutine(manager->InitializeAppNotifications());
}

platform::Routine NotificationManager::InitializeAppNotifications() {
    platform::Debug::Log("Notifications - Fetching authorization...");
    // Set up before the answer is known: the token is fetched, and registered at login, either way.
    InitializePushService();
    auto request = NotificationCentre::RequestPermission();
    while (request->Status() == NotificationCentre::PermissionStatus::Pending) co_await platform::NextFrame{};
    // Once the status is no longer pending, anything but Allowed is treated as a refusal.
    if (request->Status() == NotificationCentre::PermissionStatus::Allowed) {
        granted = true;
        platform::Debug::Log("Notifications - Permission granted.");
        co_await platform::NextFrame{};
        co_return;
    }
    granted = false;
    // Lets the next Initialize pass its guard and ask for permission again.
    initialized = false;
    platform::Debug::Log("Notifications - Permission denied.\nReason: \"User denied.\"");
}

void NotificationManager::InitializePushService() {
    platform::IPushMessaging* service = platform::PushMessaging::Current();
    if (!service) {
        platform::Debug::LogWarning("Notification - No push service.");
        return;
    }
    service->SetAutoInitEnabled(true);
    // The callbacks can outlive this object, so they hold a Ref and do nothing once Get() returns
    // null.
    platform::Ref<NotificationManager> self(this);
    service->SubscribeTokenReceived([self](const std::string& token) {
        if (NotificationManager* manager = self.Get()) manager->OnTokenReceived(token);
    });
    service->SubscribeMessageReceived([self](const platform::PushMessage& message) {
        if (NotificationManager* manager = self.Get()) manager->OnPushMessageReceived(message);
    });
    // Comes after the subscriptions, so a token reported while the fetch is running is received
    // too.
    GetPushToken();
}

void NotificationManager::GetPushToken() {
    platform::IPushMessaging* service = platform::PushMessaging::Current();
    if (!service) return;
    platform::Ref<NotificationManager> self(this);
    // The answer is no token with a failure text, an empty token, or a usable one. Only the last
    // changes deviceToken, which OnTokenReceived also writes: whichever arrives later wins.
    service->FetchToken([self](std::optional<std::string> token, const std::string& failure) {
        NotificationManager* manager = self.Get();
        if (!manager) return;
        if (!token) {
            // The token stays as it was; a later report can still bring one.
            platform::Debug::LogError("Notification - Device token fetch failed: " + failure);
            return;
        }
        if (token->empty()) {
            platform::Debug::Log("Notification - Could not forcefully fetch device token.");
            return;
        }
        platform::Debug::Log("Notification - Device token forcefully fetched: \"" + Shown(*token) + "\"");
        manager->deviceToken = *token;
    });
}

// An empty report keeps the earlier token. A new token is not sent from here; it reaches the
// backend with the next RegisterPush.
void NotificationManager::OnTokenReceived(const std::string& token) {
    if (token.empty()) {
        platform::Debug::Log("Notification - Device token not received.");
        return;
    }
    platform::Debug::Log("Notification - Device token received: \"" + Shown(token) + "\"");
    deviceToken = token;
}

void NotificationManager::OnPushMessageReceived(const platform::PushMessage& message) {
    std::string data;
    if (message.data) data = nlohmann::json(*message.data).dump();
    // A message that carries only data is dropped here and never reaches the handler.
    if (!message.notification) return;
    Handle(message.notification->title, message.notification->body, data);
}

void NotificationManager::OnMessageReceived(const std::string& title, const std::string& text,
                                            const std::string& data) {
    Handle(title, text, data);
}

void NotificationManager::Handle(const std::string& title, const std::string& body, const std::string& data) {
    platform::Debug::Log("Notification - " + title + "\nBody: " + body + "\nData: " + data);
    // The handler is a single static function, so assigning another replaces it; while it is
    // empty, messages are only logged.
    if (OnMessageInfoReceived) OnMessageInfoReceived(NotificationInfo{title, body, data});
}

void NotificationManager::RegisterPush() {
    // A copy, so the check, the log line and the call all use the same value.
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

// Needs the player still signed in, so at logout it has to come before the session ends. Without a
// login, or when the call fails, action is not run.
void NotificationManager::UnregisterPush(std::function<void()> action) {
    if (!BackendConnection::Client().IsClientLoggedIn()) {
        platform::Debug::Log("PlayFab - Could not unregister push.\nReason: \"Player not authenticated.\"");
        return;
    }
    // Replaces the stored registration with "0", since the backend call has no separate removal
    // here.
    CallRunner::Call(
        kRegistration, {{"DeviceToken", "0"}},
        [action = std::move(action)](const nlohmann::json&) {
            if (action) action();
            platform::Debug::Log("PlayFab - Push unregistred.");
        },
        [](const CallFailure&) { platform::Debug::Log("PlayFab - Could not unregister push."); });
}
