#pragma once

#include <string>

#include "backend/OnlineManager.h"
#include "backend/events/EventAnswer.h"

// The friend events of the older event service. Each sends one event and hands the raw answer to the
// callback, which maps its errors with checkErrors. Friend requests carry the title's game tag.
class OnlineManager::FriendsServices {
public:
    using Callback = EventCallback;

    static void GetFriendsList(Callback callback);
    static void SendFriendshipRequest(const std::string& playerId, Callback callback);
    static void SendFriendshipRequestWithUserName(const std::string& userName, Callback callback);
    static void AcceptFriendshipRequest(const std::string& playerId, Callback callback);
    static void DeclineFriendshipRequest(const std::string& playerId, Callback callback);
    static void CancelPendingFriendshipRequest(const std::string& playerId, Callback callback);
    static void RemoveFriend(const std::string& playerId, Callback callback);
    static void FindPlayerWithUsername(const std::string& userName, Callback callback);
    // Sends the display name and the country when given; with neither, nor a city, "level" 0. The city is
    // never sent.
    static void FindPlayer(const std::string& displayName, const std::string& country,
                           const std::string& city, Callback callback);
    static void FindAllPlayers(Callback callback);
    static void DEBUG_FindScriptedPlayer(Callback callback);
};
