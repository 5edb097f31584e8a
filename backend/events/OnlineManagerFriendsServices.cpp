/*
 * Each friend operation builds one event request, fills its attributes through chained setters and
 * sends it with the caller's callback moved into Send. No state is kept between calls and no
 * answer is looked at here. The list of all players and the scripted search are special cases of
 * the two search methods and go through them.
 */
#include "backend/events/OnlineManagerFriendsServices.h"

#include "backend/events/LogEventRequest.h"

using Friends = OnlineManager::FriendsServices;

void Friends::GetFriendsList(Callback callback) {
    LogEventRequest_getPlayerFriends().Send(std::move(callback));
}

void Friends::SendFriendshipRequest(const std::string& playerId, Callback callback) {
    LogEventRequest_friendRequest()
        .Set_player_id(playerId)
        .Set_gameTag(Configuration().gameTag)
        .Send(std::move(callback));
}

void Friends::SendFriendshipRequestWithUserName(const std::string& userName, Callback callback) {
    // The same event as the request by id, with player_user_name set and player_id left out.
    LogEventRequest_friendRequest()
        .Set_player_user_name(userName)
        .Set_gameTag(Configuration().gameTag)
        .Send(std::move(callback));
}

void Friends::AcceptFriendshipRequest(const std::string& playerId, Callback callback) {
    // This event, like those for declining, cancelling and removing, names the other player in
    // userId, while the friend request uses player_id.
    LogEventRequest_acceptFriendRequest().Set_userId(playerId).Send(std::move(callback));
}

void Friends::DeclineFriendshipRequest(const std::string& playerId, Callback callback) {
    LogEventRequest_declineFriendRequest().Set_userId(playerId).Send(std::move(callback));
}

void Friends::CancelPendingFriendshipRequest(const std::string& playerId, Callback callback) {
    LogEventRequest_cancelFriendRequest().Set_userId(playerId).Send(std::move(callback));
}

void Friends::RemoveFriend(const std::string& playerId, Callback callback) {
    LogEventRequest_removeFriend().Set_userId(playerId).Send(std::move(callback));
}

void Friends::FindPlayerWithUsername(const std::string& userName, Callback callback) {
    LogEventRequest_find_player().Set_userName(userName).Send(std::move(callback));
}

void Friends::FindPlayer(const std::string& displayName, const std::string& country, const std::string& city,
                         Callback callback) {
    LogEventRequest_find_player request;
    // An empty argument leaves its attribute out of the request instead of sending an empty text.
    if (!displayName.empty()) request.Set_displayName(displayName);
    if (!country.empty()) request.Set_country(country);
    // FindAllPlayers arrives here with three empty texts, so its request carries level 0 and no
    // other attribute.
    if (displayName.empty() && country.empty() && city.empty()) request.Set_level(0);
    request.Send(std::move(callback));
}

void Friends::FindAllPlayers(Callback callback) {
    FindPlayer("", "", "", std::move(callback));
}

void Friends::DEBUG_FindScriptedPlayer(Callback callback) {
    FindPlayerWithUsername(Configuration().customPlayerSearch.username, std::move(callback));
}
