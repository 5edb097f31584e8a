// The friends list linked to a creation page: friends selected for the page's game and its turn timer.
#include <algorithm>

#include "app/DataManager.h"
#include "app/TimerSetting.h"
#include "social/FriendGraphicSlot.h"
#include "social/FriendList.h"

void FriendList::GoInvite() {
    selectedFriends.clear();
    selectedFriendsSlots.clear();
    invitedCount = 0;
    if (createCustomGame)
        createCustomGame->InvitedGame().timer =
            static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    ShowTimer();
    // Shown again: the rows went when it was shown; they come back with the page's invitations selected.
    if (initialized && createCustomGame) {
        SetActiveIf(loadingGo, true);
        RebuildLists();
    }
}

void FriendList::ShowTimer() {
    if (!timerText || !createCustomGame) return;
    timerText->SetText(TimerSetting(createCustomGame->InvitedGame().timer).ToString());
}

void FriendList::SelectFriend(FriendGraphicSlot* slot) {
    if (!slot) return;
    auto found = std::find_if(selectedFriendsSlots.begin(), selectedFriendsSlots.end(),
                              [slot](const auto& ref) { return ref.Get() == slot; });
    if (found != selectedFriendsSlots.end()) {
        selectedFriendsSlots.erase(found);
        --invitedCount;
    } else {
        selectedFriendsSlots.emplace_back(slot);
        ++invitedCount;
    }
    slot->Toggle();
    selectedFriends.clear();
    for (const auto& ref : selectedFriendsSlots)
        if (ref) selectedFriends.push_back(ref->friendRef);
}

void FriendList::ConfirmSelectedFriends() {
    // The rows' records as they are now: their avatars may have come after the selection.
    selectedFriends.clear();
    for (const auto& ref : selectedFriendsSlots)
        if (ref) selectedFriends.push_back(ref->friendRef);
    if (createCustomGame) createCustomGame->TakeInvitedFriends(selectedFriends);
    gameObject().SetActive(false);
}

void FriendList::DimRows(bool dimmed) {
    for (const auto& ref : friendGraphicSlots) {
        FriendGraphicSlot* row = ref.Get();
        if (!row || row->selected) continue;
        if (row->inviteSelection) row->inviteSelection->SetActive(!dimmed);
        if (row->myButton) row->myButton->SetInteractable(!dimmed);
    }
}

void FriendList::DimUnselectedFriendSlots() {
    DimRows(true);
}

void FriendList::UndimUnselectedFriendSlots() {
    DimRows(false);
}

void FriendList::NextTimerValue() {
    if (!createCustomGame) return;
    TimerValues& timer = createCustomGame->InvitedGame().timer;
    timer = TimerSetting::Next(timer);
    DataManager::GamePlayerPrefs::LastTimerSetting(static_cast<int32_t>(TimerSetting(timer).timerValue));
    ShowTimer();
}
