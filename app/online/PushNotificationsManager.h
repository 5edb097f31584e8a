#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"

// The push-notification start-up of the initial-loading path. It does nothing: the callback is never run,
// so that path never reaches the menu by itself.
class PushNotificationsManager {
public:
    // Made on first use; nothing reads it.
    static PushNotificationsManager& Instance() {
        static PushNotificationsManager instance;
        return instance;
    }
    static void Initialize(const std::function<void()>& callback, platform::GameObject* debugText) {
        (void)callback;
        (void)debugText;
    }
};
