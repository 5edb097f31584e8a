/*
 * Runs the signed-in player's profile screen, which also serves as the friend picker in invite
 * mode. Open asks for a login first if nobody is signed in; Start then leads once to FirstRun,
 * which sets up the friends service, fills the screen and wires the buttons. Content comes in two
 * passes: RefreshGraphicDebug draws what the session already holds, then the reply to
 * GetPlayerInfo is stored in myInfo and drawn by RefreshGraphic. OnEnable redraws from that stored
 * reply without a new request.
 */
#include "social/FriendList.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/ExpHelpers.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "platform/Resources.h"
#include "social/AccountPopups.h"
#include "social/EditProfile.h"
#include "social/FriendGraphicSlot.h"
#include "social/LoginPopup.h"
#include "social/PlayerRowPlan.h"
#include "social/TrophiesPopup.h"
#include "social/TrophySlot.h"

using platform::GameObject;
using platform::Object;

namespace {

// Replaces the button's listeners instead of adding to them, so wiring a button twice is harmless:
// FirstRun and WireControls both bind addFriendButton, and a press still opens one popup.
void Rebind(const platform::Ref<platform::Button>& button, platform::Component& owner,
            std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

void SetShown(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Switches the button's parent, so whatever surrounds the button goes with it; a button without a
// parent is switched itself.
void SetHolderShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (!button) return;
    GameObject* holder = button->gameObject().parent();
    (holder ? holder : &button->gameObject())->SetActive(shown);
}

template <class T>
void DestroyAll(std::vector<platform::Ref<T>>& nodes) {
    for (const auto& node : nodes) Object::Destroy(node);
    nodes.clear();
}

}  // namespace

// Returns the page only when it can be built at once. When a login is needed the result is null
// even if all goes well: the page is opened later from the login's callback, and nobody receives
// its pointer.
FriendList* FriendList::Open(GameObject* parent) {
    if (!OnlineManager::HasAuthenticatedPlayer()) {
        const GameObject* loginTemplate = platform::Resources::Load<GameObject>(LoginPopup::kTemplate);
        MenuLogic* menu = MenuLogic::Instance();
        LoginPopup* login =
            loginTemplate && menu ? menu->OpenTypedPopup<LoginPopup>(*loginTemplate, true) : nullptr;
        if (!login) {
            AppLog::Error("FriendList: no login popup to sign in with");
            return nullptr;
        }
        // The login can outlast the parent, so the parent is held by Ref, and no page is opened if
        // it has gone meanwhile.
        platform::Ref<GameObject> slot(parent);
        login->Init(false);
        login->Show([slot] {
            if (GameObject* still = slot.Get()) Open(still);
        });
        return nullptr;
    }
    const GameObject* page = platform::Resources::Load<GameObject>(kTemplate);
    if (!page) {
        AppLog::Error(std::string("FriendList: no ") + kTemplate);
        return nullptr;
    }
    return Object::Instantiate(*page, parent)->GetComponent<FriendList>();
}

void FriendList::Awake() {}

// Runs on every enable, so the rows and trophy tiles of the last showing are removed first, except
// in debug mode.
void FriendList::OnEnable() {
    if (!debugMode) {
        DestroyAll(instantiatedFriendSlots);
        friendGraphicSlots.clear();
        DestroyAll(instantiatedTrophySlots);
    }
    if (Mode() == FriendListMode::InviteMode) {
        GoInvite();
    } else {
        GoGeneralProfile();
        // The edit page starts closed, but its parent is switched on so that the edit button can
        // show it later.
        if (editProfileParent) {
            editProfileParent->SetActive(false);
            if (GameObject* parent = editProfileParent->parent()) parent->SetActive(true);
        }
    }
    // Skipped until a friends service is set, which FirstRun does if nobody else has. In profile
    // mode this rebuilds the trophy grid emptied above, provided a player-info reply is already
    // stored.
    if (friendLogic) RefreshGraphic(Mode());
}

// Clears the picks when the invite list is hidden, so it opens with none next time. Toggle flips
// the state, so it must be called on selected rows only; on the others it would select them.
void FriendList::OnDisable() {
    if (Mode() != FriendListMode::InviteMode) return;
    for (const auto& row : friendGraphicSlots)
        if (row && row->selected) row->Toggle();
}

// The flag keeps the set-up to a single run, however often Start is called.
void FriendList::Start() {
    if (firstRunDone_) return;
    firstRunDone_ = true;
    FirstRun();
}

void FriendList::OnDestroy() {
    friendLogic = nullptr;
}

void FriendList::FirstRun() {
    DestroyAll(instantiatedFriendSlots);
    // The placeholder is a general graphic, and only a Text can take the string; a field with
    // another kind of placeholder is left alone.
    auto placeholder = [](const platform::Ref<platform::InputField>& field, const char* key) {
        if (!field || !field->placeholder) return;
        if (auto* hint = dynamic_cast<platform::Text*>(field->placeholder.Get()))
            hint->SetText(LocalizationManager::LocalizedString(key));
    };
    placeholder(oldPassword, "ONLINE_PROFILE_OLDPASSWORD");
    placeholder(newPassword, "ONLINE_PROFILE_NEWPASSWORD");
    SetShown(loadingGo, true);
    SetShown(noFriendsGo, false);
    // No lobby lends its friends service yet: the screen keeps its own.
    if (!friendLogic) {
        // ownFriendLogic_ owns the service and friendLogic merely points at it, so the service
        // must live as long as the pointer is in use. A service that was set beforehand is kept.
        ownFriendLogic_ = std::make_unique<GenericFriendsServices>();
        friendLogic = ownFriendLogic_.get();
    }
    Rebind(addFriendButton, *this, [this] { OpenAddFriendPopup(); });
    instantiatedFriendSlots.clear();
    friendGraphicSlots.clear();
    instantiatedTrophySlots.clear();
    Init(Mode());
    WireControls();
    if (loggedNameText) loggedNameText->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
    if (loggedNameTextEditProfile)
        loggedNameTextEditProfile->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
    ShowLoggedAvatar();
}

// The avatar comes from the locally stored preference and the guest flag from the session. One
// sprite serves both the profile and the edit page, so the two pictures match.
void FriendList::ShowLoggedAvatar() {
    const std::string sprite = ZEVGraphicHelper::GetPlayerAvatar(
        DataManager::GamePlayerPrefs::LastAvatarOnline(), OnlineManager::AuthenticatedAsGuest());
    if (loggedAvatarImage) loggedAvatarImage->sprite = sprite;
    if (loggedAvatarImageEditProfile) loggedAvatarImageEditProfile->sprite = sprite;
}

void FriendList::WireControls() {
    // In invite mode the list belongs to the creation page: closing hides it.
    auto close = [this] {
        // The mode is read when the button is pressed, not when it is wired.
        if (Mode() == FriendListMode::InviteMode)
            gameObject().SetActive(false);
        else
            Object::Destroy(&gameObject());
    };
    Rebind(timerButton, *this, [this] { NextTimerValue(); });
    Rebind(confirmInviteButton, *this, [this] { ConfirmSelectedFriends(); });
    for (const auto& button : {closeProfileButton, velinaProfileButton, closeProfileButtonEditProfile,
                               velinaProfileButtonEditProfile})
        Rebind(button, *this, close);
    // Back leaves only the edit page; the close buttons bound above end or hide the whole screen.
    Rebind(backProfileButtonEditProfile, *this, [this] { SetShown(editProfileParent, false); });
    Rebind(editProfileButton, *this, [this] { SetShown(editProfileParent, true); });
    Rebind(changeAvatarButton, *this, [this] {
        if (!editProfile) return;
        SetShown(editProfile->changeAvatarParent, true);
        editProfile->Init(true);
    });
    Rebind(generalProfileButton, *this, [this] { GoGeneralProfile(); });
    Rebind(deckProfileButton, *this, [this] { GoTrophiesProfile(); });
    Rebind(friendListButton, *this, [this] { GoFriendList(); });
    Rebind(editTrophiesButton, *this, [this] { TrophiesPopup(); });
    // Every thumb opens the same picker as the edit button. After a profile refresh only the empty
    // places accept a press, see ShowShowcase.
    for (const auto& thumb : trophyThumbsButtons) Rebind(thumb, *this, [this] { TrophiesPopup(); });
    Rebind(addFriendButton, *this, [this] { OpenAddFriendPopup(); });
    if (changePasswordButtonParent) {
        if (auto* button = changePasswordButtonParent->GetComponentInChildren<platform::Button>(true))
            Rebind(platform::Ref<platform::Button>(button), *this, [this] { OpenChangePasswordPopup(); });
    }
    for (const auto& button : {quitChangePassword, cancelChangePassword, velinaChangePassword})
        Rebind(button, *this, [this] { ActivateChangePassword(false); });
    Rebind(changePasswordButton, *this, [this] { ChangePassword(); });
    if (logoutParent) {
        if (auto* button = logoutParent->GetComponentInChildren<platform::Button>(true))
            Rebind(platform::Ref<platform::Button>(button), *this, [this] { OpenLogoutPopup(); });
    }
    // The press deletes nothing yet: it opens a popup that is given the deletion as one callback
    // and the closing as another.
    Rebind(deleteAccountButton, *this, [this] {
        OpenDeleteAccountPopup([this] { DeleteAccount(); }, [this] { CloseDeleteAccountPopup(); }, "",
                               "DELETEACCOUNT_DESCR", "DELETEACCOUNT_BTN", "POPUP_BTN_CANCEL",
                               "DELETEACCOUNT_WRONG_CAPTCHA");
    });
}

// --- tabs ---------------------------------------------------------------------------------------------

void FriendList::ApplyTab(ProfileTab tab) {
    // PlanTab holds the whole decision, and this method only applies it. Each tab has a selected
    // and a not-selected node, set to opposite states, so one of the pair is on at a time.
    const TabPlan plan = PlanTab(tab);
    SetShown(generalProfileParent, plan.generalParent);
    SetShown(deckProfileParent, plan.deckParent);
    SetShown(friendListParent, plan.friendListParent);
    SetShown(generalProfileSelectedGo, plan.generalSelected);
    SetShown(generalProfileNotSelectedGo, !plan.generalSelected);
    SetShown(deckProfileSelectedGo, plan.deckSelected);
    SetShown(deckProfileNotSelectedGo, !plan.deckSelected);
    SetShown(friendListSelectedGo, plan.friendListSelected);
    SetShown(friendListNotSelectedGo, !plan.friendListSelected);
    SetHolderShown(editTrophiesButton, plan.editTrophiesHolder);
    SetHolderShown(editProfileButton, plan.editProfileHolder);
    SetHolderShown(addFriendButton, plan.addFriendHolder);
}

void FriendList::GoGeneralProfile() {
    ApplyTab(ProfileTab::General);
}

// The trophies are shown on the tab that the plan calls Decks.
void FriendList::GoTrophiesProfile() {
    ApplyTab(ProfileTab::Decks);
}

void FriendList::GoFriendList() {
    ApplyTab(ProfileTab::Friends);
}

// --- the profile --------------------------------------------------------------------------------------

void FriendList::Init(FriendListMode mode) {
    // The session's data is drawn first, so the screen has content while the request is under way.
    // Its reply then draws over it through RefreshGraphic.
    RefreshGraphicDebug();
    GetPlayerInfo(mode);
}

// Does its work once: `initialized` is set at the end, and later calls return at once. Sections
// whose widgets are missing are skipped, with the level text and the trophy places serving as the
// test.
void FriendList::RefreshGraphicDebug() {
    if (initialized) return;
    friendGraphicSlots.clear();
    SetShown(loadingGo, false);
    if (currentLevelText) getPlayerExp();
    if (!trophyIconParents.empty()) getPlayerSelectedTrophies();
    clearFriendList();
    GetFriendList();
    GetRequestList();
    if (!trophyIconParents.empty()) GetTrophiesList();
    initialized = true;
}

// At the top level the numbers give way to a fixed localized text; below it they are followed by
// the experience word.
void FriendList::getPlayerExp() {
    const LevelPanelPlan plan = PlanLevelPanel(OnlineManager::AuthenticatedPlayFabExp(),
                                               OnlineManager::AuthenticatedPlayerELOValue());
    if (currentLevelText) currentLevelText->SetText(std::to_string(plan.level));
    if (currentExpText)
        currentExpText->SetText(plan.maxLevel
                                    ? LocalizationManager::LocalizedString("PROFILE_MAX_LEVEL")
                                    : plan.expNumbers + " " +
                                          LocalizationManager::LocalizedString("PROFILE_EXPERIENCE"));
    if (currentKarmaImage) currentKarmaImage->SetFillAmount(plan.karma);
    // Set without notifying, so that showing a value does not set off the slider's change
    // listeners.
    if (currentLevelImage) currentLevelImage->SetValueWithoutNotify(plan.bar);
    if (currentMedalImage) currentMedalImage->sprite = plan.medal;
}

// With clickableWhenEmpty, a thumb accepts a press only where no trophy is shown: a filled place
// becomes non-interactable and an empty one interactable. Without it, the thumbs keep the state
// they had. The widget lists may be shorter than the plan, so each one is checked by index.
void FriendList::ShowShowcase(const std::vector<int32_t>& ids, bool clickableWhenEmpty) {
    const std::vector<ShowcasePlace> places = PlanShowcase(ids);
    for (size_t k = 0; k < places.size(); ++k) {
        if (k < trophyIconParents.size()) SetShown(trophyIconParents[k], places[k].shown);
        if (places[k].shown && k < trophyIcons.size() && trophyIcons[k])
            trophyIcons[k]->sprite = places[k].sprite;
        if (clickableWhenEmpty && k < trophyThumbsButtons.size() && trophyThumbsButtons[k])
            trophyThumbsButtons[k]->SetInteractable(!places[k].shown);
    }
}

void FriendList::getPlayerSelectedTrophies() {
    ShowShowcase(OnlineManager::AuthenticatedPlayFabSelectedTrophies(), false);
}

// Builds a tile for each id from 0 to kTrophyCount - 1, locked ones included. With {0, 2}
// unlocked, tiles 0 and 2 are open and tile 1 is locked. Ids outside the range have no tile, and
// duplicates change nothing. The old tiles go before the template is checked, so a missing
// template leaves the grid empty.
void FriendList::RebuildTrophyGrid(const std::vector<int32_t>& unlocked) {
    DestroyAll(instantiatedTrophySlots);
    const GameObject* tileTemplate = platform::Resources::Load<GameObject>(kTrophySlotTemplate);
    if (!tileTemplate || !trophiesScrollParent) return;
    for (int32_t id = 0; id < kTrophyCount; ++id) {
        GameObject* tile = Object::Instantiate(*tileTemplate, trophiesScrollParent.Get());
        const bool open = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        if (auto* slot = tile->GetComponent<TrophySlot>()) slot->Init(id, false, open);
        instantiatedTrophySlots.emplace_back(tile);
    }
}

// Uses the session's list; a later profile refresh rebuilds the grid from the list in the
// player-info reply.
void FriendList::GetTrophiesList() {
    RebuildTrophyGrid(OnlineManager::AuthenticatedPlayFabAllTrophies());
}

// Only two outcomes act: success stores the info and redraws, and throttling waits and asks again,
// for as long as the server keeps throttling. After any other error the screen stays on what it
// already shows, without a popup.
void FriendList::GetPlayerInfo(FriendListMode mode) {
    platform::Ref<FriendList> self(this);
    OnlineManager::GetPlayerInfo(OnlineManager::AuthenticatedPlayerId().value_or(""),
                                 [self, mode](PelkorResult error, const PlayerInfo& info) {
                                     FriendList* screen = self.Get();
                                     if (!screen) return;
                                     if (!error) {
                                         screen->myInfo = info;
                                         screen->RefreshGraphic(mode);
                                     } else if (error->type == PelkorError::GS_THROTTLE) {
                                         // The screen is looked up again after the wait, since it
                                         // may have been closed in the meantime.
                                         screen->StartCoroutine(OnlineManager::WaitForResend([self, mode] {
                                             if (FriendList* again = self.Get()) again->GetPlayerInfo(mode);
                                         }));
                                     }
                                 });
}

// The old rows are removed first, so repeated refreshes do not pile them up. A row whose template
// is missing is skipped and the rest are still built.
void FriendList::ShowDeckRows(const PlayerInfo& info) {
    DestroyAll(expansionsList);
    for (const DeckRow& row : PlanDeckRows(info.deckExp)) {
        const GameObject* rowTemplate = platform::Resources::Load<GameObject>(row.templateName);
        if (!rowTemplate || !playerScrollContent) continue;
        GameObject* node = Object::Instantiate(*rowTemplate, playerScrollContent.Get());
        // Recorded before the component is looked for, so that a node without one is also
        // destroyed at the next rebuild.
        expansionsList.emplace_back(node);
        // The level is not part of the row's plan; it is worked out here from the deck's
        // experience.
        if (auto* slot = node->GetComponent<ExpansionExpSlot>())
            slot->InitGraphic(
                {ExpHelpers::CalculateDeckLevel(row.experience), row.experience, row.expansion});
    }
}

// Reached from OnEnable, from the player-info reply and from FetchFriend. Until the first reply
// myInfo is empty, and the trophies and decks are left as they are.
void FriendList::RefreshGraphic(FriendListMode mode) {
    SetShown(loadingGo, false);
    if (mode == FriendListMode::ProfileMode && myInfo) {
        RebuildTrophyGrid(myInfo->allTrophyShowcase);
        ShowShowcase(myInfo->trophyShowcase, true);
        ShowDeckRows(*myInfo);
    }
    // For a guest, in either mode, the usual "no friends" node is replaced by the guest one.
    if (OnlineManager::AuthenticatedAsGuest()) {
        SetShown(noFriendsGo, false);
        SetShown(noFriendsGuest, true);
    }
}

void FriendList::TrophiesPopup() {
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kTrophiesPopupTemplate);
    if (!popupTemplate) return AppLog::Error(std::string("FriendList: no ") + kTrophiesPopupTemplate);
    // Without a dedicated parent the popup is placed under this screen.
    GameObject* popup =
        Object::Instantiate(*popupTemplate, trophiesPopupParent ? trophiesPopupParent.Get() : &gameObject());
    // The leading :: is needed because this method has the same name as the class and would hide
    // it here.
    if (auto* picker = popup->GetComponent<::TrophiesPopup>())
        picker->Init(this, OnlineManager::AuthenticatedPlayFabAllTrophies());
}

// The given ids are drawn at once and are not stored in myInfo. When the reply to the request
// arrives later, RefreshGraphic redraws the showcase from the server's list, which then also
// decides which thumbs accept a press.
void FriendList::ShowcaseTrophies(const std::vector<int32_t>& ids) {
    GetPlayerInfo(FriendListMode::ProfileMode);
    ShowShowcase(ids, false);
}

// Without a friends service the routine ends at once. Otherwise it waits for the fetch, whose
// callback refreshes the screen only if it still exists.
platform::Routine FriendList::FetchFriend(FriendListMode mode) {
    if (!friendLogic) co_return;
    platform::Ref<FriendList> self(this);
    co_await friendLogic->FetchData(
        [self, mode] {
            if (FriendList* screen = self.Get()) screen->RefreshGraphic(mode);
        },
        {});
}
