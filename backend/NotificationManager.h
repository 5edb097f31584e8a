#pragma once

#include <functional>
#include <string>

#include "platform/Singleton.h"

// Registers this device's push token with the backend for the signed-in player, and overwrites that
// registration at logout. One instance for the run, created on first use.
class NotificationManager : public platform::Singleton<NotificationManager> {
public:
    std::string deviceToken;  // the push token last reported; opaque
    bool granted = false;
    bool initialized = false;

    static const std::string& DeviceToken() { return Instance()->deviceToken; }
    static bool Granted() { return Instance()->granted; }
    static bool Initialized() { return Instance()->initialized; }

    // Sends the device token for the signed-in player; without a token or a player it only logs why.
    static void RegisterPush();
    // Registers the token "0" for the signed-in player; action runs after the backend accepted it.
    static void UnregisterPush(std::function<void()> action);
};
