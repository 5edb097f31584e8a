#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/online/InvitePopupBase.h"
#include "backend/GenericFriendsServices.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"

// What the invite popup works on in set-up mode: the game being configured on the creation page, which
// takes the chosen friends back. The page registers itself while it exists.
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

// Picks the friends of an online game and its turn timer. Set-up mode: the creation page opens it and takes
// the selection back. Challenge mode (after a match) lists the friends but cannot create the game yet.
class InvitePopup : public platform::Component, public InvitePopupBase {
public:
    static constexpr const char* kTemplate = "Popups/Proto/InvitePopup";
    static constexpr int32_t kDefaultTimer = 10080;

    platform::Ref<platform::Button> confirmButton, closeButton, velinaButton, timerButton, addFriendButton;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::GameObject> addFriendSlot, loadingGo, noFriendsGo;
    platform::Ref<platform::GameObject> challengeLaterGo;  // says that inviting after a match comes later
    platform::Ref<AddFriendPopup> addFriendPopup;          // the add-friend panel inside the popup
    std::string friendSlotPrefab;                          // resource path of one row
    platform::Ref<platform::GameObject> slotParent;
    int32_t invitedCount = 0;
    bool fetching = true;
    std::vector<GenericFriendsServices::Friend> selectedFriends, allFriends;
    std::vector<platform::Ref<FriendGraphicSlot>> selectedFriendsSlots, friendGraphicSlots;

    template <class V>
    void VisitFields(V& v) {
        v("confirmButton", confirmButton);
        v("closeButton", closeButton);
        v("velinaButton", velinaButton);
        v("timerButton", timerButton);
        v("addFriendButton", addFriendButton);
        v("timerText", timerText);
        v("addFriendSlot", addFriendSlot);
        v("loadingGo", loadingGo);
        v("noFriendsGo", noFriendsGo);
        v("challengeLaterGo", challengeLaterGo);
        v("addFriendPopup", addFriendPopup);
        v("friendSlotPrefab", friendSlotPrefab);
        v("slotParent", slotParent);
    }

    // Opens the popup over the menu in set-up mode; none when it cannot be placed.
    static InvitePopup* OpenForSetup();

    void Init(ZEV::PublicAndInterfaces::Snapshot matchState, std::function<void()> callback,
              IMatchController* bridge) override;
    void NextTimerValue();
    void SelectFriend(FriendGraphicSlot* slot);
    void ConfirmSelectedFriends();
    void ClosePopup();
    void RefreshGraphic();
    void OpenAddFriendPopup();
    void CloseAddFriendPopup();
    void ManageCallback(PelkorResult error);

private:
    void GetPlayerInfo();
    void FetchFriend();
    void ShowTimer(TimerValues value);
    void SendAddFriendRequest();
    void SetPanelBusy(bool busy);
    InviteTarget* target_ = nullptr;
    bool challenge_ = false;
    std::vector<platform::GameObject*> rows_;
    std::unique_ptr<GenericFriendsServices> friendLogic_;  // sends the add-friend panel's requests
};

void RegisterInvitePopup();
