#pragma once

#include <functional>
#include <memory>

#include "app/DataManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class AsynchGame;

// The row of one local game on the older lobby pages and in their details popups; the base of the online
// row. Its default click opens the local details popup for the game.
class OfflineGameSlot : public platform::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kDetailsPopup = "Popups/LobbyGamePopup_Offline";

    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::GameObject> giverPlayer;  // the two player blocks
    platform::Ref<platform::GameObject> guesserPlayer;
    platform::Ref<platform::GameObject> runningParent;
    platform::Ref<platform::GameObject> newgameParent;
    platform::Ref<platform::GameObject> deckGiver;
    platform::Ref<platform::GameObject> waitingPlay;
    platform::Ref<platform::GameObject> guesserEmboss;
    platform::Ref<platform::GameObject> guesserLabel;
    // What the game is: its expansion, and its players' names.
    platform::Ref<platform::Text> gameName;
    platform::Ref<platform::Text> playerNames;

    template <class V>
    void VisitFields(V& v) {
        v("myButton", myButton);
        v("giverPlayer", giverPlayer);
        v("guesserPlayer", guesserPlayer);
        v("runningParent", runningParent);
        v("newgameParent", newgameParent);
        v("deckGiver", deckGiver);
        v("waitingPlay", waitingPlay);
        v("guesserEmboss", guesserEmboss);
        v("guesserLabel", guesserLabel);
        v("gameName", gameName);
        v("playerNames", playerNames);
    }

    // Reads the game's save file again; false (and the row left empty, its button off) when the file is
    // gone or does not read. Without an action a click opens the local details popup.
    virtual bool Init(DataManager::GameInstance game, Action action);

    const DataManager::GameInstance& Game() const { return game_; }

protected:
    void SetNames(const DataManager::GameInstance& game);
    DataManager::GameInstance game_;
};

// The record an online game's row and details popup hand on: the game's configuration text read, its
// moves, its id as the save path, its own turn timer (else `timer`), no players.
DataManager::GameInstance OnlineGameRecord(const AsynchGame& game,
                                           TimerValues timer = static_cast<TimerValues>(0));

// The row of one online game; its default click opens the online details popup.
class OnlineGameSlot : public OfflineGameSlot {
public:
    static constexpr const char* kDetailsPopup = "Popups/LobbyGamePopup";

    platform::Ref<platform::GameObject> stateDivider;    // follows the your-turn mark
    platform::Ref<platform::GameObject> endGameDivider;  // follows the game-ended mark
    platform::Ref<platform::GameObject> gameEnded;
    platform::Ref<platform::GameObject> giverInvitation;
    platform::Ref<platform::GameObject> guesserInvitation;
    platform::Ref<platform::GameObject> friendInvited;
    platform::Ref<platform::Text> friendInvitedRole;
    platform::Ref<platform::Text> friendInvitedName;
    platform::Ref<platform::Image> friendInvitedAvatar;
    platform::Ref<platform::GameObject> waitingSlot;
    platform::Ref<platform::Text> waitingSlotRole;
    platform::Ref<platform::GameObject> itsYourTurn;
    platform::Ref<platform::Text> runningTimerText;
    platform::Ref<platform::Text> waitingTimerText;
    std::shared_ptr<AsynchGame> onlineGame;

    template <class V>
    void VisitFields(V& v) {
        OfflineGameSlot::VisitFields(v);
        v("stateDivider", stateDivider);
        v("endGameDivider", endGameDivider);
        v("gameEnded", gameEnded);
        v("giverInvitation", giverInvitation);
        v("guesserInvitation", guesserInvitation);
        v("friendInvited", friendInvited);
        v("friendInvitedRole", friendInvitedRole);
        v("friendInvitedName", friendInvitedName);
        v("friendInvitedAvatar", friendInvitedAvatar);
        v("waitingSlot", waitingSlot);
        v("waitingSlotRole", waitingSlotRole);
        v("itsYourTurn", itsYourTurn);
        v("runningTimerText", runningTimerText);
        v("waitingTimerText", waitingTimerText);
    }

    // Fills the row from the online game; without an action a click opens the online details popup.
    void Init(DataManager::GameInstance game, Action action, std::shared_ptr<AsynchGame> _onlineGame);

private:
    using OfflineGameSlot::Init;
};
