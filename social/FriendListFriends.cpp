/*
 * Fills the list with friends and received requests, opens a player's card on a tap and carries
 * out what is chosen there. A row is created at once with a name and a default avatar, then
 * FillRowData completes it from two further requests, and the card is available only after the
 * player data has come. Accept, deny and remove share FriendFunction, whose success rebuilds both
 * lists. Rows can be destroyed while their requests are still running, so callbacks hold
 * platform::Ref and drop the answer when it reads null. The panel for adding a friend by name
 * sends through friendLogic and reports in ManageCallback.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/OnlineManager.h"
#include "backend/api/DirectCalls.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"
#include "social/FriendList.h"
#include "social/PlayerRowPlan.h"
#include "social/UserCard.h"

using nlohmann::json;
using platform::GameObject;
using platform::Object;
namespace api = backend::api;

namespace {

void CloseMenuPopup() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

// Without a menu nothing is shown, which is why FriendFunction also logs the details of a failure.
void ShowError(PelkorError kind) {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(kind, CloseMenuPopup);
}

// Accepts JSON integers only: 7 gives 7, while 7.0 and the text "7" give nothing and let the
// caller choose a default.
std::optional<int32_t> IntOf(const json& value) {
    if (value.is_number_integer()) return value.get<int32_t>();
    return std::nullopt;
}

}  // namespace

// Removes each child of slotParent, not just those listed in the vectors. The rising index is
// right only while Object::Destroy leaves a child attached until later; if it detached at once,
// the children would shift and every second one would be skipped.
void FriendList::clearFriendList() {
    if (slotParent) {
        for (int i = 0; i < slotParent->childCount(); ++i) Object::Destroy(slotParent->GetChild(i));
    }
    // Has to be emptied along with the nodes, because GetFriendList takes an empty list to mean
    // that no row is showing.
    friendGraphicSlots.clear();
    instantiatedFriendSlots.clear();
}

// Builds the part common to friend and request rows and registers the new row in both lists. The
// caller adds the tap and starts the data requests.
FriendGraphicSlot* FriendList::CreateRow(const std::string& name, GenericFriendsServices::Friend record) {
    if (!friendSlotPrefab || !slotParent) return nullptr;
    GameObject* node = Object::Instantiate(*friendSlotPrefab, slotParent.Get());
    FriendGraphicSlot* row = node->GetComponent<FriendGraphicSlot>();
    if (!row) return nullptr;
    row->EnableSelectionMode();
    friendGraphicSlots.emplace_back(row);
    instantiatedFriendSlots.emplace_back(node);
    row->DebugModeInit();
    if (row->displayName) row->displayName->SetText(name);
    // Stored now so the row has an id and name at once; the answers in FillRowData later update
    // this same record in place.
    row->friendRef = std::move(record);
    // Done for each row, so a request row that arrives after an empty friend list also takes the
    // notice away.
    SetActiveIf(noFriendsGo, false);
    return row;
}

void FriendList::SetActiveIf(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void FriendList::GetFriendList() {
    platform::Ref<FriendList> self(this);
    // Only the newest fetch fills the list: an older answer would add its rows a second time.
    const int fetch = ++friendFetch_;
    api::GetFriendsListRequest request;
    request.ShowAvatarUrl = true;
    request.ShowStatistics = true;
    api::GetFriendsList(
        BackendConnection::Client(), request,
        [self, fetch](const api::GetFriendsListResult& result) {
            FriendList* screen = self.Get();
            // If fetch 4 is still running when a rebuild starts fetch 5, the answer to 4 finds 5
            // in the counter and leaves here, before it touches the loading sign or the rows.
            if (!screen || fetch != screen->friendFetch_) return;
            SetActiveIf(screen->loadingGo, false);
            for (const api::FriendInfo& entry : result.Friends) screen->CreateFriendSlot(entry);
            platform::Debug::Log("SUCESS + " + std::to_string(result.Friends.size()));
            // An empty friend list alone is not enough for the notice: request rows may have
            // arrived first. Guests do not get this notice.
            if (result.Friends.empty() && screen->friendGraphicSlots.empty() &&
                !OnlineManager::AuthenticatedAsGuest())
                SetActiveIf(screen->noFriendsGo, true);
        },
        [](const api::CallError& error) { platform::Debug::Log("FAIL : " + error.message); });
}

// Gives the row avatar 0 and code "0" as placeholders, which stay if the avatar request fails.
void FriendList::CreateFriendSlot(const backend::api::FriendInfo& entry) {
    GenericFriendsServices::Friend record;
    record.displayName = entry.TitleDisplayName;
    record.id = entry.FriendPlayFabId;
    record.avatarCode = "0";
    FriendGraphicSlot* row = CreateRow(entry.TitleDisplayName, record);
    if (!row) return;
    if (row->avatar) row->avatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(0, false);
    // A rebuild can destroy the row before a tap or an answer reaches it, so callbacks keep this
    // reference instead of the bare pointer.
    platform::Ref<FriendGraphicSlot> rowRef(row);
    const std::string friendId = entry.FriendPlayFabId;
    // InviteMode implies that createCustomGame is set, so it is dereferenced below without a
    // check.
    if (Mode() == FriendListMode::InviteMode) {
        // Friends the page invited already start selected; matched by id, names need not be unique.
        const auto& invited = createCustomGame->InvitedFriends();
        if (std::any_of(invited.begin(), invited.end(), [&](const auto& i) { return i.id == friendId; }))
            SelectFriend(row);
        if (row->myButton)
            row->myButton->onClick.AddListener(*this, [this, rowRef] {
                if (rowRef) SelectFriend(rowRef.Get());
            });
    } else if (row->myButton) {
        // An empty showcase is the sign that the data has not arrived. FillRowData always stores
        // three entries, {-1, -1, -1} for a player without trophies, so such a player's card still
        // opens.
        row->myButton->onClick.AddListener(*this, [this, rowRef, friendId] {
            FriendGraphicSlot* tapped = rowRef.Get();
            // The card needs the player's data: a tap before it came does nothing.
            if (!tapped || tapped->friendRef.playerInfo.selectedTrophyShowcase.empty()) return;
            friendRequestId = friendId;
            // On a friend's card the second action is the one that removes the friend; the first
            // merely closes the card.
            OpenPopup([this] { ClosePopup(); }, [this] { RemoveFriendList(); }, tapped->friendRef,
                      FriendStatus::Active);
        });
    }
    // False, because the tap was attached above and needs no second listener.
    FillRowData(rowRef, friendId, false);
}

void FriendList::GetRequestList() {
    // Requests are not friends yet: nobody to invite among them.
    if (Mode() == FriendListMode::InviteMode) return;
    platform::Ref<FriendList> self(this);
    api::GetUserDataRequest request;
    request.Keys = {"request"};
    api::GetUserPublisherData(
        BackendConnection::Client(), request,
        [self](const api::GetUserDataResult& result) {
            const auto found = result.Data.find("request");
            if (found == result.Data.end() || found->second.empty()) return;
            // Each id gets its own lookup, so rows appear in the order of the answers, and a
            // failed lookup costs only that one row.
            for (const std::string& id : RequestIds(found->second)) {
                api::GetAccountInfoRequest lookup;
                lookup.PlayFabId = id;
                api::GetAccountInfo(
                    BackendConnection::Client(), lookup,
                    [self](const api::GetAccountInfoResult& account) {
                        if (FriendList* screen = self.Get())
                            screen->CreateFriendRequestSlot(account.AccountInfo);
                    },
                    [](const api::CallError&) {});
            }
        },
        [](const api::CallError&) {});
}

void FriendList::CreateFriendRequestSlot(const backend::api::UserAccountInfo& account) {
    GenericFriendsServices::Friend record;
    record.displayName = account.DisplayName;
    record.id = account.PlayFabId;
    record.avatarCode = "0";
    FriendGraphicSlot* row = CreateRow(account.DisplayName, record);
    if (!row) return;
    if (row->addMe) {
        row->addMe->SetText(LocalizationManager::LocalizedString("FRIENDSLIST_LABEL_RECEIVED"));
        row->addMe->gameObject().SetActive(true);
        // The label's parent is switched on too, since an active child of an inactive node stays
        // invisible.
        if (GameObject* holder = row->addMe->gameObject().parent()) holder->SetActive(true);
    }
    FillRowData(platform::Ref<FriendGraphicSlot>(row), account.PlayFabId, true);
}

// Sends two independent requests that may finish in either order. That works because they write
// different parts of friendRef: the first the avatar code, the second the player info. If the
// second fails, a friend row ignores taps and a request row never gets its tap.
void FriendList::FillRowData(platform::Ref<FriendGraphicSlot> row, const std::string& playerId,
                             bool requestRow) {
    api::GetUserDataRequest request;
    request.PlayFabId = playerId;
    api::GetUserPublisherData(
        BackendConnection::Client(), request,
        [row](const api::GetUserDataResult& result) {
            FriendGraphicSlot* slot = row.Get();
            if (!slot) return;
            const auto found = result.Data.find("AvatarID");
            const std::string code =
                found == result.Data.end() || found->second.empty() ? "0" : found->second;
            // A missing or empty AvatarID has become "0" by now, so the row shows the same avatar
            // it started with.
            if (slot->avatar)
                slot->avatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(AvatarIndexOfCode(code), false);
            slot->friendRef.avatarCode = code;
        },
        [](const api::CallError&) { platform::Debug::Log("PLAY FAB ERROR"); });
    platform::Ref<FriendList> self(this);
    api::GetUserData(
        BackendConnection::Client(), request,
        [self, row, playerId, requestRow](const api::GetUserDataResult& result) {
            FriendGraphicSlot* slot = row.Get();
            if (!slot) return;
            // -1 stands for an empty place, and the list keeps its three entries whatever the
            // stored data looks like.
            std::vector<int32_t> showcase{-1, -1, -1};
            int32_t exp = 0;
            const auto expFound = result.Data.find("exp");
            // The value is stored as text, and AvatarIndexOfCode is reused to turn it into a
            // number. A change to that helper made for avatars would also change the experience
            // read here. Without an entry it stays 0.
            if (expFound != result.Data.end()) exp = AvatarIndexOfCode(expFound->second);
            const auto trophies = result.Data.find("selectedTrophies");
            if (trophies != result.Data.end()) {
                // Parsing with exceptions off turns broken text into a discarded value, which is
                // not an object. The showcase then stays at three times -1 and the icons keep the
                // template's look.
                const json record = json::parse(trophies->second, nullptr, false);
                if (record.is_object()) {
                    const char* names[] = {"trophie1", "trophie2", "trophie3"};
                    // A record with trophie1 as 12, no trophie2 and trophie3 as text gives {12,
                    // -1, -1}: an absent key keeps the -1, and a value that is not an integer
                    // falls back to it.
                    for (size_t k = 0; k < 3; ++k)
                        if (record.contains(names[k])) showcase[k] = IntOf(record[names[k]]).value_or(-1);
                    const std::vector<ShowcasePlace> places = PlanShowcase(showcase);
                    // The plan, the icon parents and the icons can differ in length, so each list
                    // is checked against its own size. A sprite is set only for a place that is
                    // shown.
                    for (size_t k = 0; k < places.size(); ++k) {
                        if (k < slot->trophyIconParents.size() && slot->trophyIconParents[k])
                            slot->trophyIconParents[k]->SetActive(places[k].shown);
                        if (places[k].shown && k < slot->trophyIcons.size() && slot->trophyIcons[k])
                            slot->trophyIcons[k]->sprite = places[k].sprite;
                    }
                }
            }
            // Starts from a blank record, so only the showcase and the experience are known to the
            // card. Storing the showcase is also what makes a friend row react to taps.
            slot->friendRef.playerInfo = PlayerInfo{};
            slot->friendRef.playerInfo.selectedTrophyShowcase = showcase;
            slot->friendRef.playerInfo.exp = exp;
            if (!requestRow) {
                // Without a stored experience value the medal from the template stays, instead of
                // the medal for 0.
                if (expFound != result.Data.end() && slot->playerMedal)
                    slot->playerMedal->sprite = MedalSpriteForExp(exp);
                return;
            }
            FriendList* screen = self.Get();
            if (!screen || !slot->myButton) return;
            // Attached only now, so a request row cannot open its card before the player data is
            // there; friend rows reach the same result by testing the showcase on each tap.
            slot->myButton->onClick.AddListener(*screen, [screen, row, playerId] {
                FriendGraphicSlot* tapped = row.Get();
                if (!tapped) return;
                screen->friendRequestId = playerId;
                screen->OpenPopup([screen] { screen->AcceptFriendCallback(); },
                                  [screen] { screen->DenyFriendCallback(); }, tapped->friendRef,
                                  FriendStatus::Pending);
            });
        },
        [](const api::CallError&) { platform::Debug::Log("PLAY FAB ERROR"); });
}

void FriendList::OpenPopup(Action confirm, Action cancel, const GenericFriendsServices::Friend& friendEntry,
                           FriendStatus status) {
    const GameObject* cardTemplate = platform::Resources::Load<GameObject>(kCardTemplate);
    if (!cardTemplate) return;
    MenuLogic* menu = MenuLogic::Instance();
    // With a menu the card opens as one of its popups; otherwise it is created on its own. Both
    // ways give a UserCard, or null when the template lacks one.
    UserCard* card = menu ? menu->OpenTypedPopup<UserCard>(*cardTemplate, true)
                          : Object::Instantiate(*cardTemplate)->GetComponent<UserCard>();
    if (!card) return;
    // Recorded before Init hands over the actions, since those actions end in ClosePopup, which
    // needs this reference to destroy the card.
    popupRef = platform::Ref<GameObject>(&card->gameObject());
    card->Init(std::move(confirm), std::move(cancel), friendEntry, status);
}

// Empties the id first, so a caller must have passed it on before calling this. Init then
// refreshes the screen in its current mode.
void FriendList::ClosePopup() {
    friendRequestId.clear();
    if (popupRef) Object::Destroy(popupRef);
    popupRef = nullptr;
    Init(Mode());
}

// Clearing comes first because both fetches only append rows, each when its own answer arrives.
void FriendList::RebuildLists() {
    clearFriendList();
    GetFriendList();
    GetRequestList();
}

// A failure can come in two ways, as a failed call or as an Error entry inside a successful one,
// and both go through the same handler: log, error popup, then the caller's failure action.
// Success is run only while the screen exists, which is what allows callers to capture this in it.
void FriendList::FriendFunction(const std::string& function, const std::string& playerId,
                                const std::string& done, PelkorError refusal, Action success,
                                Action failure) {
    platform::Ref<FriendList> self(this);
    auto failed = [failure](PelkorError kind, const std::string& details) {
        platform::Debug::LogError("error : " + details);
        ShowError(kind);
        if (failure) failure();
    };
    // The id is copied into the call's arguments here, so the caller may clear the string it
    // passed as soon as this returns.
    CallRunner::CallFunction(
        function, {{"friendId", playerId}},
        [self, done, refusal, success, failed](const json& answer) {
            // A refusal of the function itself comes inside a successful call.
            if (answer.contains("Error")) return failed(refusal, answer["Error"].dump());
            platform::Debug::Log(done);
            if (self && success) success();
        },
        [refusal, failed](const CallFailure& call) { failed(call.Or(refusal), call.error.message); });
}

void FriendList::AcceptFriendCallback() {
    AcceptFriendRequest(friendRequestId);
}

void FriendList::DenyFriendCallback() {
    DenyFriendRequest(friendRequestId);
}

// From the card, playerId refers to friendRequestId itself, which ClosePopup empties. It may
// therefore be used only before that call. The card closes without waiting, and the rebuild
// follows when the backend has accepted.
void FriendList::AcceptFriendRequest(const std::string& playerId) {
    FriendFunction("AcceptFriendRequest", playerId, "Friend request accepted", PelkorError::GENERIC,
                   [this] { RebuildLists(); }, {});
    ClosePopup();
    friendRequestId.clear();
}

// Keeps the same order as accepting: send first, then close, because closing wipes the id.
void FriendList::DenyFriendRequest(const std::string& playerId) {
    FriendFunction("DenyFriendRequest", playerId, "Friend request denied", PelkorError::GENERIC,
                   [this] { RebuildLists(); }, {});
    ClosePopup();
    friendRequestId.clear();
}

void FriendList::RemoveFriendList() {
    platform::Debug::Log("REMOVE FRIEND LIST : " + friendRequestId);
    // Has to come before ClosePopup, which clears the id that is being sent.
    DeleteFriend(friendRequestId, [this] { RebuildLists(); }, {});
    ClosePopup();
}

// REMOVE_FRIEND_ERROR is the kind shown when the function refuses, and the fallback for a failed
// call.
void FriendList::DeleteFriend(const std::string& playerId, Action success, Action failure) {
    FriendFunction("DeleteFriend", playerId, "Friend removed", PelkorError::REMOVE_FRIEND_ERROR,
                   std::move(success), std::move(failure));
}

void FriendList::OpenAddFriendPopup() {
    AddFriendPopup* popup = addFriendPopup.Get();
    if (!popup) return;
    // The panel is reused, and an earlier request may have left confirm switched off, so both
    // controls are enabled again on each opening.
    if (popup->inputField) popup->inputField->SetInteractable(true);
    if (popup->confirmButton) popup->confirmButton->SetInteractable(true);
    popup->gameObject().SetActive(true);
    PopupSetup setup;
    setup.description = "FRIENDSLIST_ADD_DESCR";
    setup.confirm = "FRIENDSLIST_BTN_SEND";
    setup.cancel = "POPUP_BTN_CANCEL";
    popup->Init(
        [this] {
            AddFriendPopup* open = addFriendPopup.Get();
            // Tested before confirm is disabled, so without a friend service the panel stays
            // usable and keeps the typed name.
            if (!open || !friendLogic) return;
            // Stays off until ManageCallback or a new opening enables it, so one name is not sent
            // twice by a double tap.
            if (open->confirmButton) open->confirmButton->SetInteractable(false);
            // A copy, taken before the field is emptied below.
            const std::string typed = open->inputField ? open->inputField->text() : std::string();
            platform::Ref<FriendList> self(this);
            friendLogic->SendFriendshipRequestWithUsername(typed, [self](PelkorResult error) {
                if (FriendList* screen = self.Get()) screen->ManageCallback(error);
            });
            if (open->inputField) open->inputField->SetTextWithoutNotify("");
        },
        [this] { CloseAddFriendPopup(); }, setup, true, false, false);
}

void FriendList::CloseAddFriendPopup() {
    platform::Debug::Log("CLOSE ADD FRIEND");
    AddFriendPopup* popup = addFriendPopup.Get();
    if (!popup) return;
    // Hidden along with the panel, so an old warning is not standing there at the next opening.
    if (popup->warning) popup->warning->SetActive(false);
    popup->gameObject().SetActive(false);
}

// Refreshes the screen first and opens the message after it. Success and failure use the same
// popup and differ only in the text key: FRIENDSLIST_LABEL_SENT, or ONLINE_ERROR_ followed by the
// name of the error kind.
void FriendList::ManageCallback(PelkorResult error) {
    Init(Mode());
    PopupSetup setup;
    setup.description =
        error ? "ONLINE_ERROR_" + ZEV::Rules::EnumName(error->type) : std::string("FRIENDSLIST_LABEL_SENT");
    setup.confirm = "POPUP_BTN_OK";
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
                        CloseMenuPopup, CloseMenuPopup, true);
    // Whatever the answer, the panel takes the next name.
    if (AddFriendPopup* popup = addFriendPopup.Get()) {
        if (popup->inputField) popup->inputField->SetTextWithoutNotify("");
        if (popup->confirmButton) popup->confirmButton->SetInteractable(true);
    }
}
