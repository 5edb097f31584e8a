/*
 * Runs the lobby panel of the online page: it chooses between lobby and login, polls the backend
 * and rebuilds the rows after a finished fetch. Awake picks the panel, Activate creates the two
 * services on first use and starts FetchGames, and a completed fetch goes through
 * UpdateGameListGraphic to ListRows, which asks OlderLobbyPlan what to show. The rows of both
 * lists share gameobjectList, so a rebuild first destroys them together. Fetch and tutorial
 * callbacks hold a Ref to the page and test it before use, because their answers can come after it
 * has gone.
 */
#include "lobbies/OnlineLobby.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/SettingsStore.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "backend/OnlineManager.h"
#include "lobbies/GameDetails.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OlderLobbyPlan.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/services/RemoteConfig.h"
#include "social/FriendList.h"

using platform::GameObject;
using platform::Object;

namespace {

// A missing setting reads as 1 in GoLobby, which marks the first visit.
constexpr const char* kFirstTime = "FirstTime";

void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// An empty value leaves the node alone, so a plan can say "no change" as well as on or off.
void Apply(const platform::Ref<GameObject>& node, const std::optional<bool>& active) {
    if (node && active) node->SetActive(*active);
}

bool Landscape() {
    using StudioBrisvane::Utils::DeviceInfo;
    return DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
}

// Without a menu it returns at once and neither callback runs, so callers cannot count on an
// answer.
void OpenGeneric(const PopupSetup& setup, MenuLogic::Action confirm, MenuLogic::Action cancel) {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    menu->OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
                    std::move(confirm), std::move(cancel), true, false, false);
}

}  // namespace

OnlineLobby* OnlineLobby::Find() {
    return Object::FindObjectOfType<OnlineLobby>();
}

// --- creation, activation, start ----------------------------------------------------------------------

void OnlineLobby::Awake() {
    // The default of 0 means that a missing remote value does not count as a newer build.
    if (OlderLobbyPlan::IsOldVersion(platform::RemoteConfig::GetInt("LatestVersion", 0),
                                     InitHelper::builtVersion)) {
        OpenOldVersionPopup();
        return;
    }
    ShowLobbyOrLogin();
}

void OnlineLobby::OpenOldVersionPopup() {
    PopupSetup setup;
    setup.title = "POPUP_OLD_VERSION_TITLE";
    setup.description = "POPUP_OLD_VERSION_DESCR";
    setup.confirm = "POPUP_BTN_OK";
    // Serves confirm and cancel alike, so either answer leads to the main screen.
    auto leave = [] {
        if (MenuLogic* menu = MenuLogic::Instance()) {
            menu->GoTo("MainScreen");
            menu->ClosePopup();
        }
    };
    OpenGeneric(setup, leave, leave);
}

// Also the way back after the tutorial is refused, so Init can run more than once on the same page
// and has to allow for that.
void OnlineLobby::ShowLobbyOrLogin() {
    if (OnlineManager::HasAuthenticatedPlayer()) {
        GoLobby();
    } else {
        GoSignupLogin();
        GoLogin();
    }
    Init();
}

void OnlineLobby::OnEnable() {
    Activate();
}

void OnlineLobby::OnDisable() {
    Deactivate();
}

// Activate must have created friendLogic by now; without it or the avatar widget, only the avatar
// is set and no friend requests are fetched.
void OnlineLobby::Start() {
    if (!OnlineManager::HasAuthenticatedPlayer()) return;
    ChangeAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline());
    if (!avatars || !friendLogic) return;
    platform::Ref<OnlineLobby> self(this);
    StartCoroutine(friendLogic->FetchData(
        [self] {
            // The widget and the service are tested again, since either may have gone while the
            // fetch was under way.
            if (!self || !self->avatars || !self->friendLogic) return;
            if (self->avatars->notificationsGo)
                self->avatars->notificationsGo->SetActive(
                    self->friendLogic->PendingFriendshipRequestsCount() > 0);
        },
        nullptr));
}

// The services and their error listeners are set up once and outlast Deactivate, while the poll,
// the tab handlers and the refresh listener are set up anew each time. With no player logged in,
// the services exist but nothing is polled.
void OnlineLobby::Activate() {
    platform::Ref<OnlineLobby> self(this);
    if (!lobbyLogic) {
        lobbyLogic = std::make_unique<GenericLobbyLogic>();
        lobbyLogic->FetchErrorOccurred.AddListener(*this, [](PelkorErrorOccurence error) {
            // A throttled fetch is dropped: the next cycle fetches again.
            if (error.type == PelkorError::GS_THROTTLE) return;
            if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error.type);
        });
    }
    if (!friendLogic) {
        friendLogic = std::make_unique<GenericFriendsServices>(false);
        friendLogic->FetchErrorOccurred.AddListener(*this, [self](PelkorErrorOccurence error) {
            MenuLogic* menu = MenuLogic::Instance();
            if (error.type != PelkorError::GS_THROTTLE) {
                if (menu) menu->OpenNetworkingErrorPopup(error.type);
                return;
            }
            if (!self || !Object::FindObjectOfType<FriendList>()) return;
            // The mode is decided when the error arrives and carried through the wait. The friend
            // list itself is looked up again afterwards, since it may have closed or been
            // replaced.
            const bool inviting =
                menu && std::ranges::find(menu->activePages, "#NewGameOnline") != menu->activePages.end();
            self->StartCoroutine(OnlineManager::WaitForResend([inviting] {
                if (auto* friends = Object::FindObjectOfType<FriendList>())
                    friends->StartCoroutine(friends->FetchFriend(inviting ? FriendListMode::InviteMode
                                                                          : FriendListMode::ProfileMode));
            }));
        });
    }
    if (!lobbyLogic->Active() && OnlineManager::HasAuthenticatedPlayer()) lobbyLogic->Active(true);
    ShowRowsLoading();
    if (OnlineManager::HasAuthenticatedPlayer()) {
        // A poll still held here is stopped first, or two loops would fetch side by side.
        if (FetchCo) StopCoroutine(FetchCo);
        FetchCo = StartCoroutine(FetchGames());
    }
    // Bound once per activation: the page's own handlers go first, so a tap never runs twice.
    if (privateTab) {
        privateTab->onClick.RemoveListeners(*this);
        privateTab->onClick.AddListener(*this, [this] { SwitchTabOrRefresh(false); });
    }
    if (openTab) {
        openTab->onClick.RemoveListeners(*this);
        openTab->onClick.AddListener(*this, [this] { SwitchTabOrRefresh(true); });
    }
    // Deactivate is what removes this listener, so each further activation has to follow a
    // deactivation; otherwise one refresh would be handled twice.
    lobbyLogic->RefreshAvailable.AddListener(*this, [this](AsynchGameState state) { AvailableGames(state); });
}

void OnlineLobby::Deactivate() {
    if (lobbyLogic) lobbyLogic->RefreshAvailable.RemoveAllListeners();
    if (FetchCo) StopCoroutine(FetchCo);
    // Emptied so that the next Activate finds no old poll to stop.
    FetchCo = {};
    DestroyRows();
    if (lobbyLogic) lobbyLogic->Active(false);
}

// Restarts the poll, so a new fetch begins at once instead of after the rest of the current wait.
void OnlineLobby::Refresh() {
    Deactivate();
    Activate();
}

// --- the lobby panel ----------------------------------------------------------------------------------

void OnlineLobby::GoLobby() {
    if (loggedAvatar)
        loggedAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(
            DataManager::GamePlayerPrefs::LastAvatarOnline(), OnlineManager::AuthenticatedAsGuest());
    if (loggedName) {
        // A guest of the older backend has no live session; his name is that session's.
        std::string name = OnlineManager::AuthenticatedDisplayedName().value_or("");
        // A missing name was turned into an empty one above, so both cases fall back to the
        // session's name, if there is a session.
        if (name.empty())
            if (OnlineManager* facade = OnlineManager::Instance(); facade && facade->ses)
                name = facade->ses->displayName;
        loggedName->SetText(name);
    }
    SetActive(loginSignupParent, false);
    SetActive(lobbyParent, true);
    // The flag is cleared before the offer opens, because refusing the offer leads through
    // ShowLobbyOrLogin back here: the first pass reads 1 and stores 0, the second reads 0 and
    // offers nothing.
    if (AppSettings::Store().GetInt(kFirstTime, 1) == 1) {
        AppSettings::Store().SetInt(kFirstTime, 0);
        OfferTutorial();
    }
}

void OnlineLobby::OfferTutorial() {
    PopupSetup offer;
    offer.title = "POPUP_TUTORIAL_TITLE";
    offer.description = "POPUP_TUTORIAL_CONTENT";
    offer.confirm = "POPUP_BTN_CONFIRM";
    offer.cancel = "POPUP_BTN_CANCEL";
    platform::Ref<OnlineLobby> self(this);
    OpenGeneric(
        offer,
        [] {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->StartTutorial();
        },
        [self] {
            // The offer is closed before the notice opens, so this call cannot close the notice
            // instead.
            if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
            PopupSetup notice;
            notice.title = "POPUP_TUTORIAL_TITLE";
            notice.description = "POPUP_TUTORIAL_REJECTED_CONTENT";
            notice.confirm = "POPUP_BTN_CONFIRM";
            auto back = [self] {
                if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
                if (self) self->ShowLobbyOrLogin();
            };
            OpenGeneric(notice, back, back);
        });
}

// The index is not stored here; Start and GoLobby read theirs from LastAvatarOnline.
void OnlineLobby::ChangeAvatar(int index) {
    const std::string sprite =
        ZEVGraphicHelper::GetPlayerAvatar(index, OnlineManager::AuthenticatedAsGuest());
    if (avatars && avatars->playerAvatar) avatars->playerAvatar->sprite = sprite;
    if (loggedAvatar) loggedAvatar->sprite = sprite;
}

// The game to play has to be DataManager's CurrentGame before this call; without one the loading
// screen gets Expansion::None.
void OnlineLobby::StartGame() {
    DataManager& data = DataManager::Instance();
    data.saveList.clear();
    AudioManager::BackgroundMusicPlay(false);
    const auto expansion =
        data.CurrentGame ? data.CurrentGame->config.availableExpansion : ZEV::Rules::Expansion::None;
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) loading->Show(expansion);
}

void OnlineLobby::DebugText(const std::string& text) {
    platform::Debug::Log(text);
    if (statusText) statusText->SetText(text);
}

// Also hides the four section headers; ListRows turns a header on when it places a row under it.
void OnlineLobby::ShowRowsLoading() {
    SetActive(lobbyLoading, true);
    SetActive(openLobbyLoading, true);
    SetActive(openNoGames, false);
    SetActive(privateNoGames, false);
    for (const auto* header : {&completedTransform, &runningTransform, &waitingTransform, &receivedTransform})
        SetActive(*header, false);
}

// Fetches nothing itself: the rows are gone and the loading marks stay on until the next completed
// fetch fills the list. Tapping the tab already shown does the same, and in landscape this
// emptying is the only visible effect.
void OnlineLobby::SwitchTabOrRefresh(bool openGames) {
    if (auto looks = OlderLobbyPlan::TabLooksFor(openGames, Landscape())) {
        SetActive(privateTabSelected, looks->privateSelected);
        SetActive(openTabNotSelected, looks->openNotSelected);
        SetActive(privateTabNotSelected, looks->privateNotSelected);
        SetActive(openTabSelected, looks->openSelected);
        // Portrait shows one list at a time.
        SetActive(privateList, !openGames);
        SetActive(openList, openGames);
    }
    ShowRowsLoading();
    // ListRows reads this only when it rebuilds, so a fetch already under way is listed for the
    // new tab.
    showingOpen = openGames;
    DestroyRows();
}

void OnlineLobby::ClearGraphic() {
    DestroyRows();
}

void OnlineLobby::DestroyRows() {
    // A row may have gone already, for instance with its parent, so each Ref is tested; clearing
    // the list afterwards keeps a later call from destroying a row twice.
    for (auto& row : gameobjectList)
        if (row) Object::Destroy(row.Get());
    gameobjectList.clear();
}

// Loops until the player is logged out, or until Deactivate stops it from outside. The wait begins
// when a fetch has ended, so with a fetch of 2 seconds the starts lie 7 seconds apart.
platform::Routine OnlineLobby::FetchGames() {
    platform::Ref<OnlineLobby> self(this);
    std::function<void()> completed = [self] {
        if (self) self->StartCoroutine(self->UpdateGameListGraphic());
    };
    // Left empty: the page does nothing of its own when a fetch is aborted.
    std::function<void()> aborted;
    for (;;) {
        // Tested on every round, since a logout can happen during the wait.
        if (!OnlineManager::HasAuthenticatedPlayer() || !lobbyLogic) co_return;
        platform::Routine fetch = lobbyLogic->FetchData(completed, aborted);
        co_await std::move(fetch);
        co_await platform::WaitForSeconds{kPollSeconds};
    }
}

// Never suspends, so the old rows are replaced by the new ones in a single run and no other
// coroutine sees the page half built.
platform::Routine OnlineLobby::UpdateGameListGraphic() {
    SetActive(lobbyLoading, false);
    SetActive(openLobbyLoading, false);
    DestroyRows();
    ListRows();
    co_return;
}

void OnlineLobby::ListRows() {
    if (!lobbyLogic) return;
    const bool landscape = Landscape();
    size_t privateRows = 0;
    if (!showingOpen || landscape) {
        using S = AsynchGameState;
        // The first list wins for a game on several, so invitations come before the rest. A game
        // on the completed list is shown as COMPLETE even if its record still says RUNNING, while
        // the running and waiting lists keep each game's own state.
        const auto rows = OlderLobbyPlan::PrivateRows({{&lobbyLogic->invitesChallengesList, S::INVITE_IN},
                                                       {&lobbyLogic->completedChallengesList, S::COMPLETE},
                                                       {&lobbyLogic->runningChallengesList, std::nullopt},
                                                       {&lobbyLogic->myInvitesOutList, S::INVITE_OUT},
                                                       {&lobbyLogic->myWaitingChallengesList, std::nullopt}});
        // Counted before the template is checked, so the notice follows the lists and not the
        // nodes. When the private list is not drawn this stays 0, and AfterFetch then leaves the
        // private notice alone.
        privateRows = rows.size();
        const GameObject* rowTemplate = platform::Resources::Load<GameObject>(kMyRowTemplate);
        const auto header = [this](OlderLobbyPlan::Section s) -> GameObject* {
            switch (s) {
                case OlderLobbyPlan::Section::ToPlay:
                    return runningTransform.Get();
                case OlderLobbyPlan::Section::Completed:
                    return completedTransform.Get();
                case OlderLobbyPlan::Section::Received:
                    return receivedTransform.Get();
                case OlderLobbyPlan::Section::Waiting:
                    return waitingTransform.Get();
            }
            return nullptr;
        };
        if (rowTemplate && privateContent) {
            std::map<OlderLobbyPlan::Section, int> counters;
            for (const auto& row : rows) {
                GameObject* node = Object::Instantiate(*rowTemplate, privateContent.Get());
                gameobjectList.emplace_back(node);
                // The game may be the copy that PrivateRows made, so the slot does not necessarily
                // hold the lobby logic's own object.
                if (auto* slot = node->GetComponent<OnlineGameSlot>())
                    slot->Init(OnlineGameRecord(*row.game), nullptr, row.game);
                // A section's rows follow its header in list order.
                if (GameObject* h = header(row.section)) {
                    h->SetActive(true);
                    // The header's index is read afresh for each row, because rows placed earlier
                    // push the later headers down. With headers at 0 to 3 and two games to play,
                    // those rows go to 1 and 2, the completed header moves to 3 and its first row
                    // goes to 4.
                    node->SetSiblingIndex(h->GetSiblingIndex() + ++counters[row.section]);
                }
            }
        }
    }
    if (showingOpen || landscape) {
        const GameObject* openTemplate = platform::Resources::Load<GameObject>(kOpenRowTemplate);
        if (openTemplate && openContent) {
            for (const auto& game : lobbyLogic->availableChallengesList) {
                if (!game) continue;
                GameObject* node = Object::Instantiate(*openTemplate, openContent.Get());
                gameobjectList.emplace_back(node);
                if (auto* slot = node->GetComponent<OnlineGameSlot>())
                    slot->Init(OnlineGameRecord(*game), nullptr, game);
            }
        }
    }
    const auto notices = OlderLobbyPlan::AfterFetch(showingOpen, landscape,
                                                    lobbyLogic->availableChallengesList.size(), privateRows);
    Apply(openNoGames, notices.openNoGames);
    Apply(openNoGamesPortrait, notices.openNoGamesPortrait);
    Apply(privateNoGames, notices.privateNoGames);
    SetActive(openCounterParent, notices.openCounter);
}

void OnlineLobby::AvailableGames(AsynchGameState state) {
    if (state != AsynchGameState::RUNNING && state != AsynchGameState::WAITING) {
        DebugText(std::string(ZEV::Rules::EnumName(state)));
        return;
    }
    DataManager& data = DataManager::Instance();
    if (!data.CurrentGame || !lobbyLogic) return;
    const std::string& id = data.CurrentGame->savePath;
    std::shared_ptr<AsynchGame> found;
    // For an online game the record's savePath is compared with the game's Id. The running list is
    // searched first, and the first match ends the search.
    for (const auto* list : {&lobbyLogic->runningChallengesList, &lobbyLogic->myWaitingChallengesList}) {
        auto it = std::ranges::find_if(*list, [&](const auto& g) { return g && g->Id == id; });
        if (it != list->end()) {
            found = *it;
            break;
        }
    }
    if (!found) return;
    if (auto* details = Object::FindObjectOfType<GameDetailsOnline>()) {
        // Set before Refresh, so that the popup redraws from the newly fetched object.
        details->onlineGame = found;
        details->Refresh(false);
    }
}

void OnlineLobby::OpenInvitationGame(std::shared_ptr<AsynchGame> game) {
    // The details are a popup of the menus, not a page: opened as a row opens them.
    MenuLogic* menu = MenuLogic::Instance();
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(OnlineGameSlot::kDetailsPopup);
    // Tested before the popup opens, so a missing game does not leave empty details on the screen.
    if (!menu || !popupTemplate || !game) return;
    if (auto* details = menu->OpenTypedPopup<GameDetailsOnline>(*popupTemplate, true)) {
        details->Init();
        details->onlineGame = std::move(game);
        details->Refresh(false);
    }
}
