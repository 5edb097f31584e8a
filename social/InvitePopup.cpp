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

using platform::GameObject;

// ---------------------------------------------------------------- row

void InvitePopupRow::Init(const GenericFriendsServices::Friend& f) {
    friend_ = f;
    if (displayName) displayName->SetText(f.displayName);
    if (inviteSelection) inviteSelection->SetActive(true);
}

void InvitePopupRow::Toggle() {
    selected = !selected;
    if (selectionMark) selectionMark->SetActive(selected);
}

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
    if (confirmButton) confirmButton->SetInteractable(!challenge);
    if (challengeLaterGo) challengeLaterGo->SetActive(challenge);

    const auto last = static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    if (target_) target_->InvitedGame().timer = last;
    ShowTimer(last);
    // The add-friend panel comes with the friends screens.
    if (addFriendSlot) addFriendSlot->SetActive(false);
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
        auto* row = node->GetComponent<InvitePopupRow>();
        if (!row) continue;
        rows_.push_back(node);
        friendGraphicSlots.emplace_back(row);
        row->Init(f);
        // Friends invited before start selected; matched by id, since display names need not be unique.
        if (target_) {
            const auto& invited = target_->InvitedFriends();
            if (std::any_of(invited.begin(), invited.end(), [&](const auto& i) { return i.id == f.id; }))
                SelectFriend(row);
        }
        platform::Ref<InvitePopupRow> ref(row);
        if (row->button)
            row->button->onClick.AddListener(*this, [this, ref] {
                if (ref) SelectFriend(ref.Get());
            });
    }
    if (noFriendsGo) noFriendsGo->SetActive(allFriends.empty());
}

void InvitePopup::SelectFriend(InvitePopupRow* slot) {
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
        if (ref) selectedFriends.push_back(ref->friend_);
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

void RegisterInvitePopup() {
    platform::ComponentRegistry::Register<InvitePopup>("InvitePopup");
    platform::ComponentRegistry::Register<InvitePopupRow>("InvitePopupRow");
}
