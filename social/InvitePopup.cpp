/*
 * Runs a popup of friend rows and a turn timer, in one of two modes that Init chooses from its
 * arguments. Rows arrive through a chain of callbacks: Init starts GetPlayerInfo, which leads to
 * FetchFriend and then RefreshGraphic. In set-up mode timer changes go straight into the page's
 * game through target_, while the chosen friends go over on confirm. In challenge mode confirming
 * starts a creation request, and its answer, a resend or a timeout decides what follows. creating_
 * admits one creation at a time, and creationAttempt_ tells a current answer from an outdated one.
 */
#include "social/InvitePopup.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/DedicatedMetadata.h"
#include "app/GameText.h"
#include "app/LocalizationManager.h"
#include "app/TimerSetting.h"
#include "app/ZEVAchievementManager.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/PopupText.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerInfo.h"
#include "match/ZEVBridge.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/OnlineGameSetup.h"

using platform::GameObject;

// ---------------------------------------------------------------- popup

InvitePopup* InvitePopup::OpenForSetup() {
    MenuLogic* menu = MenuLogic::Instance();
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kTemplate);
    if (!menu || !popupTemplate) return nullptr;
    InvitePopup* popup = menu->OpenTypedPopup<InvitePopup>(*popupTemplate, true);
    // With neither a snapshot nor a callback, Init takes set-up mode and looks up the registered
    // page.
    if (popup) popup->Init(nullptr, {}, nullptr);
    return popup;
}

// Either argument alone is enough for challenge mode. Everything tied to an earlier showing is
// replaced here, and the fetch starts last, once the mode, the handlers and the empty lists are in
// place.
void InvitePopup::Init(ZEV::PublicAndInterfaces::Snapshot finishedMatch, std::function<void()> whenCreated,
                       IMatchController* controller) {
    // Must be worked out before the moves below, which empty both parameters.
    const bool challenge = finishedMatch != nullptr || whenCreated != nullptr;
    challenge_ = challenge;
    matchState = std::move(finishedMatch);
    callback = std::move(whenCreated);
    bridge = controller;
    allFriends.clear();
    // Stays null in challenge mode even while a page is registered, so the later tests of target_
    // cannot write a challenge's choices into the page's game.
    target_ = challenge ? nullptr : InviteTarget::Current();
    // Earlier listeners go first, otherwise a second Init would make one click run its handler
    // twice: the timer would skip a value, for instance.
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
    // A challenge is confirmed only after the player touched the list.
    if (confirmButton) confirmButton->SetInteractable(!challenge);
    if (errorText) errorText->gameObject().SetActive(false);

    // Both modes start from the timer the player used last; NextTimerValue saves it.
    const auto last = static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    if (target_) target_->InvitedGame().timer = last;
    if (challenge) timer = last;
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

// A gate before the friends are fetched: the player record itself is not used, just whether the
// request succeeded. A throttled request is repeated after the back-off, and another error ends
// the chain.
void InvitePopup::GetPlayerInfo() {
    const auto id = OnlineManager::AuthenticatedPlayerId();
    if (!id) return;
    // The answer may come after the popup is gone, so callbacks hold a Ref and test it instead of
    // capturing this.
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
    // Stays on until RefreshGraphic turns it off, which happens even when the row template is
    // missing.
    if (loadingGo) loadingGo->SetActive(true);
    auto* manager = Verdax::PlayFabManager::Current();
    if (!manager) return;
    platform::Ref<InvitePopup> self(this);
    manager->FetchFriends([self](const std::vector<GenericFriendsServices::Friend>& friends) {
        if (!self) return;
        // Appended rather than assigned, which relies on Init having emptied allFriends.
        self->allFriends.insert(self->allFriends.end(), friends.begin(), friends.end());
        self->RefreshGraphic();
        self->fetching = false;
    });
}

// Rebuilds the rows from allFriends and drops the selection with them. Set-up mode gets its
// selection back from the page's invitations; a challenge starts with nobody selected.
void InvitePopup::RefreshGraphic() {
    if (loadingGo) loadingGo->SetActive(false);
    // rows_ holds plain pointers, so it is cleared straight after its objects are destroyed.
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
            // With friends A, B and C listed and A and C invited, SelectFriend runs for two rows
            // and invitedCount goes from 0 to 2. An invited friend who is missing from allFriends
            // gets no row and so is not among those handed over on confirm.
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

// Switches a row on or off; expects a live row. The slots keep the order of selection: after A, B
// and A again they hold just B, and invitedCount has gone 1, 2, 1.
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
    // Rebuilt from the slots each time so that both lists agree in content and order.
    selectedFriends.clear();
    for (const auto& ref : selectedFriendsSlots)
        if (ref) selectedFriends.push_back(ref->friendRef);
    // Switching a row off counts as a touch too, so a challenge can be confirmed with nobody
    // selected. During a creation the button stays locked.
    if (confirmButton && !creating_) confirmButton->SetInteractable(true);
}

// A challenge keeps the popup open until the backend has answered; set-up mode hands over the
// friends and closes at once.
void InvitePopup::ConfirmSelectedFriends() {
    if (challenge_) {
        CreateOnlineGameInstance(selectedFriends);
        return;
    }
    if (!target_) return;
    target_->TakeInvitedFriends(selectedFriends);
    ClosePopup();
}

void InvitePopup::NextTimerValue() {
    // In challenge mode the saved setting equals timer, because Init and this method write both
    // together.
    const TimerValues current =
        target_ ? target_->InvitedGame().timer
                : static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    const TimerValues next = TimerSetting::Next(current);
    if (target_) target_->InvitedGame().timer = next;
    if (challenge_) timer = next;
    DataManager::GamePlayerPrefs::LastTimerSetting(static_cast<int32_t>(next));
    ShowTimer(next);
}

// The menu is asked to close its popup only if that popup is this one; otherwise it could close
// another. In the remaining cases the popup destroys its own object.
void InvitePopup::ClosePopup() {
    if (target_) {
        if (MenuLogic* menu = MenuLogic::Instance(); menu && menu->currentPopupInstance() == &gameObject()) {
            menu->ClosePopup();
            return;
        }
    }
    platform::Object::Destroy(&gameObject());
}

// ---------------------------------------------------------------- challenge after a match

void InvitePopup::CreateOnlineGameInstance(const std::vector<GenericFriendsServices::Friend>& friends) {
    if (creating_) return;
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    if (!data.CurrentGame) {
        AppLog::Error("InvitePopup: no finished game to challenge friends to");
        ShowCreationError(PelkorError::GENERIC);
        return;
    }
    const int32_t playedSeed = matchState ? matchState->MatchStateConfig().randomSeed : -1;
    // Kept in a member because CreateGameCallback completes the record with the backend's id and
    // configuration before making it the current game.
    newGameInstance = OnlineGameSetup::ChallengeRecord(
        *data.CurrentGame, playedSeed, timer, OnlineManager::AuthenticatedDisplayedName().value_or(""),
        DataManager::GamePlayerPrefs::LastAvatarP0(), friends);
    DedicatedMetadata meta;
    // The new game has no causes yet: its check value counts none, whatever the finished match holds.
    meta.NamedStringProperties(std::map<std::string, std::string>{
        {DedicatedMetadata::kConfigKey, GameText::ConfigAsString(newGameInstance, 0)}});
    // Holds the selected friends and not the player: three friends give three ids and a count of 3
    // in the configuration.
    std::vector<std::string> invitees;
    for (const auto& friend_ : friends) invitees.push_back(friend_.id);
    // Set before the request goes out, so that an answer arriving at once can still clear it.
    SetCreating(true);
    // Example: the first try is number 1. A timeout raises the counter to 2, so a late answer
    // carrying 1 is dropped, and the next try is number 3.
    const int attempt = ++creationAttempt_;
    platform::Ref<InvitePopup> self(this);
    OnlineManager::CreateGame(
        OnlineGameSetup::OnlineGameConfig(newGameInstance, static_cast<int>(invitees.size())), invitees,
        &meta, [self, attempt](OnlineManager::Game game, PelkorResult error) {
            if (!self || attempt != self->creationAttempt_) return;
            self->CreateGameCallback(std::move(game), error);
        });
    StartCoroutine(CreationWatch(attempt));
}

// Gives up on one attempt after kCreationTimeoutSeconds. It ends quietly when a newer attempt has
// taken over or this one has already failed.
platform::Routine InvitePopup::CreationWatch(int attempt) {
    co_await platform::WaitForSecondsRealtime(kCreationTimeoutSeconds);
    if (attempt != creationAttempt_ || !creating_) co_return;
    // The backend reported its failure elsewhere or not at all: the popup takes the next try.
    ++creationAttempt_;
    ShowCreationError(PelkorError::TIMEOUT);
}

void InvitePopup::CreateGameCallback(std::shared_ptr<AsynchGame> game, PelkorResult error) {
    if (error && error->type == PelkorError::GS_THROTTLE) {
        platform::Ref<InvitePopup> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (!self) return;
            // Cleared directly to pass the guard in CreateOnlineGameInstance without unlocking the
            // button in between. The resend gets its own attempt number and its own watch.
            self->creating_ = false;
            self->CreateOnlineGameInstance(self->selectedFriends);
        }));
        return;
    }
    if (error || !game) {
        ShowCreationError(error ? error->type : PelkorError::GENERIC);
        return;
    }
    if (auto* achievements = ZEVAchievementManager::Instance())
        achievements->AchieveProgress(AchievementNames::CHALLENGE_SPAMMER, 1);
    DataManager& data = DataManager::Instance();
    // The configuration comes back under the same key that CreateOnlineGameInstance stored it
    // with. If it is absent or unreadable, the game still becomes current.
    const std::optional<std::string> config =
        game->Data() ? game->Data()->CustomMeta.NamedString(DedicatedMetadata::kConfigKey) : std::nullopt;
    newGameInstance.onlineConfig = config.value_or("");
    newGameInstance.savePath = game->Id;
    if (config && !data.StringToConfig(*config, newGameInstance))
        AppLog::Error("InvitePopup: the new game's configuration could not be read back");
    data.CurrentGame = newGameInstance;
    // The cast gives null for a null bridge as well. Without a match or snapshot the score is not
    // sent, but the popup still closes and the callback still runs.
    if (auto* match = dynamic_cast<ZEVBridge*>(bridge); match && matchState)
        match->SendScore(matchState);
    else
        AppLog::Error("InvitePopup: no match to send the score of");
    // Moved to a local first, because ClosePopup destroys the object that owns the member.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    ClosePopup();
    if (done) done();
}

// Starting a try hides the previous error; ending one leaves errorText alone, so ShowCreationError
// can fill it afterwards.
void InvitePopup::SetCreating(bool creating) {
    creating_ = creating;
    if (loadingGo) loadingGo->SetActive(creating);
    if (confirmButton) confirmButton->SetInteractable(!creating);
    if (creating && errorText) errorText->gameObject().SetActive(false);
}

void InvitePopup::ShowCreationError(PelkorError error) {
    // Comes before the errorText check so that the player can try again even when there is no
    // label for the reason.
    SetCreating(false);
    if (!errorText) return;
    const PopupText::Lookup lookup{
        [](std::string_view key) { return LocalizationManager::LocalizedString(key); },
        [](std::string_view key) { return LocalizationManager::HasLocalizedString(key); }};
    errorText->SetText(PopupText::Description(ZEV::Rules::EnumName(error), false, lookup));
    errorText->gameObject().SetActive(true);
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

// While a request is under way, locking the buttons and the field prevents a second request and
// keeps the panel from being closed by hand.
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
    // Created on first use and kept in the member, so the service outlives this call while its
    // answer is pending.
    if (!friendLogic_) friendLogic_ = std::make_unique<GenericFriendsServices>();
    const std::string typed = panel->inputField ? panel->inputField->text() : std::string();
    platform::Ref<InvitePopup> self(this);
    friendLogic_->SendFriendshipRequestWithUsername(typed, [self](PelkorResult error) {
        if (InvitePopup* popup = self.Get()) popup->ManageCallback(error);
    });
}

// Reports success and failure through the same generic popup. A throttled request is shown as an
// error here, not repeated.
void InvitePopup::ManageCallback(PelkorResult error) {
    PopupSetup setup;
    setup.description =
        error ? "ONLINE_ERROR_" + ZEV::Rules::EnumName(error->type) : std::string("FRIENDSLIST_LABEL_SENT");
    setup.confirm = "POPUP_BTN_OK";
    if (MenuLogic* menu = MenuLogic::Instance()) {
        // Captures nothing and looks the menu up again, since the answer popup can outlast this
        // one.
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

// Hides the panel without destroying it, so the warning is switched off for the next opening.
void InvitePopup::CloseAddFriendPopup() {
    AddFriendPopup* panel = addFriendPopup.Get();
    if (!panel) return;
    if (panel->warning) panel->warning->SetActive(false);
    panel->gameObject().SetActive(false);
}

void RegisterInvitePopup() {
    platform::ComponentRegistry::Register<InvitePopup>("InvitePopup");
}
