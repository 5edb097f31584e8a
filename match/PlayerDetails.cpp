/*
 * Fills the seat widgets of an online game and opens a player's card when a seat's button is
 * pressed. Init keeps the players and their info, and each button remembers only its seat index,
 * so ShowUserCard looks the player up at the time of the press. Init must therefore have run
 * before a card can open. The card and its visibility are handled separately: OpenPopup fills the
 * card, then shows its holder, which ClosePopup hides again.
 */
#include "match/PlayerDetails.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/OnlineManager.h"
#include "backend/events/OnlineManagerFriendsServices.h"

void PlayerDetails::Init(std::vector<AsyncGamePlayer> seatPlayers, std::vector<PlayerInfo> seatInfo,
                         const std::vector<bool>& isFriend, const std::vector<bool>& isGuest) {
    players = std::move(seatPlayers);
    info = std::move(seatInfo);
    const auto& game = DataManager::Instance().CurrentGame;
    if (!game) return;
    for (size_t i = 0; i < game->playerInstanceList.size(); ++i) {
        const PlayerInstance& seat = game->playerInstanceList[i];
        // The lists may be shorter than the seats: a missing flag counts as false, and a missing
        // or unset widget is skipped.
        const bool guest = i < isGuest.size() && isGuest[i];
        const bool befriended = i < isFriend.size() && isFriend[i];
        if (i < playerAvatars.size() && playerAvatars[i])
            playerAvatars[i]->sprite = ZEVGraphicHelper::GetPlayerAvatar(seat.avatarIndex, guest);
        if (i < playerNames.size() && playerNames[i]) playerNames[i]->SetText(seat.playerName);
        if (i < playerButtons.size() && playerButtons[i]) {
            // Without this, a second Init would leave the earlier listener in place and one press
            // would run both.
            playerButtons[i]->onClick.RemoveAllListeners();
            const int index = static_cast<int>(i);
            playerButtons[i]->onClick.AddListener(
                *this, [this, index, befriended] { ShowUserCard(index, befriended); });
        }
    }
}

void PlayerDetails::ShowUserCard(int index, bool isFriend) {
    if (index < 0 || static_cast<size_t>(index) >= players.size() ||
        static_cast<size_t>(index) >= info.size())
        return;
    // The id is copied so that the callback does not depend on the players list, which a later
    // Init replaces.
    const std::string playerId = players[static_cast<size_t>(index)].id;
    // The friend request's answer is not shown: the card hides its button once pressed.
    auto confirm = [playerId] {
        OnlineManager::FriendsServices::SendFriendshipRequest(playerId, [](const EventAnswer&) {});
    };
    OpenPopup(
        confirm, [this] { ClosePopup(); }, info[static_cast<size_t>(index)],
        players[static_cast<size_t>(index)], isFriend);
}

void PlayerDetails::OpenPopup(std::function<void()> confirmCallback, std::function<void()> cancelCallback,
                              const PlayerInfo& playerInfo, const AsyncGamePlayer& player, bool isFriend) {
    // Without a card component nothing is filled, and the holder stays as it was.
    PlayerUserCard* card = userCard ? userCard->GetComponent<PlayerUserCard>() : nullptr;
    if (!card) return;
    card->InitForPlayer(std::move(confirmCallback), std::move(cancelCallback), playerInfo, player, isFriend,
                        std::nullopt);
    if (platform::GameObject* holder = CardHolder()) holder->SetActive(true);
}

void PlayerDetails::ClosePopup() {
    if (platform::GameObject* holder = CardHolder()) holder->SetActive(false);
}

platform::GameObject* PlayerDetails::CardHolder() const {
    if (!userCard) return nullptr;
    // A card without a parent is switched on and off itself.
    return userCard->parent() ? userCard->parent() : userCard.Get();
}

void PlayerDetails::Show(bool enabled) {
    gameObject().SetActive(enabled);
}

// An index that matches no seat, such as -1, hides every marker and turns every name white.
void PlayerDetails::ChangeTurn(int index) {
    for (size_t i = 0; i < playerTurns.size(); ++i)
        if (playerTurns[i]) playerTurns[i]->SetActive(static_cast<int>(i) == index);
    for (size_t i = 0; i < playerNames.size(); ++i)
        if (playerNames[i])
            playerNames[i]->color =
                static_cast<int>(i) == index ? platform::Color{0, 0, 0, 1} : platform::Color{1, 1, 1, 1};
}
