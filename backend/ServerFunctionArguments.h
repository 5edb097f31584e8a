#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The argument object of each server function; the server side reads them by these keys.
namespace Verdax {

// "SendFriendRequest", "AcceptFriendRequest", "DenyFriendRequest", "DeleteFriend".
struct FriendArgument {
    std::string friendId;
    template <class V>
    void VisitJson(V& v) {
        v("friendId", friendId);
    }
};

// "DeleteMasterAccount".
struct DeleteAccountArgument {
    std::string playfabid;
    template <class V>
    void VisitJson(V& v) {
        v("playfabid", playfabid);
    }
};

// "UpdatePlayerStats": a statistic and the score for it.
struct PlayerStatsArgument {
    std::string name;
    int32_t info = 0;
    template <class V>
    void VisitJson(V& v) {
        v("name", name);
        v("info", info);
    }
};

// "SendGameScore": the sender's board and seat of an online game.
struct GameScoreArgument {
    std::string groupId;
    int32_t gamescore = 0;
    bool sent = false;
    bool seen = false;
    bool expired = false;
    bool withdrawn = false;
    std::string metadata;
    std::string playersnap;
    template <class V>
    void VisitJson(V& v) {
        v("groupId", groupId);
        v("gamescore", gamescore);
        v("sent", sent);
        v("seen", seen);
        v("expired", expired);
        v("withdrawn", withdrawn);
        v("metadata", metadata);
        v("playersnap", playersnap);
    }
};

// "AddSharedGroupMember".
struct GroupArgument {
    std::string groupId;
    template <class V>
    void VisitJson(V& v) {
        v("groupId", groupId);
    }
};

// "RegisterEvent" of the lobby framework, passing the turn on.
struct RegisterEventArgument {
    std::string sharedGroupId;
    std::map<std::string, std::string> data;
    std::vector<std::string> remove;
    std::string nextPlayer;
    template <class V>
    void VisitJson(V& v) {
        v("sharedGroupId", sharedGroupId);
        v("data", data);
        v("remove", remove);
        v("nextPlayer", nextPlayer);
    }
};

// "RegisterEvent" of the lobby framework, keeping the turn.
struct RegisterEventKeepTurnArgument {
    std::string sharedGroupId;
    std::map<std::string, std::string> data;
    std::vector<std::string> remove;
    template <class V>
    void VisitJson(V& v) {
        v("sharedGroupId", sharedGroupId);
        v("data", data);
        v("remove", remove);
    }
};

// "SendChallenge": one invited player of a new game.
struct ChallengeArgument {
    std::string challengedId;
    std::string groupId;
    template <class V>
    void VisitJson(V& v) {
        v("challengedId", challengedId);
        v("groupId", groupId);
    }
};

}  // namespace Verdax
