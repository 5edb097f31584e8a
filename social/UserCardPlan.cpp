/*
 * Holds the card's decisions as plain functions of their arguments, so they can be followed
 * without any scene objects.
 */
#include "social/UserCardPlan.h"

#include <cctype>

#include "rules/EnumNames.h"

CardButtonsPlan PlanFriendCardButtons(FriendStatus status) {
    switch (status) {
        case FriendStatus::Pending:
            return {true, "FRIENDSLIST_POPUP_ADD_BTN_ACCEPT", true, "FRIENDSLIST_POPUP_ADD_BTN_DECLINE"};
        case FriendStatus::Active:
            // The empty label belongs to a hidden button and leaves its text alone.
            return {false, "", true, "FRIENDSLIST_POPUP_REMOVE_BTN_REMOVE"};
        case FriendStatus::Sent:
            return {false, "", true, "FRIENDSLIST_POPUP_UNSEND_TITLE"};
        // Falls to the empty plan, which changes neither button.
        case FriendStatus::Invite:
            break;
    }
    return {};
}

bool OffersAddFriend(bool isFriend, std::string_view playerId, std::string_view ownId, bool viewerIsGuest) {
    return !isFriend && playerId != ownId && !viewerIsGuest;
}

bool IsViewableSnapshot(const std::optional<std::string>& snapshot) {
    return snapshot && !snapshot->empty() && *snapshot != "\"\"";
}

std::string LeaderboardScoreKey(Verdax::LeaderboardType type) {
    std::string name = ZEV::Rules::EnumName(type);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "LEADERBOARD_" + name;
}
