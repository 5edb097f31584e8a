#pragma once

#include <vector>

#include "app/DataManager.h"
#include "backend/GenericFriendsServices.h"

// What the invite popup and the friends list in invite mode work on: the game being configured on the
// creation page, which takes the chosen friends back. The page registers itself while it exists.
class InviteTarget {
public:
    virtual ~InviteTarget() = default;
    virtual DataManager::GameInstance& InvitedGame() = 0;
    virtual const std::vector<GenericFriendsServices::Friend>& InvitedFriends() const = 0;
    virtual void TakeInvitedFriends(const std::vector<GenericFriendsServices::Friend>& friends) = 0;

    static InviteTarget* Current() { return current_; }
    static void SetCurrent(InviteTarget* target) { current_ = target; }
    static void ClearCurrent(InviteTarget* target) {
        if (current_ == target) current_ = nullptr;
    }

private:
    static inline InviteTarget* current_ = nullptr;
};
