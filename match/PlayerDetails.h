#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AsyncGamePlayer.h"
#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// The card of an online game's player as the match screen shows it; the friends screens provide it.
class PlayerUserCard {
public:
    virtual ~PlayerUserCard() = default;
    // isFriend: no add-friend offer wanted; snapshot: the player's board to view, none in a running game.
    virtual void InitForPlayer(std::function<void()> confirmEvent, std::function<void()> cancelEvent,
                               const PlayerInfo& info, const AsyncGamePlayer& player, bool isFriend,
                               std::optional<std::string> snapshot) = 0;
};

// The panel of an online game's seats: avatar, name and turn marker each, and the card of each seat's
// player with a friend-request action.
class PlayerDetails : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> playerAvatars;
    std::vector<platform::Ref<platform::Button>> playerButtons;
    std::vector<platform::Ref<platform::Text>> playerNames;
    std::vector<platform::Ref<platform::GameObject>> playerTurns;
    platform::Ref<platform::GameObject> userCard;  // carries a PlayerUserCard; its parent is shown and hidden
    std::vector<AsyncGamePlayer> players;
    std::vector<PlayerInfo> info;

    template <class V>
    void VisitFields(V& v) {
        v("playerAvatars", playerAvatars);
        v("playerButtons", playerButtons);
        v("playerNames", playerNames);
        v("playerTurns", playerTurns);
        v("userCard", userCard);
    }

    // Fills the seats of the current game; the vectors run by seat.
    void Init(std::vector<AsyncGamePlayer> seatPlayers, std::vector<PlayerInfo> seatInfo,
              const std::vector<bool>& isFriend, const std::vector<bool>& isGuest);
    void ShowUserCard(int index, bool isFriend);
    void OpenPopup(std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                   const PlayerInfo& playerInfo, const AsyncGamePlayer& player, bool isFriend);
    void ClosePopup();
    void Show(bool enabled);
    // Marks the seat whose turn it is: its marker shown and its name black, the other names white.
    void ChangeTurn(int index);

private:
    platform::GameObject* CardHolder() const;
};
