/*
 * Runs the score attack creation page: each time it is enabled it rebinds its buttons, builds a
 * new game record and loads the leaderboard scores of the chosen expansion. Loading goes from
 * LoadScores through a new leaderboard manager and the player info request to the FetchScores
 * coroutine, which hands RefreshGraphic to the manager as its callback. The manager and the record
 * are shared by these steps, so the manager must be set before the player info is requested.
 * Asynchronous callbacks hold a Ref to the page and check it first, since the page may be gone
 * when they run.
 */
#include "lobbies/CreateScoreAttack.h"

#include "app/AppLog.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "lobbies/ScoreAttackLobby.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (GameObject* g = node.Get()) g->SetActive(shown);
}

// Init runs on every enable and again after a login, so the old listeners are removed first.
// Otherwise one tap would run the action once for each earlier Init.
void Rebind(const platform::Ref<platform::Button>& button, const platform::Object& owner,
            std::function<void()> action) {
    if (platform::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(action));
    }
}

}  // namespace

namespace ScoreAttackSetup {

// Starts from the custom game record, so dice, board and the seed rule are the same there, and
// changes only what marks the game as a local, unranked score attack.
DataManager::GameInstance NewRecord(int32_t seed, std::string playerName, int32_t avatar) {
    DataManager::GameInstance game = CreateGameCore::DefaultRecord(seed, std::move(playerName), avatar);
    game.type = MatchType::ScoreAttack;
    game.config.gameType = ZEV::Rules::GameType::ScoreAttack;
    game.isOnline = false;
    game.isRanked = false;
    return game;
}

}  // namespace ScoreAttackSetup

// Init comes first because LoadScores reads the expansion from the carousel, or from the record
// when there is no carousel, and Init sets up both.
void CreateScoreAttack::OnEnable() {
    Init(OnlineManager::HasAuthenticatedPlayer());
    LoadScores();
}

void CreateScoreAttack::Init(bool online) {
    // The lobby has to be looked up before CreateGameInstance at the end, which takes the starting
    // expansion from it.
    lobby = platform::Object::FindObjectOfType<ScoreAttackLobby>(true);
    platform::Ref<CreateScoreAttack> self(this);
    Rebind(playButton, *this, [self] {
        if (self) self->ShowPopupIfUnfinishedGame();
    });
    Rebind(tutorialButton, *this, [self] {
        if (self) self->ShowTutorialPopup();
    });
    Rebind(backButton, *this, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kBackPage);
    });
    BindLeaderboardButton();
    if (online) {
        const std::string sprite =
            ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
        if (lobbyAvatar) lobbyAvatar->sprite = sprite;
        if (avatar && avatar->playerAvatar) avatar->playerAvatar->sprite = sprite;
        if (usernameText) usernameText->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
    }
    if (username) username->SetActive(online);
    Show(offlineWarning, !online);
    Show(playerParent, !online);
    for (const auto& row : scores)
        if (ScoreUserSlot* slot = row.Get()) slot->Init(online);
    // This replaces the record, so running Init again, as a login does, discards the goals and
    // other choices made so far.
    CreateGameInstance();
}

void CreateScoreAttack::BindLeaderboardButton() {
    platform::Ref<CreateScoreAttack> self(this);
    Rebind(leaderboardButton, *this, [self] {
        if (!self) return;
        // The player is checked at the tap and not when the button is bound, so a login or logout
        // in between is respected.
        if (OnlineManager::HasAuthenticatedPlayer()) {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kLeaderboardPage);
            return;
        }
        // The leaderboards need a player: the login first, the leaderboards after it.
        MenuLogic* menu = MenuLogic::Instance();
        const GameObject* loginTemplate = platform::Resources::Load<GameObject>(LoginPopup::kTemplate);
        // A missing menu, a missing template and a popup that fails to open all end in the same
        // null, which is logged below.
        LoginPopup* login =
            menu && loginTemplate ? menu->OpenTypedPopup<LoginPopup>(*loginTemplate, true) : nullptr;
        if (!login) {
            AppLog::Error("CreateScoreAttack: the login popup cannot be opened");
            return;
        }
        login->Init(false);
        login->Show([self] {
            if (self) self->LeaderboardLoginCallback();
        });
    });
}

void CreateScoreAttack::CreateGameInstance() {
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    data.saveList.clear();
    newGameInstance =
        ScoreAttackSetup::NewRecord(CreateGameCore::SeedNow(), DataManager::GamePlayerPrefs::GetPlayerName(0),
                                    DataManager::GamePlayerPrefs::LastAvatarP0());
    invitesIds.clear();
    AddGoalsToGame(GetRandomGoals());
    data.CurrentGame = newGameInstance;
    // Counter nodes beyond the four entries have their parents hidden: with six nodes, those at
    // index 4 and 5 go. Empty references and nodes without a parent are skipped.
    for (size_t i = 0; i < expansionCounter.size(); ++i) {
        if (!expansionCounter[i]) continue;
        if (GameObject* parent = expansionCounter[i]->parent())
            parent->SetActive(i < static_cast<size_t>(CreateGameCore::kExpansionEntries));
    }
    InstantiateExpansionsButtons();
    // The rows follow the expansion in the record, which the carousel step above may have moved
    // away from the default, so this call has to come after it.
    ApplyButtonRows(static_cast<int>(newGameInstance.config.availableExpansion));
    data.CurrentGame = newGameInstance;
}

void CreateScoreAttack::InstantiateExpansionsButtons() {
    // The page is shown again without being made again: its carousel stays, only the choice is redone.
    if (expansionsButtons.empty()) {
        CreateGame::InstantiateExpansionsButtons();
        if (expansionScrollSnap) {
            platform::Ref<CreateScoreAttack> self(this);
            // The listener is added only when the carousel is first built. Adding it on each
            // enable would load the scores several times after one swipe.
            expansionScrollSnap->onSnapFinished.AddListener(*this, [self] {
                if (self) self->LoadScores();
            });
        }
    } else {
        UpdateExpansionInfo(0);
    }
    ScoreAttackLobby* owner = lobby.Get();
    // Without a lobby the page opens on entry 0, the base game.
    cachedExpansionIndex = owner ? static_cast<int>(owner->currentExpansion) : 0;
    if (expansionScrollSnap) expansionScrollSnap->SnapToIndex(cachedExpansionIndex);
    // The record gets its expansion before the goals are drawn, replacing the goals
    // CreateGameInstance drew for the default record. CurrentGame is assigned last so that it
    // receives both changes.
    CreateGameCore::ApplyExpansion(newGameInstance, cachedExpansionIndex);
    AddGoalsToGame(GetRandomGoals());
    DataManager::Instance().CurrentGame = newGameInstance;
}

void CreateScoreAttack::ShowPopupIfUnfinishedGame() {
    // Score attack keeps a single save: the question is about that one.
    const std::vector<DataManager::GameInstance> games =
        DataManager::Instance().GetGameList(MatchType::ScoreAttack);
    // The pointer leads into a local list, so it is valid only until this method returns.
    ReplaceOrStart(games.empty() ? nullptr : &games.front());
}

void CreateScoreAttack::LoginCallback() {
    Init(true);
    LoadScores();
}

void CreateScoreAttack::LeaderboardLoginCallback() {
    // The page is rebuilt for the logged-in player before leaving it, so it already shows that
    // player when the menu comes back.
    LoginCallback();
    if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kLeaderboardPage);
}

void CreateScoreAttack::LoadScores() {
    if (!OnlineManager::HasAuthenticatedPlayer()) return;
    // A negative carousel index is taken as entry 0.
    const int entry = expansionScrollSnap ? std::max(expansionScrollSnap->CurrentIndex(), 0)
                                          : static_cast<int>(newGameInstance.config.availableExpansion);
    FetchUserScores(entry);
    GetPlayerInfo();
}

// Downloads nothing yet; it only puts a newly set up manager in place of the old one. A coroutine
// still running on the old manager keeps it alive through its own shared pointer.
void CreateScoreAttack::FetchUserScores(int expansionType) {
    if (!OnlineManager::HasAuthenticatedPlayer()) return;
    leaderboardLogic = std::make_shared<LeaderboardManager>();
    leaderboardLogic->Setup(LeaderboardType::AllTime, static_cast<Expansion>(expansionType));
}

void CreateScoreAttack::GetPlayerInfo() {
    const std::string id = OnlineManager::AuthenticatedPlayFabID().value_or("");
    if (id.empty()) return;
    platform::Ref<CreateScoreAttack> self(this);
    OnlineManager::GetPlayerInfo(id, [self](PelkorResult error, const PlayerInfo& info) {
        CreateScoreAttack* page = self.Get();
        if (!page) return;
        if (error) {
            // Only a throttled request is repeated, after the wait. Other errors end the load
            // here, before FetchScores has hidden any score.
            if (error->type == PelkorError::GS_THROTTLE)
                page->StartCoroutine(OnlineManager::WaitForResend([self] {
                    if (self) self->GetPlayerInfo();
                }));
            return;
        }
        page->myInfo = info;
        platform::Debug::Log("GETPLAYERINFO");
        // The manager is read when the answer arrives, not when the request was sent. If the
        // player has swiped from entry 1 to entry 2 meanwhile, the scores of entry 2 are fetched.
        if (page->leaderboardLogic) page->StartCoroutine(page->FetchScores(page->leaderboardLogic));
    });
}

// The manager is passed by value so that it outlives the waits below even if the page switches to
// another one.
platform::Routine CreateScoreAttack::FetchScores(std::shared_ptr<LeaderboardManager> logic) {
    Show(leftScoreHide, false);
    Show(rightScoreHide, false);
    Show(scoreLoadingPatch, true);
    // The friends service is chosen once and then kept: the lobby's if it has one, otherwise one
    // that this page creates and owns.
    if (!friendLogic) {
        ScoreAttackLobby* owner = lobby.Get();
        GenericFriendsServices* borrowed = owner ? owner->friendLogic : nullptr;
        if (!borrowed) {
            if (!ownFriends_) ownFriends_ = std::make_unique<GenericFriendsServices>();
            borrowed = ownFriends_.get();
        }
        friendLogic = borrowed;
    }
    platform::Ref<CreateScoreAttack> self(this);
    auto refresh = [self] {
        if (self) self->RefreshGraphic();
    };
    platform::Coroutine loading = StartCoroutine(logic->FetchData(refresh));
    // The friends are fetched only after the scores have finished, so the two downloads do not
    // overlap within one run.
    co_await loading;
    GenericFriendsServices* friends = friendLogic;
    // This only switches the notification mark on; a count of zero leaves it as it is.
    auto lit = [self, friends] {
        CreateScoreAttack* page = self.Get();
        if (page && page->avatar && page->avatar->notificationsGo &&
            friends->PendingFriendshipRequestsCount() != 0)
            page->avatar->notificationsGo->SetActive(true);
    };
    platform::Coroutine fetching = StartCoroutine(friends->FetchData(lit, {}));
    co_await fetching;
    platform::Debug::Log("GETLEADERBOARDINFO");
}

void CreateScoreAttack::RefreshGraphic() {
    // A fetch that ends after a newer one started draws the newest state.
    const LeaderboardManager* logic = leaderboardLogic.get();
    ScoreUserSlot* own = scores.size() > 0 ? scores[0].Get() : nullptr;
    // The index 2 slot shows the first entry of the current page and index 0 the player's own. The
    // size checks let a page with fewer slots work.
    ScoreUserSlot* best = scores.size() > 2 ? scores[2].Get() : nullptr;
    if (logic && logic->currentLeaderboardSize != 0) {
        const auto page = logic->CurrentPageList();
        if (own) own->RefreshGraphic(&logic->Me);
        if (best) best->RefreshGraphic(page.empty() ? nullptr : &page.front());
    } else {
        if (own) own->RefreshGraphic(nullptr);
        if (best) best->RefreshGraphic(nullptr);
    }
    // Undoes the loading state set at the start of FetchScores, also when the leaderboard is
    // empty, so the loading patch does not stay up.
    Show(leftScoreHide, true);
    Show(rightScoreHide, true);
    Show(scoreLoadingPatch, false);
}
