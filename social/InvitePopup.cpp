#include "social/InvitePopup.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/TimerSetting.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using platform::GameObject;

// ---------------------------------------------------------------- popup

InvitePopup* InvitePopup::OpenForSetup() {
    MenuLogic* menu = MenuLogic::Instance();
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kTemplate);
    if (!menu || !popupTemplate) return nullptr;
    InvitePopup* popup = menu->OpenTypedPopup<InvitePopup>(*popupTemplate, true);
    if (popup) popup->Init(nullptr, {}, nullptr);
    return popup;
}

void InvitePopup::Init(ZEV::PublicAndInterfaces::Snapshot matchState, std::function<void()> callback,
                       IMatchController*) {
    const bool challenge = matchState != nullptr || callback != nullptr;
    challenge_ = challenge;
    allFriends.clear();
    target_ = challenge ? nullptr : InviteTarget::Current();
    auto bind = [this](const platform::Ref<platform::Button>& button, std::function<void()> handler) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, std::move(handler));
    };
    bind(closeButton, [this] { ClosePopup(); });
    bind(velinaButton, [this] { ClosePopup(); });
    bind(confirmButton, [this] { ConfirmSelectedFriends(); });
    bind(timerButton, [this] { NextTimerValue(); });
    bind(addFriendButton, [this] {
        if (MenuLogic::Instance()) OpenAddFriendPopup();
    });
    if (confirmButton) confirmButton->SetInteractable(!challenge);
    if (challengeLaterGo) challengeLaterGo->SetActive(challenge);

    const auto last = static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    if (target_) target_->InvitedGame().timer = last;
    ShowTimer(last);
    // Friend requests need the menus around for their answer popup.
    if (addFriendSlot) addFriendSlot->SetActive(MenuLogic::Instance() != nullptr);
    if (addFriendPopup) addFriendPopup->gameObject().SetActive(false);
    selectedFriendsSlots.clear();
    friendGraphicSlots.clear();
    GetPlayerInfo();
}

void InvitePopup::ShowTimer(TimerValues value) {
    if (timerText) timerText->SetText(TimerSetting(value).ToString());
}

void InvitePopup::GetPlayerInfo() {
    const auto id = OnlineManager::AuthenticatedPlayerId();
    if (!id) return;
    platform::Ref<InvitePopup> self(this);
    OnlineManager::GetPlayerInfo(*id, [self](PelkorResult error, const PlayerInfo&) {
        if (!self) return;
        if (error && error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self] {
                if (self) self->GetPlayerInfo();
            }));
            return;
        }
        if (error) return;
        self->FetchFriend();
    });
}

void InvitePopup::FetchFriend() {
    if (loadingGo) loadingGo->SetActive(true);
    auto* manager = Verdax::PlayFabManager::Current();
    if (!manager) return;
    platform::Ref<InvitePopup> self(this);
    manager->FetchFriends([self](const std::vector<GenericFriendsServices::Friend>& friends) {
        if (!self) return;
        self->allFriends.insert(self->allFriends.end(), friends.begin(), friends.end());
        self->RefreshGraphic();
        self->fetching = false;
    });
}

void InvitePopup::RefreshGraphic() {
    if (loadingGo) loadingGo->SetActive(false);
    for (GameObject* row : rows_) platform::Object::DestroyImmediate(row);
    rows_.clear();
    friendGraphicSlots.clear();
    selectedFriendsSlots.clear();
    selectedFriends.clear();
    invitedCount = 0;
    const GameObject* prefab = platform::Resources::Load<GameObject>(friendSlotPrefab);
    if (!prefab) {
        AppLog::Error("InvitePopup: no row template '" + friendSlotPrefab + "'");
        return;
    }
    for (const auto& f : allFriends) {
        GameObject* node =
            platform::Object::Instantiate(*prefab, slotParent ? slotParent.Get() : &gameObject());
        auto* row = node->GetComponent<FriendGraphicSlot>();
        if (!row) continue;
        rows_.push_back(node);
        friendGraphicSlots.emplace_back(row);
        row->EnableSelectionMode();
        if (row->displayName) row->displayName->SetText(f.displayName);
        row->Init(f, FriendStatus::Invite, true);
        // Friends invited before start selected; matched by id, since display names need not be unique.
        if (target_) {
            const auto& invited = target_->InvitedFriends();
            if (std::any_of(invited.begin(), invited.end(), [&](const auto& i) { return i.id == f.id; }))
                SelectFriend(row);
        }
        platform::Ref<FriendGraphicSlot> ref(row);
        if (row->myButton) {
            row->myButton->onClick.RemoveAllListeners();
            row->myButton->onClick.AddListener(*this, [this, ref] {
                if (ref) SelectFriend(ref.Get());
            });
        }
    }
    if (noFriendsGo) noFriendsGo->SetActive(allFriends.empty());
}

void InvitePopup::SelectFriend(FriendGraphicSlot* slot) {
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
    if (confirmButton && !challenge_) confirmButton->SetInteractable(true);
}

void InvitePopup::ConfirmSelectedFriends() {
    if (!target_) return;
    target_->TakeInvitedFriends(selectedFriends);
    ClosePopup();
}

void InvitePopup::NextTimerValue() {
    const TimerValues current =
        target_ ? target_->InvitedGame().timer
                : static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    const TimerValues next = TimerSetting::Next(current);
    if (target_) target_->InvitedGame().timer = next;
    DataManager::GamePlayerPrefs::LastTimerSetting(static_cast<int32_t>(next));
    ShowTimer(next);
}

void InvitePopup::ClosePopup() {
    if (target_) {
        if (MenuLogic* menu = MenuLogic::Instance(); menu && menu->currentPopupInstance() == &gameObject()) {
            menu->ClosePopup();
            return;
        }
    }
    platform::Object::Destroy(&gameObject());
}

// ---------------------------------------------------------------- add-friend panel

void InvitePopup::OpenAddFriendPopup() {
    AddFriendPopup* panel = addFriendPopup.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    SetPanelBusy(false);
    PopupSetup setup;
    setup.description = "FRIENDSLIST_ADD_DESCR";
    setup.confirm = "FRIENDSLIST_BTN_SEND";
    setup.cancel = "POPUP_BTN_CANCEL";
    panel->Init([this] { SendAddFriendRequest(); }, [this] { CloseAddFriendPopup(); }, setup, true, false,
                false);
}

void InvitePopup::SetPanelBusy(bool busy) {
    AddFriendPopup* panel = addFriendPopup.Get();
    if (!panel) return;
    if (panel->addfriendLoading) panel->addfriendLoading->SetActive(busy);
    for (const auto* button : {&panel->confirmButton, &panel->backgroundButton, &panel->quitButton})
        if (*button) (*button)->SetInteractable(!busy);
    if (panel->inputField) panel->inputField->SetInteractable(!busy);
}

void InvitePopup::SendAddFriendRequest() {
    AddFriendPopup* panel = addFriendPopup.Get();
    if (!panel) return;
    SetPanelBusy(true);
    if (!friendLogic_) friendLogic_ = std::make_unique<GenericFriendsServices>();
    const std::string typed = panel->inputField ? panel->inputField->text() : std::string();
    platform::Ref<InvitePopup> self(this);
    friendLogic_->SendFriendshipRequestWithUsername(typed, [self](PelkorResult error) {
        if (InvitePopup* popup = self.Get()) popup->ManageCallback(error);
    });
}

void InvitePopup::ManageCallback(PelkorResult error) {
    PopupSetup setup;
    setup.description =
        error ? "ONLINE_ERROR_" + ZEV::Rules::EnumName(error->type) : std::string("FRIENDSLIST_LABEL_SENT");
    setup.confirm = "POPUP_BTN_OK";
    if (MenuLogic* menu = MenuLogic::Instance()) {
        auto close = [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        };
        menu->OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup, close, close,
                        true);
    }
    // Whatever the answer, the panel takes the next name; after an error it stays open for a correction.
    SetPanelBusy(false);
    if (AddFriendPopup* panel = addFriendPopup.Get(); panel && panel->inputField)
        panel->inputField->SetTextWithoutNotify("");
    if (!error) CloseAddFriendPopup();
}

void InvitePopup::CloseAddFriendPopup() {
    AddFriendPopup* panel = addFriendPopup.Get();
    if (!panel) return;
    if (panel->warning) panel->warning->SetActive(false);
    panel->gameObject().SetActive(false);
}

void RegisterInvitePopup() {
    platform::ComponentRegistry::Register<InvitePopup>("InvitePopup");
}
