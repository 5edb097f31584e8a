/*
 * Fills the shared channel record on the first call and ignores later ones until Reset clears the
 * flag and the record together.
 */
#include "app/online/NotificationManager.h"

#include "platform/Debug.h"

void NotificationManager::Initialize() {
    if (initialized_) return;
    channel_ = Channel{kChannelId, kChannelName, kChannelDescription, kChannelOptions};
    badge_ = 0;
    initialized_ = true;
    platform::Debug::Log(std::string("NotificationManager: channel '") + kChannelId + "' ready");
}

void NotificationManager::Reset() {
    initialized_ = false;
    channel_ = Channel{};
    badge_ = 0;
}
