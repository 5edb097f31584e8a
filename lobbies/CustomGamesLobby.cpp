/*
 * Runs the custom-games page: it chooses the offline or online look, shows a resume row for a
 * local game and keeps the online list up to date. While the page is shown, one coroutine held in
 * FetchCo fetches through the lobby logic, and the answers rebuild the rows from a plan. OnShown
 * starts that poll and OnHidden stops it, so what one adds the other has to take away. The scroll
 * position is saved before a fetch and put back after the rebuild. Callbacks that may answer late
 * hold a Ref to the page and test it first.
 */
#include "lobbies/CustomGamesLobby.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/RememberedLogin.h"
#include "app/StoredKeys.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/PopupSetup.h"
#include "app/startup/InitHelper.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesPlan.h"
#include "lobbies/LobbyComparers.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "rules/EnumNames.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using platform::Object;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Switches the object above the part, so whatever else sits under that parent appears and
// disappears with it.
template <class T>
void ShowParent(const platform::Ref<T>& part, bool shown) {
    if (!part) return;
    if (GameObject* parent = part->gameObject().parent()) parent->SetActive(shown);
}

// Old handlers go first, so a button set up twice still acts once per tap. This matters for the
// profile button, which Start sets up through GoOnlineLobby and again through Init.
void Rebind(const platform::Ref<platform::Button>& button, const platform::Object& owner,
            std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

void DestroyAll(std::vector<platform::Ref<GameObject>>& nodes) {
    for (const auto& node : nodes) {
        if (!node) continue;
        // Hidden at once, so neither the layout nor a tap meets a row waiting for its end of frame.
        node->SetActive(false);
        Object::Destroy(node.Get());
    }
    nodes.clear();
}

}  // namespace

CustomGamesLobby* CustomGamesLobby::Find() {
    return Object::FindObjectOfType<CustomGamesLobby>();
}

// A remote version above the built one stops the page at a popup: neither Init nor PostInit runs,
// so no resume row is made. If the remote value is absent, 0 is compared.
void CustomGamesLobby::Start() {
    if (platform::RemoteConfig::GetInt(kLatestVersion, 0) > InitHelper::builtVersion) {
        OpenOldVersionPopup();
    } else {
        const bool online = OnlineManager::HasAuthenticatedPlayer();
        if (online)
            GoOnlineLobby();
        else
            Show(playerParent, false);
        Init(online);
        StartCoroutine(PostInit());
    }
    Rebind(infoButton, *this, [this] { ShowInfoPopup(); });
    OnlineManager::StartCheckingRequests();
}

// The logic is made on first use, so a page that never needed it has nothing to switch off.
void CustomGamesLobby::OnDestroy() {
    if (lobbyLogic) lobbyLogic->Active(false);
}

void CustomGamesLobby::OpenOldVersionPopup() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_OLD_VERSION_TITLE";
    setup.description = "POPUP_OLD_VERSION_DESCR";
    setup.confirm = "POPUP_BTN_OK";
    // Serves as both the confirm and the cancel handler, so either answer leads back to the main
    // screen.
    auto leave = [menu] {
        menu->GoTo("MainScreen");
        menu->ClosePopup();
    };
    menu->OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, leave, leave, true);
}

void CustomGamesLobby::ShowInfoPopup() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_INFO_TITLE";
    setup.description = "POPUP_INFO_CUSTOMGAMES";
    setup.cancel = "POPUP_BTN_OK";
    auto close = [menu] { menu->ClosePopup(); };
    menu->OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, close, close, true, true);
}

platform::Routine CustomGamesLobby::PostInit() {
    DataManager& data = DataManager::Instance();
    // An absent key reads as 1, so the clean-up runs on the first visit only. It has to come
    // before GetGameList, or the old saves could still be offered for resuming.
    if (platform::PlayerPrefs::GetInt(kSoloGamesLegacy, 1) == 1) {
        platform::PlayerPrefs::SetInt(kSoloGamesLegacy, 0);
        data.DeleteOldGames();
    }
    std::vector<DataManager::GameInstance> games = data.GetGameList(MatchType::CustomGame);
    std::stable_sort(games.begin(), games.end(), LobbyOfflineGameInfoComparer{});

    DestroyAll(offlineGamesSlotList);
    // Only the first game after the sort gets a row, however many are saved. With none, the whole
    // solo block is hidden below.
    if (!games.empty() && soloParent) {
        if (const GameObject* row = platform::Resources::Load<GameObject>(kResumeTemplate)) {
            GameObject* node = Object::Instantiate(*row, soloParent.Get());
            offlineGamesSlotList.emplace_back(node);
            if (auto* slot = node->GetComponent<ScoreAttackResumeSlot>())
                slot->Init(games.front(), CustomGameSlot::SlotType::Lobby, nullptr, false);
        } else {
            AppLog::Error(std::string("CustomGamesLobby: no resume row template '") + kResumeTemplate + "'");
        }
    }
    Show(soloParent, !games.empty());

    // The first visit offers the tutorial and leaves the news out; cancelling that offer opens the
    // news for a logged-in player. Later visits go straight to the news.
    if (platform::PlayerPrefs::GetInt(kFirstTime, 1) == 1) {
        platform::PlayerPrefs::SetInt(kFirstTime, 0);
        ShowTutorialPopup();
    } else {
        OnlineManager::NewsPopup();
    }
    co_return;
}

void CustomGamesLobby::Init(bool online) {
    onlineGamesSlotList.clear();
    Rebind(newGameButton, *this, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kCreatePage);
    });
    Show(lobbyOffline, !online);
    if (online) {
        SetupOnlineButton();
    } else {
        // The login popup can answer after the page is gone, so its handlers go through this
        // reference and not through a bare pointer.
        platform::Ref<CustomGamesLobby> self(this);
        Rebind(onlineButton, *this, [self] {
            const GameObject* popup = platform::Resources::Load<GameObject>(kLoginPopup);
            if (!self || !popup || !self->loginPopupSlot) return;
            GameObject* node = Object::Instantiate(*popup, self->loginPopupSlot.Get());
            self->loginPopup = node->GetComponent<LoginPopup>();
            if (!self->loginPopup) return;
            self->loginPopup->Init(false);
            // Through the virtual slot, so a subclass page runs its own.
            self->loginPopup->Show([self] {
                if (self) self->LoginCallback();
            });
        });
    }
    Rebind(tutorialButton, *this, [this] { ShowTutorialPopup(); });
}

// Can run more than once, from Start and again after a login: it only sets states and rebinds, and
// adds nothing that would pile up.
void CustomGamesLobby::GoOnlineLobby() {
    Show(lobbyOffline, false);
    const std::string sprite =
        ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    if (lobbyAvatar) lobbyAvatar->sprite = sprite;
    if (avatar && avatar->playerAvatar) avatar->playerAvatar->sprite = sprite;
    if (loggedName) loggedName->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
    Show(playerParent, true);
    SetupOnlineButton();
}

// The running poll is stopped before the new one starts, so there is one loop and the first fetch
// after a login does not wait for the old pause to end.
void CustomGamesLobby::LoginCallback() {
    GoOnlineLobby();
    if (FetchCo) StopCoroutine(FetchCo);
    FetchCo = StartCoroutine(FetchGames());
}

void CustomGamesLobby::SetupOnlineButton() {
    if (onlineButton) ShowParent(onlineButton, false);
    ShowParent(profileButton, true);
    platform::Ref<CustomGamesLobby> self(this);
    Rebind(profileButton, *this, [self] {
        const GameObject* page = platform::Resources::Load<GameObject>(kProfilePage);
        if (self && page && self->friendListSlot) Object::Instantiate(*page, self->friendListSlot.Get());
    });
}

// The error listener is added in the same branch that makes the logic, so it is there once for the
// logic's lifetime. Throttling opens no popup, as the poll simply asks again after its pause.
GenericLobbyLogic& CustomGamesLobby::Logic() {
    if (!lobbyLogic) {
        lobbyLogic = std::make_unique<GenericLobbyLogic>();
        lobbyLogic->FetchErrorOccurred.AddListener(*this, [](const PelkorErrorOccurence& error) {
            if (error.type == PelkorError::GS_THROTTLE) return;
            if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error.type);
        });
    }
    return *lobbyLogic;
}

// Begins with the four section headers and the empty notice hidden, since only a finished fetch
// can tell which belong on screen. UpdateGameListGraphic then takes the loading sign away; without
// a login there is no fetch, so it goes at once.
void CustomGamesLobby::OnShown() {
    GenericLobbyLogic& logic = Logic();
    const bool loggedIn = OnlineManager::HasAuthenticatedPlayer();
    if (!logic.Active() && loggedIn) logic.Active(true);
    Show(lobbyLoading, true);
    Show(lobbyNoGames, false);
    Show(completedTransform, false);
    Show(runningTransform, false);
    Show(receivedTransform, false);
    Show(awaitingTransform, false);
    if (loggedIn) {
        GetPlayerInfo();
        if (FetchCo) StopCoroutine(FetchCo);
        FetchCo = StartCoroutine(FetchGames());
    } else {
        Show(lobbyLoading, false);
    }
    // Added at each showing and removed in OnHidden. Without that pairing, a page shown three
    // times would handle each refresh three times.
    logic.RefreshAvailable.AddListener(*this, [this](AsynchGameState state) { OnRefreshAvailable(state); });
}

void CustomGamesLobby::OnHidden() {
    if (lobbyLogic) lobbyLogic->RefreshAvailable.RemoveAllListeners();
    if (FetchCo) StopCoroutine(FetchCo);
    // An empty handle is what OnlineReturn tests before it starts a poll, so a stopped one must
    // not stay here.
    FetchCo = {};
    DestroyOnlineRows();
    if (lobbyLogic) lobbyLogic->Active(false);
}

// PostInit builds the resume row anew; the old one is removed here already, so it cannot be tapped
// in the meantime.
void CustomGamesLobby::Refresh() {
    DestroyAll(offlineGamesSlotList);
    StartCoroutine(PostInit());
}

// Loops until the login is gone or the coroutine is stopped from outside. The login is tested at
// the top of each pass, so a logout during the pause ends the loop before another fetch.
platform::Routine CustomGamesLobby::FetchGames() {
    GenericLobbyLogic& logic = Logic();
    while (true) {
        if (!OnlineManager::HasAuthenticatedPlayer()) co_return;
        // A pass left behind by a stopped poll is still running its queries; two passes on one logic would
        // step each other's rounds.
        while (!logic.fetchRound.empty() && !logic.abortRequest) co_await platform::NextFrame{};
        // Read before the fetch because both callbacks below rebuild the list, and the rebuild
        // puts this value back.
        previousScrollPosition = ScrollPosition();
        co_await logic.FetchData([this] { UpdateGameListGraphic(); }, [this] { UpdateGameListGraphic(); });
        co_await platform::WaitForSecondsRealtime(kPollPauseSeconds);
    }
}

// Without a scroll view the last kept value is given back, which is 1 at the start. A content
// height of 300 in a view of 500 also gives 1, whatever the scroll view itself reports.
float CustomGamesLobby::ScrollPosition() const {
    if (!gamesScroll) return previousScrollPosition;
    const GameObject* content = gamesScroll->content.Get();
    const GameObject* view = gamesScroll->viewport ? gamesScroll->viewport.Get() : &gamesScroll->gameObject();
    // A list that does not fill its view reads as scrolled to the bottom; the rows that come must start at
    // the top.
    if (content && platform::rect::LocalRect(*content).height <= platform::rect::LocalRect(*view).height)
        return 1;
    return gamesScroll->verticalNormalizedPosition();
}

void CustomGamesLobby::OnlineReturn() {
    if (!FetchCo) FetchCo = StartCoroutine(FetchGames());
}

// Leads on to the friend list once the player's info has arrived. A throttled request waits and
// then asks again, while other errors end the attempt and leave the friend ids as they were.
void CustomGamesLobby::GetPlayerInfo() {
    const auto id = OnlineManager::AuthenticatedPlayerId();
    if (!id) return;
    platform::Ref<CustomGamesLobby> self(this);
    OnlineManager::GetPlayerInfo(*id, [self](PelkorResult error, const PlayerInfo&) {
        if (!self) return;
        if (!error) {
            self->StartCoroutine(self->FetchData());
        } else if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self] {
                if (self) self->GetPlayerInfo();
            }));
        }
    });
}

// The ids are emptied before the request, so readers see an empty list until the answer fills it.
platform::Routine CustomGamesLobby::FetchData() {
    friendListIds_.clear();
    platform::Ref<CustomGamesLobby> self(this);
    auto answer = [self](const std::vector<GenericFriendsServices::Friend>& friends) {
        if (!self) return;
        for (const auto& f : friends) self->friendListIds_.push_back(f.id);
    };
    if (Verdax::PlayFabManager* store = Verdax::PlayFabManager::Current())
        store->FetchFriends(answer);
    else
        Verdax::PlayFabManager{}.FetchFriends(answer);
    co_await platform::NextFrame{};
}

// Gives null for None and for a header the template does not set, so callers have to test the
// result.
GameObject* CustomGamesLobby::Header(int section) const {
    switch (static_cast<CustomGamesPlan::Section>(section)) {
        case CustomGamesPlan::Section::ToPlay:
            return runningTransform.Get();
        case CustomGamesPlan::Section::Completed:
            return completedTransform.Get();
        case CustomGamesPlan::Section::Received:
            return receivedTransform.Get();
        case CustomGamesPlan::Section::Waiting:
            return awaitingTransform.Get();
        case CustomGamesPlan::Section::None:
            break;
    }
    return nullptr;
}

// Rebuilds the whole online list from the logic's current lists, with no comparison against the
// rows on screen. CustomGamesPlan decides the rows, their order and the visible headers; this
// method only turns that plan into objects.
void CustomGamesLobby::UpdateGameListGraphic() {
    GenericLobbyLogic& logic = Logic();
    CustomGamesPlan::Input input;
    input.completed = logic.completedChallengesList;
    input.running = logic.runningChallengesList;
    input.invites = logic.invitesChallengesList;
    input.ended = platform::PlayerPrefs::GetString(StoredKeys::Ended, StoredKeys::EndedDefault);
    input.seen = Verdax::PlayFabManager::seenScoresThisRound;
    input.localId = OnlineManager::AuthenticatedPlayerId();
    input.started = [](const AsynchGame& game) { return DataManager::Instance().ChallengeStarted(game); };
    CustomGamesPlan::Plan plan = CustomGamesPlan::Build(input);
    for (const std::string& why : plan.skipped) AppLog::Warning("CustomGamesLobby: no row for " + why);

    DestroyOnlineRows();
    onlineGamesList.clear();
    const GameObject* row = platform::Resources::Load<GameObject>(kRowTemplate);
    if (!row && !plan.rows.empty())
        AppLog::Error(std::string("CustomGamesLobby: no row template '") + kRowTemplate + "'");
    std::array<int, CustomGamesPlan::kSections> placed{};
    for (CustomGamesPlan::Row& planned : plan.rows) {
        // Recorded before the template test, so onlineGamesList holds each planned game even when
        // no row can be made for it.
        onlineGamesList.push_back(planned.info);
        if (!row || !scrollTransform) continue;
        GameObject* node = Object::Instantiate(*row, scrollTransform.Get());
        onlineGamesSlotList.emplace_back(node);
        if (auto* slot = node->GetComponent<CustomGameSlot>())
            slot->Init(planned.info.instance, CustomGameSlot::SlotType::Lobby, planned.info.game, false);
        const int section = static_cast<int>(planned.section);
        if (GameObject* header = Header(section)) {
            // Counts the rows placed so far in this section. With the header at index 3, its first
            // row goes to 4 and its second to 5, which keeps the plan's order. The header's index
            // is read again for each row, since rows placed under earlier headers push it down.
            const int n = ++placed[static_cast<size_t>(section)];
            node->SetSiblingIndex(header->GetSiblingIndex() + n);
        }
    }
    for (size_t s = 0; s < CustomGamesPlan::kSections; ++s) {
        GameObject* header = Header(static_cast<int>(s));
        if (!header) continue;
        header->SetActive(plan.headerShown[s]);
        // The separator is taken to be the header's second child, hence the count test before
        // GetChild(1). The to-play section is left out and its children stay untouched.
        if (s != static_cast<size_t>(CustomGamesPlan::Section::ToPlay) && header->childCount() > 1)
            header->GetChild(1)->SetActive(plan.separatorShown[s]);
    }
    // Counts the rows made and not those planned, so the empty notice also shows when the row
    // template did not load.
    Show(lobbyNoGames, onlineGamesSlotList.empty());
    Show(lobbyLoading, false);
    // Laid out first, so the kept position is read against the new content.
    if (gamesScroll) {
        if (GameObject* content = gamesScroll->content.Get())
            platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        gamesScroll->SetVerticalNormalizedPosition(previousScrollPosition);
    }
}

void CustomGamesLobby::DestroyOnlineRows() {
    DestroyAll(onlineGamesSlotList);
}

// Leaves the page in its loading state; the next UpdateGameListGraphic brings the headers back and
// hides the loading sign.
void CustomGamesLobby::ClearGraphic() {
    DestroyOnlineRows();
    Show(completedTransform, false);
    Show(runningTransform, false);
    Show(receivedTransform, false);
    Show(awaitingTransform, false);
    Show(lobbyLoading, true);
}

void CustomGamesLobby::ShowTutorialPopup() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_TUTORIAL_TITLE";
    setup.description = "POPUP_TUTORIAL_CONTENT";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(kGenericPopup), setup,
        [menu] {
            menu->ClosePopup();
            menu->StartTutorial();
        },
        [menu] {
            menu->ClosePopup();
            if (OnlineManager::HasAuthenticatedPlayer()) OnlineManager::NewsPopup();
        },
        true);
}

// The clean-up waits for the logout's answer and runs with or without an error. When there is no
// menu, the account data is still dropped and only the navigation is left out.
void CustomGamesLobby::Logout() {
    StartCoroutine(OnlineManager::Authentication::Logout([](PelkorResult error) {
        MenuLogic* menu = MenuLogic::Instance();
        // As the profile's logout: the account and its remembered login are gone, not only the credentials.
        RememberedLogin::Clear();
        OnlineManager::LogoutPlayFabSes();
        if (!menu) return;
        menu->ClosePopup();
        menu->GoTo("MainScreen");
        // After the page is left, so closing the current popup cannot take the error with it.
        if (error) menu->OpenNetworkingErrorPopup(error->type, [menu] { menu->ClosePopup(); });
    }));
}

void CustomGamesLobby::DebugText(const std::string& value) {
    platform::Debug::Log(value);
    if (statusText) statusText->SetText(value);
}

// Only running and waiting games can change an open details popup; other states are just written
// to the status text.
void CustomGamesLobby::OnRefreshAvailable(AsynchGameState state) {
    if (state != AsynchGameState::RUNNING && state != AsynchGameState::WAITING) {
        DebugText(ZEV::Rules::EnumName(state));
        return;
    }
    const auto& current = DataManager::Instance().CurrentGame;
    if (!current || !lobbyLogic) return;
    // For an online game the current game's savePath is compared with the game's Id, so a local
    // game, whose savePath is a file path, should find no match. Null entries in the lists are
    // passed over.
    auto byId = [&](const GenericLobbyLogic::GameList& list) -> std::shared_ptr<AsynchGame> {
        for (const auto& game : list)
            if (game && game->Id == current->savePath) return game;
        return nullptr;
    };
    std::shared_ptr<AsynchGame> found = byId(lobbyLogic->runningChallengesList);
    if (!found) found = byId(lobbyLogic->myWaitingChallengesList);
    if (found) RefreshOpenDetails(found);
}
