#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/online/LeaderboardType.h"
#include "social/FriendStatus.h"

// The buttons of a friend's card. An unset container or an empty label stays as the template has it.
struct CardButtonsPlan {
    std::optional<bool> confirmShown;
    std::string confirmLabel;
    std::optional<bool> cancelShown;
    std::string cancelLabel;
};
CardButtonsPlan PlanFriendCardButtons(FriendStatus status);

// The add-friend offer of a player's card: not to a friend, not to oneself, never from a guest.
bool OffersAddFriend(bool isFriend, std::string_view playerId, std::string_view ownId, bool viewerIsGuest);

// A board text worth opening: not missing, not empty and not an empty JSON string ("\"\"").
bool IsViewableSnapshot(const std::optional<std::string>& snapshot);

// "LEADERBOARD_DAILYCHALLENGEYESTERDAY": the key of a leaderboard card's score line.
std::string LeaderboardScoreKey(Verdax::LeaderboardType type);
