#pragma once

#include "platform/GameObject.h"

// The lobby's avatar widget as the friend-request poll finds it in the open scenes; the lobby screens
// implement it on their avatar component.
class ILobbyAvatarBadge {
public:
    virtual ~ILobbyAvatarBadge() = default;
    // The friend-request badge (`notificationsGo`); none when the widget has none.
    virtual platform::GameObject* NotificationsBadge() = 0;
};
