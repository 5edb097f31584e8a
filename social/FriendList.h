/*
 * Ties the controls of one screen to the signed-in player's data and to friend lists that arrive
 * asynchronously. Closing a player's card and getting the answer to a sent friend request both
 * lead back to Init with the mode that Mode() derives from createCustomGame. Rows are appended as
 * backend answers come in, so the row lists have to be cleared before a new fetch, and
 * friendFetch_ tells the newest friend fetch from older ones. The player whose card is open
 * travels in friendRequestId from the tapped row to the accept, deny or remove call. Popups and
 * backend calls can outlast the screen, so their callbacks have to cope with it being gone.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/GenericFriendsServices.h"
#include "backend/PelkorErrorOccurence.h"
#include "backend/PlayerInfo.h"
#include "backend/api/DirectCalls.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "social/FriendStatus.h"
#include "social/InviteTarget.h"
#include "social/ProfilePlan.h"

// Forward declarations are enough here because these types appear only as pointers or inside
// platform::Ref. A source file that touches their members has to include the real headers.
class AddFriendPopup;
class DeleteAccountPopup;
class EditProfile;
class FriendGraphicSlot;
class UserCard;

// The signed-in player's profile: header, tabs, level panel, trophy showcase and grid, deck levels, the
// friends and the requests received, the avatar picker and the account actions. Linked to a creation page
// (invite mode) it is a list of friends to select for the page's game, with the game's turn timer.
class FriendList : public platform::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kTemplate = "Pages/Final/Profile";
    static constexpr const char* kTrophySlotTemplate = "Slots/Proto/TrophySlot";
    static constexpr const char* kTrophiesPopupTemplate = "Popups/Proto/TrophiesPopup";
    // Loaded by OpenPopup for friends and for requests alike; the FriendStatus handed to the card
    // tells the two apart.
    static constexpr const char* kCardTemplate = "Popups/UserCard";

    // The profile button's action: the profile under the parent for a signed-in player; for anyone else
    // the login popup first, whose successful login opens the profile. Returns the profile opened now.
    static FriendList* Open(platform::GameObject* parent);

    // --- state ---
    GenericFriendsServices* friendLogic = nullptr;  // a lobby's, else the screen's own
    std::optional<PlayerInfo> myInfo;
    // Set by a row's tap just before OpenPopup and emptied by ClosePopup. The accept, deny and
    // remove callbacks therefore have to use it before they close the card.
    std::string friendRequestId;  // the player whose card is open
    // The card that OpenPopup created last. ClosePopup destroys it through this reference, whether
    // the menu or the screen itself created it.
    platform::Ref<platform::GameObject> popupRef;
    bool initialized = false;
    bool debugMode = false;  // showing again keeps the friend rows
    // Filled by CreateRow together with friendGraphicSlots, one entry each per row, and emptied
    // together by clearFriendList. Index k in both lists means the same row as long as nothing
    // else changes just one of them.
    std::vector<platform::Ref<platform::GameObject>> instantiatedFriendSlots;
    std::vector<platform::Ref<FriendGraphicSlot>> friendGraphicSlots;
    std::vector<platform::Ref<platform::GameObject>> instantiatedTrophySlots;
    std::vector<platform::Ref<platform::GameObject>> expansionsList;
    // Not owned. Being non-null is what puts the screen in invite mode, so setting or clearing it
    // changes what Mode() answers from then on.
    InviteTarget* createCustomGame = nullptr;  // the creation page in invite mode
    std::vector<platform::Ref<FriendGraphicSlot>> selectedFriendsSlots;
    std::vector<GenericFriendsServices::Friend> selectedFriends;
    int32_t invitedCount = 0;

    // --- controls ---
    platform::Ref<platform::Text> loggedNameText, loggedNameTextEditProfile;
    platform::Ref<platform::Image> loggedAvatarImage, loggedAvatarImageEditProfile;
    platform::Ref<platform::Text> currentLevelText, currentExpText;
    platform::Ref<platform::Image> currentKarmaImage;
    platform::Ref<platform::Slider> currentLevelImage;
    platform::Ref<platform::Image> currentMedalImage;
    std::vector<platform::Ref<platform::GameObject>> trophyIconParents;
    std::vector<platform::Ref<platform::Image>> trophyIcons;
    std::vector<platform::Ref<platform::Button>> trophyThumbsButtons;
    platform::Ref<platform::Button> editTrophiesButton;
    platform::Ref<platform::GameObject> trophiesPopupParent;
    platform::Ref<platform::GameObject> trophiesScrollParent;
    platform::Ref<platform::GameObject> playerScrollContent;
    platform::Ref<platform::Button> generalProfileButton, deckProfileButton, friendListButton;
    platform::Ref<platform::GameObject> generalProfileParent, deckProfileParent, friendListParent;
    platform::Ref<platform::GameObject> generalProfileSelectedGo, generalProfileNotSelectedGo;
    platform::Ref<platform::GameObject> deckProfileSelectedGo, deckProfileNotSelectedGo;
    platform::Ref<platform::GameObject> friendListSelectedGo, friendListNotSelectedGo;
    platform::Ref<platform::GameObject> slotParent;
    platform::Ref<platform::GameObject> friendSlotPrefab;  // the row template
    platform::Ref<platform::Button> addFriendButton;
    platform::Ref<AddFriendPopup> addFriendPopup;
    platform::Ref<platform::GameObject> loadingGo, noFriendsGo, noFriendsGuest;
    platform::Ref<platform::Button> closeProfileButton, velinaProfileButton;
    platform::Ref<EditProfile> editProfile;
    platform::Ref<platform::GameObject> editProfileParent;  // the edit-profile panel
    platform::Ref<platform::Button> editProfileButton, closeProfileButtonEditProfile,
        velinaProfileButtonEditProfile, backProfileButtonEditProfile, changeAvatarButton;
    platform::Ref<platform::GameObject> changePasswordButtonParent;
    platform::Ref<platform::InputField> oldPassword, newPassword;
    platform::Ref<platform::GameObject> changePasswordLoading;
    platform::Ref<platform::Button> quitChangePassword, cancelChangePassword, velinaChangePassword,
        changePasswordButton;
    platform::Ref<platform::GameObject> logoutParent;
    platform::Ref<platform::Button> deleteAccountButton;
    platform::Ref<DeleteAccountPopup> deleteAccountPopup;
    // Invite mode.
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Button> timerButton, confirmInviteButton;

    // Hands each inspector-style field to the visitor as a name and a reference, so the visitor
    // can read or replace the value in place.
    template <class V>
    void VisitFields(V& v);

    // --- the profile ---
    void Init(FriendListMode mode);
    void GetPlayerInfo(FriendListMode mode);
    void RefreshGraphic(FriendListMode mode);
    void RefreshGraphicDebug();
    void GoGeneralProfile();
    void GoTrophiesProfile();
    void GoFriendList();
    void getPlayerExp();
    void getPlayerSelectedTrophies();
    void GetTrophiesList();
    void TrophiesPopup();
    void ShowcaseTrophies(const std::vector<int32_t>& ids);
    platform::Routine FetchFriend(FriendListMode mode);
    // Computed on each call instead of being stored, so the mode cannot disagree with the link to
    // the creation page. Code that sees InviteMode may dereference createCustomGame without a
    // further null check.
    FriendListMode Mode() const {
        return createCustomGame ? FriendListMode::InviteMode : FriendListMode::ProfileMode;
    }
    // The header's two avatar images from the stored avatar.
    void ShowLoggedAvatar();

    // --- invite mode ---
    void GoInvite();
    void SelectFriend(FriendGraphicSlot* slot);
    void ConfirmSelectedFriends();
    void DimUnselectedFriendSlots();
    void UndimUnselectedFriendSlots();
    void NextTimerValue();

    // --- friends ---
    void clearFriendList();
    // Appends rows when the answer arrives and clears nothing itself. Call clearFriendList first,
    // as RebuildLists does, or the friends already shown appear twice.
    void GetFriendList();
    // Looks up each requesting player separately, so request rows can land before, between or
    // after the friend rows. Does nothing in invite mode.
    void GetRequestList();
    // The meaning of the two actions depends on the status: for an active friend confirm closes
    // the card and cancel removes the friend, for a pending request confirm accepts and cancel
    // denies.
    void OpenPopup(Action confirm, Action cancel, const GenericFriendsServices::Friend& friendEntry,
                   FriendStatus status);
    // Does more than close the card: it forgets friendRequestId and runs Init again for the
    // current mode.
    void ClosePopup();
    void AcceptFriendCallback();
    void DenyFriendCallback();
    void RemoveFriendList();
    // Sends the request and closes the card without waiting for the answer. The lists are rebuilt
    // later, and only if the backend accepted.
    void AcceptFriendRequest(const std::string& playerId);
    void DenyFriendRequest(const std::string& playerId);
    // Either action may be empty. Success runs only while the screen still exists, but failure
    // runs even after it is gone, so a failure action must not rely on a bare pointer to the
    // screen.
    void DeleteFriend(const std::string& playerId, Action success, Action failure);
    void OpenAddFriendPopup();
    void CloseAddFriendPopup();
    // An empty result means the friend request was sent; a filled one carries the error kind to
    // show.
    void ManageCallback(PelkorResult error);

    // --- account ---
    void OpenChangePasswordPopup();
    // The argument is ignored, whatever its value.
    void ActivateChangePassword(bool unused);
    void ChangePassword();
    void OpenLogoutPopup();
    void Logout();
    void OpenDeleteAccountPopup(Action confirm, Action cancel, const std::string& title,
                                const std::string& description, const std::string& confirmLabel,
                                const std::string& cancelLabel, const std::string& playerName);
    // An empty result means the account is deleted. A throttled answer leads to another attempt
    // instead of an error message.
    void ManageDeleteAccountCallback(PelkorResult error);
    void CloseDeleteAccountPopup();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FirstRun();
    void WireControls();
    void ApplyTab(ProfileTab tab);
    void RebuildTrophyGrid(const std::vector<int32_t>& unlocked);
    void ShowShowcase(const std::vector<int32_t>& ids, bool clickableWhenEmpty);
    void ShowDeckRows(const PlayerInfo& info);
    // Returns null when the template or the parent is unset, or when the template lacks a
    // FriendGraphicSlot, so callers check the result before using the row.
    FriendGraphicSlot* CreateRow(const std::string& name, GenericFriendsServices::Friend record);
    // Completes a row after it is already visible. requestRow decides whether the answer attaches
    // the tap that opens the card or just sets the medal.
    void FillRowData(platform::Ref<FriendGraphicSlot> row, const std::string& playerId, bool requestRow);
    void RebuildLists();
    // Common path of accept, deny and delete. The refusal kind is used when the function itself
    // says no and as the fallback for a failed call.
    void FriendFunction(const std::string& function, const std::string& playerId, const std::string& done,
                        PelkorError refusal, Action success, Action failure);
    void CreateFriendSlot(const backend::api::FriendInfo& entry);
    void CreateFriendRequestSlot(const backend::api::UserAccountInfo& account);
    // Ignores an unset reference, so a layout may leave out optional nodes.
    static void SetActiveIf(const platform::Ref<platform::GameObject>& node, bool shown);
    // True opens a confirmation popup once the mail request has succeeded, false only logs it.
    // Errors are shown either way.
    void SendEmail(bool tellFirst);
    void DeleteAccountWaiting(bool waiting);
    void DeleteAccount();
    void ShowTimer();
    void DimRows(bool dimmed);

    // Owned by the screen, while friendLogic is a plain pointer that owns nothing. A copy of
    // friendLogic taken from here must not be used after the screen is destroyed.
    std::unique_ptr<GenericFriendsServices> ownFriendLogic_;
    bool firstRunDone_ = false;
    // Number of the newest friend fetch. With fetches 1 and 2 under way the counter stands at 2,
    // so the answer to 1 is dropped whether it arrives first or last.
    int friendFetch_ = 0;
};

// Each key repeats the member's name, so a visitor that matches by these strings depends on them
// and renaming one means checking its stored data. Runtime state such as the rows, the selection,
// friendRequestId and the fetch counter is left out on purpose of keeping only the layout's
// references and debugMode here.
template <class V>
void FriendList::VisitFields(V& v) {
    v("debugMode", debugMode);
    v("loggedNameText", loggedNameText);
    v("loggedNameTextEditProfile", loggedNameTextEditProfile);
    v("loggedAvatarImage", loggedAvatarImage);
    v("loggedAvatarImageEditProfile", loggedAvatarImageEditProfile);
    v("currentLevelText", currentLevelText);
    v("currentExpText", currentExpText);
    v("currentKarmaImage", currentKarmaImage);
    v("currentLevelImage", currentLevelImage);
    v("currentMedalImage", currentMedalImage);
    v("trophyIconParents", trophyIconParents);
    v("trophyIcons", trophyIcons);
    v("trophyThumbsButtons", trophyThumbsButtons);
    v("editTrophiesButton", editTrophiesButton);
    v("trophiesPopupParent", trophiesPopupParent);
    v("trophiesScrollParent", trophiesScrollParent);
    v("playerScrollContent", playerScrollContent);
    v("generalProfileButton", generalProfileButton);
    v("deckProfileButton", deckProfileButton);
    v("friendListButton", friendListButton);
    v("generalProfileParent", generalProfileParent);
    v("deckProfileParent", deckProfileParent);
    v("friendListParent", friendListParent);
    v("generalProfileSelectedGo", generalProfileSelectedGo);
    v("generalProfileNotSelectedGo", generalProfileNotSelectedGo);
    v("deckProfileSelectedGo", deckProfileSelectedGo);
    v("deckProfileNotSelectedGo", deckProfileNotSelectedGo);
    v("friendListSelectedGo", friendListSelectedGo);
    v("friendListNotSelectedGo", friendListNotSelectedGo);
    v("slotParent", slotParent);
    v("friendSlotPrefab", friendSlotPrefab);
    v("addFriendButton", addFriendButton);
    v("addFriendPopup", addFriendPopup);
    v("loadingGo", loadingGo);
    v("noFriendsGo", noFriendsGo);
    v("noFriendsGuest", noFriendsGuest);
    v("closeProfileButton", closeProfileButton);
    v("velinaProfileButton", velinaProfileButton);
    v("editProfile", editProfile);
    v("editProfileParent", editProfileParent);
    v("editProfileButton", editProfileButton);
    v("closeProfileButtonEditProfile", closeProfileButtonEditProfile);
    v("velinaProfileButtonEditProfile", velinaProfileButtonEditProfile);
    v("backProfileButtonEditProfile", backProfileButtonEditProfile);
    v("changeAvatarButton", changeAvatarButton);
    v("changePasswordButtonParent", changePasswordButtonParent);
    v("oldPassword", oldPassword);
    v("newPassword", newPassword);
    v("changePasswordLoading", changePasswordLoading);
    v("quitChangePassword", quitChangePassword);
    v("cancelChangePassword", cancelChangePassword);
    v("velinaChangePassword", velinaChangePassword);
    v("changePasswordButton", changePasswordButton);
    v("logoutParent", logoutParent);
    v("deleteAccountButton", deleteAccountButton);
    v("deleteAccountPopup", deleteAccountPopup);
    v("timerText", timerText);
    v("timerButton", timerButton);
    v("confirmInviteButton", confirmInviteButton);
}
