#pragma once

#include <functional>
#include <string>

#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "platform/services/PushMessaging.h"

// A pushed message as the game hands it on: the data map is JSON text, or empty.
struct NotificationInfo {
    std::string Title;
    std::string Body;
    std::string Data;
};

// Readies the device for the game's push messages: the notification channel and the badge, the user's
// permission, and the push token, which is registered with the backend for the signed-in player (and
// overwritten with "0" at logout). One instance for the run, created on first use; it clears the badge
// whenever the game regains the focus.
class NotificationManager : public platform::Singleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "general";
    static constexpr const char* kChannelName = "General";
    static constexpr const char* kChannelDescription = "Game turns, friend requests and match invitations.";
    static constexpr int kChannelOptions = 15;

    std::string deviceToken;  // the push token last reported; opaque
    bool granted = false;
    bool initialized = false;  // false again after a refused permission
    // Raised for every pushed message handled while the game runs.
    static inline std::function<void(const NotificationInfo&)> OnMessageInfoReceived;

    // Run by every menu start; does nothing once initialised.
    static void Initialize();

    static const std::string& DeviceToken() { return Instance()->deviceToken; }
    static bool Granted() { return Instance()->granted; }
    static bool Initialized() { return Instance()->initialized; }

    // Sends the device token for the signed-in player; without a token or a player it only logs why.
    static void RegisterPush();
    // Registers the token "0" for the signed-in player; action runs after the backend accepted it.
    static void UnregisterPush(std::function<void()> action);

    // The push service's reports.
    void OnTokenReceived(const std::string& token);
    void OnPushMessageReceived(const platform::PushMessage& message);
    // A notification of the device's notification centre; nothing subscribes it.
    void OnMessageReceived(const std::string& title, const std::string& text, const std::string& data);

    // A push token in log lines: its first 6 characters.
    static std::string Shown(const std::string& token);

protected:
    void Awake() override;

private:
    platform::Routine InitializeAppNotifications();
    void InitializePushService();
    void GetPushToken();
    void Handle(const std::string& title, const std::string& body, const std::string& data);
};
