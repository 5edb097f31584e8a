#pragma once

#include "server/Operations.h"

#include <string>
#include <string_view>

namespace server {

// Lobbies: a lobby lists its members and ends with the last one to leave; its shared group (same id) holds
// what the members write. Lobby groups are read by any signed-in player and joined while they have room.
json CreateLobby(CallContext& ctx, const json& request);
json FindLobbies(CallContext& ctx, const json& request);
json LeaveLobby(CallContext& ctx, const json& request);
// Members write and remove a lobby group's data: {"sharedGroupId", "data", "remove", "nextPlayer"}.
json FnRegisterEvent(CallContext& ctx, const json& args);

// The shared group of a lobby, open or ended.
bool IsLobbyGroup(CallContext& ctx, std::string_view groupId);
// "AddSharedGroupMember" of a lobby group.
json JoinLobbyGroup(CallContext& ctx, const std::string& groupId);
// Only a lobby's owner creates the lobby's group.
void RequireLobbyGroupCreator(CallContext& ctx, std::string_view groupId);

}  // namespace server
