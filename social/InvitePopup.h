#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/TimerSetting.h"
#include "app/online/InvitePopupBase.h"
#include "backend/GenericFriendsServices.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"
#include "social/InviteTarget.h"

// Picks the friends of an online game and its turn timer. Set-up mode: the creation page opens it and takes
// the selection back. Challenge mode (after a finished match): confirming creates an online game on the
// match's configuration with the friends invited and puts the player's score of the match into it.
class InvitePopup : public platform::Component, public InvitePopupBase {
public:
    static constexpr const char* kTemplate = "Popups/Proto/InvitePopup";
    static constexpr int32_t kDefaultTimer = 10080;

    platform::Ref<platform::Button> confirmButton, closeButton, velinaButton, timerButton, addFriendButton;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::GameObject> addFriendSlot, loadingGo, noFriendsGo;
    platform::Ref<platform::Text> errorText;       // why a challenge could not be created
    platform::Ref<AddFriendPopup> addFriendPopup;  // the add-friend panel inside the popup
    std::string friendSlotPrefab;                  // resource path of one row
    platform::Ref<platform::GameObject> slotParent;
    int32_t invitedCount = 0;
    bool fetching = true;
    std::vector<GenericFriendsServices::Friend> selectedFriends, allFriends;
    std::vector<platform::Ref<FriendGraphicSlot>> selectedFriendsSlots, friendGraphicSlots;
    // Challenge mode.
    ZEV::PublicAndInterfaces::Snapshot matchState;
    std::function<void()> callback;
    IMatchController* bridge = nullptr;
    TimerValues timer = static_cast<TimerValues>(kDefaultTimer);
    DataManager::GameInstance newGameInstance;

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
        v("errorText", errorText);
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
    void CreateOnlineGameInstance(const std::vector<GenericFriendsServices::Friend>& friends);
    void CreateGameCallback(std::shared_ptr<AsynchGame> game, PelkorResult error);

    static constexpr float kCreationTimeoutSeconds = 30;

private:
    void GetPlayerInfo();
    void FetchFriend();
    void ShowTimer(TimerValues value);
    void SendAddFriendRequest();
    void SetPanelBusy(bool busy);
    void SetCreating(bool creating);
    void ShowCreationError(PelkorError error);
    platform::Routine CreationWatch(int attempt);
    InviteTarget* target_ = nullptr;
    bool challenge_ = false;
    int creationAttempt_ = 0;
    bool creating_ = false;
    std::vector<platform::GameObject*> rows_;
    std::unique_ptr<GenericFriendsServices> friendLogic_;  // sends the add-friend panel's requests
};

void RegisterInvitePopup();
