/*
 * Holds one notification channel and a badge count as static state, filled by Initialize and
 * emptied by Reset.
 */
#pragma once

#include <string>

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int options = 0;
};

// The notification centre's set-up, made once per run by the menu start.
class NotificationManager {
public:
    using Channel = NotificationChannel;

    static constexpr const char* kChannelId = "general";
    static constexpr const char* kChannelName = "General";
    static constexpr const char* kChannelDescription = "Game turns, friend requests and match invitations.";
    static constexpr int kChannelOptions = 15;

    static void Initialize();
    static bool initialized() { return initialized_; }
    // Refers to the shared record itself, so Initialize and Reset change what an earlier caller
    // sees through it.
    static const Channel& channel() { return channel_; }
    static int badgeCount() { return badge_; }
    static void Reset();  // a fresh run (tests)

private:
    // While this is true, Initialize changes nothing, not even the badge count.
    static inline bool initialized_ = false;
    static inline Channel channel_;
    static inline int badge_ = 0;
};
