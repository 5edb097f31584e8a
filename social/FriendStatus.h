#pragma once

#include <cstdint>

// How the viewer stands with a player shown in a row or a card.
enum class FriendStatus : int32_t { Invite = 0, Pending = 1, Active = 2, Sent = 3 };

// The friend list is either the profile screen or the invite list of the game creation page.
enum class FriendListMode : int32_t { InviteMode = 0, ProfileMode = 1 };
