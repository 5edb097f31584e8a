/*
 * Builds a game record with the local player first and the opponent second, then asks the online
 * service to create the game. PageStart resets the record and binds the buttons; the player then
 * moves from the friend list through deck choice to setup, and the play button sends the request.
 * Methods that change newGameInstance call UpdateGraphic afterwards, because the rows are drawn
 * from that record. The answer arrives later in CreateGameCallback, which retries, reports an
 * error or leaves the page.
 */
#include "lobbies/NewGameOnline.h"

#include "app/AsynchGame.h"
#include "app/DedicatedMetadata.h"
#include "app/LocalizationManager.h"
#include "app/TimerSetting.h"
#include "app/ZEVAchievementManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/PlayerSlot.h"

using platform::GameObject;

namespace {

// An unset reference is skipped, so a layout without this part still works; ShowPart does the same
// for components.
void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}
template <class T>
void ShowPart(const platform::Ref<T>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

// Earlier listeners are dropped first. Otherwise running PageStart again would stack handlers, and
// one click would act several times.
void Rebind(const platform::Ref<platform::Button>& button, platform::Component& owner,
            std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

void FillRow(const platform::Ref<OnlineSlot>& row, const PlayerInstance& player) {
    if (row) row->Fill(player.playerName, ZEVGraphicHelper::GetPlayerAvatar(player.avatarIndex, false));
}

// An open seat is known by its name alone, so AddSlot must create it with this same constant.
bool IsOpenSlot(const PlayerInstance& player) {
    return player.playerName == NewGamePlan::kOpenSlot;
}

}  // namespace

// The base call comes first because front() below needs a list with at least one player.
// ActivateFriendList can take away entry 1 but leaves the local player at entry 0.
void NewGameOnline::PageStart() {
    NewGame::PageStart();
    invitesIds.clear();
    ActivateFriendList(true);
    // A reference into the vector: adding players before its last use could reallocate the list
    // and leave it dangling.
    auto& me = newGameInstance.playerInstanceList.front();
    me.playerName = OnlineManager::AuthenticatedDisplayedName().value_or("");
    me.avatarIndex = DataManager::GamePlayerPrefs::LastAvatarOnline();
    newGameInstance.isRanked = true;
    newGameInstance.timer = static_cast<TimerValues>(DataManager::GamePlayerPrefs::LastTimerSetting());
    newGameInstance.isOnline = true;
    UpdateGraphic();

    Rebind(playButton, *this, [this] { CreateNewOpenGame(); });
    Rebind(swapRolesButton, *this, [this] { SwapRoles(); });
    // Goes back one step at a time. With the local player and an open seat on the setup page, the
    // first press removes the seat and shows the friend list; the second finds one player and the
    // list active, and leaves.
    Rebind(backToOfflineLobbyButton, *this, [this] {
        // From the friend list there is nothing further back on this page: leave it.
        if (friendList && friendList->activeSelf() && newGameInstance.playerInstanceList.size() < 2) {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kOnlinePage);
            return;
        }
        ActivateFriendList(true);
    });
    Rebind(addButtonOpen, *this, [this] { AddSlot(); });
    Rebind(nextButton, *this, [this] { GameSetup(); });
    Rebind(timerButton, *this, [this] { NextTimerValue(); });
}

// A list of two loses its opponent whichever value is passed, so choosing an opponent starts
// afresh. The setup part is hidden in both cases.
void NewGameOnline::ActivateFriendList(bool active) {
    if (newGameInstance.playerInstanceList.size() == 2) RemoveSlot(1);
    Show(friendList, active);
    Show(deckChoiceWrapper, !active);
    Show(gameSetupWrapper, false);
}

// The seat is added before DeckChoice runs, because ShowOpponent reads entry 1 to choose between
// the open row and the opponent row.
void NewGameOnline::AddSlot() {
    invitedFriend.reset();
    newGameInstance.playerInstanceList.emplace_back(NewGamePlan::kOpenSlot, PlayerType::Online, 0, 0);
    UpdateGraphic();
    DeckChoice();
}

// The invited friend and the first entry of invitesIds are dropped before the range check, so they
// go even when index is outside the list and no player is removed. The redraw happens only after a
// removal.
void NewGameOnline::RemoveSlot(int index) {
    invitedFriend.reset();
    if (!invitesIds.empty()) invitesIds.erase(invitesIds.begin());
    auto& players = newGameInstance.playerInstanceList;
    if (index < 0 || index >= static_cast<int>(players.size())) return;
    players.erase(players.begin() + index);
    UpdateGraphic();
}

// Redraws from newGameInstance. The local player alone leaves both second rows hidden; an added
// open seat shows openSlot, and a named online opponent shows playerTwo instead.
void NewGameOnline::UpdateGraphic() {
    DestroyPlayerRows();
    if (timerText) timerText->SetText(TimerSetting(newGameInstance.timer).ToString());
    // Hidden first because the previous draw may have left either one showing, and the loop below
    // only turns them on.
    ShowPart(openSlot, false);
    ShowPart(playerTwo, false);
    ShowPart(playerOne, true);
    const auto& players = newGameInstance.playerInstanceList;
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i].playerType == PlayerType::Human || i == 0) {
            FillRow(i == 0 ? playerOne : playerTwo, players[i]);
            continue;
        }
        if (IsOpenSlot(players[i])) {
            ShowPart(openSlot, true);
        } else {
            ShowPart(playerTwo, true);
        }
        FillRow(playerTwo, players[i]);
    }
    if (deckComboButtonLabel)
        deckComboButtonLabel->SetText(LocalizationManager::LocalizedString("BTN_COMBINE_DECKS"));
}

// Shows one of the two rows and hides the other. The size is tested before entry 1 is read, since
// the list may hold just the local player.
void NewGameOnline::ShowOpponent(const platform::Ref<OnlineSlot>& opponent,
                                 const platform::Ref<OnlineSlot>& open) {
    Show(friendList, false);
    const auto& players = newGameInstance.playerInstanceList;
    const bool waitsForAnyone = players.size() > 1 && IsOpenSlot(players[1]);
    if (players.size() > 1 && !waitsForAnyone) FillRow(opponent, players[1]);
    ShowPart(open, waitsForAnyone);
    ShowPart(opponent, !waitsForAnyone);
}

void NewGameOnline::DeckChoice() {
    NewGame::DeckChoice();
    Show(friendList, false);
    ShowOpponent(deckChoiceOpponentSlot, deckChoiceOpenSlot);
}

// The base version lays out the page first; the opponent row and the player's own name are then
// set on top. Without a display name the text becomes empty.
void NewGameOnline::GameSetup() {
    NewGame::GameSetup();
    Show(friendList, false);
    ShowOpponent(setupGameOpponentSlot, setupGameOpenSlot);
    if (!playerNames.empty() && playerNames.front())
        playerNames.front()->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
}

// Changes only the order of the nodes on screen; newGameInstance is not touched.
void NewGameOnline::SwapRoles() {
    if (guesserRole && clueGiverRole) guesserRole->SetSiblingIndex(clueGiverRole->GetSiblingIndex());
}

// The choice is saved at once as the enumerator's number, which PageStart casts back the next time
// the page opens.
void NewGameOnline::NextTimerValue() {
    newGameInstance.timer = TimerSetting::Next(newGameInstance.timer);
    DataManager::GamePlayerPrefs::LastTimerSetting(static_cast<int32_t>(newGameInstance.timer));
    UpdateGraphic();
}

// Also runs again after a throttled attempt, so the whole request is rebuilt from newGameInstance
// each time.
void NewGameOnline::CreateNewOpenGame() {
    // Turned off before anything is sent, so a second click cannot create another game while the
    // answer is pending.
    if (playButton) playButton->SetInteractable(false);
    newGameInstance.isOnline = true;
    DataManager& data = DataManager::Instance();
    // Set before the request, because the callback writes the new game's id into CurrentGame.
    data.CurrentGame = newGameInstance;
    DedicatedMetadata meta;
    meta.NamedStringProperties(std::map<std::string, std::string>{
        {DedicatedMetadata::kConfigKey, data.ConfigAsString(newGameInstance)}});
    NewGameConfig config;
    config.randomSeed = newGameInstance.config.randomSeed;
    config.botCount = 0;
    config.playerCount = 2;
    config.startingPlayer = 0;
    config.maxWaitingTimeInMinutes = CreateGameCore::kMaxWaitingMinutes;
    // The enumerator's number is itself the count of minutes; OnlineGameRecord turns it back into
    // a TimerValues the same way.
    config.maxPlayerGameTimeInMinutes = static_cast<int32_t>(newGameInstance.timer);
    config.linearTurnOrder = false;
    config.isRanked = true;
    std::vector<std::string> invitees;
    for (const auto& friend_ : invitesIds) invitees.push_back(friend_.id);
    // The page may be gone when the answer comes, so the callback tests this reference instead of
    // using a bare this.
    platform::Ref<NewGameOnline> self(this);
    OnlineManager::CreateGame(config, invitees, &meta, [self](OnlineManager::Game game, PelkorResult error) {
        if (self) self->CreateGameCallback(std::move(game), error);
    });
}

// Throttling is handled first because it is an error too, but one that leads to a new attempt
// rather than a popup. The play button stays off during the wait.
void NewGameOnline::CreateGameCallback(std::shared_ptr<AsynchGame> game, PelkorResult error) {
    if (error && error->type == PelkorError::GS_THROTTLE) {
        platform::Ref<NewGameOnline> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (self) self->CreateNewOpenGame();
        }));
        return;
    }
    MenuLogic* menu = MenuLogic::Instance();
    // A missing game without an error also counts as failure and is reported as GENERIC.
    if (error || !game) {
        // The play button stays off until the page is hidden.
        if (menu) menu->OpenNetworkingErrorPopup(error ? error->type : PelkorError::GENERIC);
        return;
    }
    // Reached only once a game exists, so throttled or failed attempts add no progress.
    if (auto* achievements = ZEVAchievementManager::Instance())
        achievements->AchieveProgress(AchievementNames::CHALLENGE_SPAMMER, 1);
    DataManager& data = DataManager::Instance();
    // For online games the save path holds the game's id, as it does in OnlineGameRecord.
    if (data.CurrentGame) data.CurrentGame->savePath = game->Id;
    if (playButton) playButton->SetInteractable(true);
    if (menu) menu->GoTo(kOnlinePage);
}
