#pragma once

#include <string>

#include "backend/PlayerInfo.h"

// The friends service of the lobbies. This holds its friend record; the lists and their queries come with
// the friends screens.
class GenericFriendsServices {
public:
    // One entry of a friend list.
    struct Friend {
        std::string displayName;
        std::string id;          // the friend's player id
        std::string avatarCode;  // the avatar number as text
        bool isGuest = false;
        PlayerInfo playerInfo;
    };
};
