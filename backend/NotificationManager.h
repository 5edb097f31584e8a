#pragma once

#include <functional>
#include <string>

#include "platform/Singleton.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int options = 0;  // alert 1, badge 2, sound 4, vibration 8
};

// Readies the device for the game's push messages: the notification channel, the badge, and the device's
// push token registered with the backend for the signed-in player (overwritten at logout). One instance
// for the run, created on first use.
class NotificationManager : public platform::Singleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "general";
    static constexpr const char* kChannelName = "General";
    static constexpr const char* kChannelDescription = "Game turns, friend requests and match invitations.";
    static constexpr int kChannelOptions = 15;

    std::string deviceToken;  // the push token last reported; opaque
    bool granted = false;
    bool initialized = false;
    NotificationChannel channel;
    int badgeCount = 0;

    // Run by every menu start; sets the channel up once.
    static void Initialize();

    static const std::string& DeviceToken() { return Instance()->deviceToken; }
    static bool Granted() { return Instance()->granted; }
    static bool Initialized() { return Instance()->initialized; }

    // Sends the device token for the signed-in player; without a token or a player it only logs why.
    static void RegisterPush();
    // Registers the token "0" for the signed-in player; action runs after the backend accepted it.
    static void UnregisterPush(std::function<void()> action);
};
