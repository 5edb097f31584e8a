/*
 * Fills lobby rows for saved and online games and decides what a click on them does. A local row
 * reads its save file again, while an online row is drawn from the service's game object and the
 * marks worked out for the signed-in player. Both keep their record in game_, and the default
 * click makes it the current game before opening a details popup. OnlineGameRecord builds such a
 * record from the service's data.
 */
#include "lobbies/OfflineGameSlot.h"

#include <algorithm>

#include "app/AsynchGame.h"
#include "app/LocalizationManager.h"
#include "app/TimerSetting.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "lobbies/GameDetails.h"
#include "lobbies/OlderLobbyPlan.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using platform::GameObject;

namespace {

void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (node) node->SetActive(active);
}

// Used to build localization keys: a name such as "Wood" becomes "WOOD" behind the EXPANSION_NAME_
// prefix.
std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace

// Meant to run once on a fresh row, since the click listener is added without clearing earlier
// ones.
bool OfflineGameSlot::Init(DataManager::GameInstance game, Action action) {
    DataManager& data = DataManager::Instance();
    // Kept aside because StringToConfig fills the same record; the path is put back afterwards
    // whatever the text contained.
    const std::string path = game.savePath;
    const auto text = data.Folder().ReadAllText(path);
    // The text is tested first, so a file that could not be read is never parsed.
    const bool read = text && data.StringToConfig(*text, game);
    game.savePath = path;
    // Stored even when reading failed, so Game() still tells which save the row stood for.
    game_ = game;
    if (!read) {
        // The file went or broke since the list was read: nothing to open.
        platform::Debug::LogWarning("The saved game " + path + " cannot be read");
        if (myButton) myButton->SetInteractable(false);
        return false;
    }
    SetActive(newgameParent, true);
    for (const auto* hidden :
         {&runningParent, &guesserPlayer, &giverPlayer, &guesserEmboss, &guesserLabel, &deckGiver})
        SetActive(*hidden, false);
    SetActive(waitingPlay, true);
    SetNames(game);

    // A row without a button is still filled, so this counts as success.
    if (!myButton) return true;
    if (action) {
        myButton->onClick.AddListener(*this, std::move(action));
        return true;
    }
    // The popup's Init takes no game as an argument, so CurrentGame is set before the popup opens.
    // It changes even if the menu or the template is missing and nothing opens.
    myButton->onClick.AddListener(*this, [this] {
        DataManager::Instance().CurrentGame = game_;
        MenuLogic* menu = MenuLogic::Instance();
        const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kDetailsPopup);
        if (!menu || !popupTemplate) return;
        if (auto* details = menu->OpenTypedPopup<GameDetails>(*popupTemplate, true)) details->Init();
    });
    return true;
}

void OfflineGameSlot::SetNames(const DataManager::GameInstance& game) {
    if (gameName)
        gameName->SetText(LocalizationManager::LocalizedString(
            "EXPANSION_NAME_" + Upper(ZEV::Rules::EnumName(game.config.availableExpansion))));
    if (playerNames) {
        std::string names;
        for (const auto& player : game.playerInstanceList) {
            // Tests the text so far rather than a position, so there is no leading comma: two
            // players give "Ann, Bob".
            if (!names.empty()) names += ", ";
            names += player.playerName;
        }
        playerNames->SetText(names);
    }
}

// The timer argument is only a fallback: the service's own minutes win when they match a defined
// TimerValues. Without data from the service, the record holds little more than the id, the flags
// and that fallback.
DataManager::GameInstance OnlineGameRecord(const AsynchGame& game, TimerValues timer) {
    DataManager::GameInstance record;
    if (const AsyncGameData* data = game.Data()) {
        record.onlineCauses = data->Snapshot;
        if (const auto& meta = data->CustomMeta.NamedStringProperties())
            if (auto it = meta->find("config"); it != meta->end()) record.onlineConfig = it->second;
        if (ZEV::Rules::IsDefined<TimerValues>(data->MaxPlayerGameTimeInMinutes))
            timer = static_cast<TimerValues>(data->MaxPlayerGameTimeInMinutes);
    }
    record.isOnline = true;
    record.savePath = game.Id;
    if (!record.onlineConfig.empty()) DataManager::Instance().StringToConfig(record.onlineConfig, record);
    // Done after the configuration text is read, so the cleared player list, the timer and the
    // ranked flag win over anything the text put there.
    record.playerInstanceList.clear();
    record.timer = timer;
    record.isRanked = true;
    return record;
}

void OnlineGameSlot::Init(DataManager::GameInstance game, Action action,
                          std::shared_ptr<AsynchGame> _onlineGame) {
    onlineGame = std::move(_onlineGame);
    game_ = game;
    // Without a game the record is kept, but nothing is drawn and no click is bound.
    if (!onlineGame) return;
    const AsynchGame& online = *onlineGame;
    const auto marks = OlderLobbyPlan::MarksFor(online, OnlineManager::AuthenticatedPlayerId());
    const std::string timer = TimerSetting(game.timer).ToString();
    if (runningTimerText) runningTimerText->SetText(timer);
    if (waitingTimerText) waitingTimerText->SetText(timer);
    if (gameName)
        gameName->SetText(LocalizationManager::LocalizedString(
            "EXPANSION_NAME_" + Upper(ZEV::Rules::EnumName(game.config.availableExpansion))));

    const auto seats = online.ExpectedPlayers();
    if (playerNames) {
        std::string names;
        for (const auto& seat : seats) {
            if (!names.empty()) names += ", ";
            names += seat.displayName;
        }
        playerNames->SetText(names);
    }
    // This mark and the your-turn mark can be absent, which is different from false: false hides
    // the nodes, while an absent mark leaves them as the template has them.
    if (marks.gameEnded) {
        SetActive(gameEnded, *marks.gameEnded);
        SetActive(endGameDivider, *marks.gameEnded);
    }
    if (marks.itsYourTurn) {
        SetActive(itsYourTurn, *marks.itsYourTurn);
        SetActive(stateDivider, *marks.itsYourTurn);
    }
    if (marks.waitingSlot) {
        SetActive(waitingSlot, true);
        if (waitingSlotRole)
            waitingSlotRole->SetText(LocalizationManager::LocalizedString("GAMESLOT_WAITING_FOR_CLUEG"));
    }
    if (marks.friendInvited) {
        SetActive(friendInvited, true);
        if (friendInvitedRole)
            friendInvitedRole->SetText(LocalizationManager::LocalizedString("GAMESLOT_WAITING_FOR_CLUEG"));
        // The invited friend is the second expected player, so the list must have at least two
        // entries.
        if (seats.size() > 1) {
            int avatar = 0;
            try {
                // stoi throws on text without a leading number and on values too large for int;
                // both end as avatar 0, as does a missing code. Text like "12x" does not throw and
                // gives 12.
                avatar = std::stoi(seats[1].avatarCode.value_or("0"));
            } catch (const std::exception&) {
                avatar = 0;
            }
            if (friendInvitedAvatar)
                friendInvitedAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(avatar, false);
            if (friendInvitedName) friendInvitedName->SetText(seats[1].displayName);
        }
    }
    // The guesser block gives way to its invitation. The both-players step comes later, so if both
    // marks are set the guesser block ends up shown again.
    if (marks.invitationReceived) {
        SetActive(giverPlayer, true);
        SetActive(guesserInvitation, true);
        SetActive(guesserPlayer, false);
        SetActive(giverInvitation, false);
    }
    if (marks.bothPlayers) {
        SetActive(giverPlayer, true);
        SetActive(guesserPlayer, true);
    }

    if (!myButton) return;
    if (action) {
        myButton->onClick.AddListener(*this, std::move(action));
        return;
    }
    // Worked out once, when the row is filled, and copied into the handler; a later change in the
    // game does not alter it.
    const bool needToWithdraw = marks.withdrawn || marks.expired;
    myButton->onClick.AddListener(*this, [this, needToWithdraw] {
        DataManager::Instance().CurrentGame = game_;
        MenuLogic* menu = MenuLogic::Instance();
        // Here kDetailsPopup is this class's own constant, which hides the base one, so the online
        // popup is loaded.
        const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kDetailsPopup);
        if (!menu || !popupTemplate) return;
        if (auto* details = menu->OpenTypedPopup<GameDetailsOnline>(*popupTemplate, true)) {
            details->Init();
            // Set before Refresh, so that Refresh runs with the game already in place.
            details->onlineGame = onlineGame;
            details->Refresh(needToWithdraw);
        }
    });
}
