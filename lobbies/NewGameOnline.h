/*
 * Adds an opponent, a turn timer and the request to the service to the base page's flow. It
 * overrides the base's four virtual steps and keeps using the inherited newGameInstance, so both
 * classes work on one record.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/PelkorError.h"
#include "lobbies/NewGame.h"
#include "lobbies/PlayerSlot.h"

// A forward declaration is enough here, since the header only names the type inside a shared_ptr.
class AsynchGame;

// The older online new-game screen: creates an open ranked game for two players.
class NewGameOnline : public NewGame {
public:
    static constexpr const char* kOnlinePage = "Online";

    platform::Ref<platform::GameObject> friendList;
    // Emptied by PageStart; the ids of the friends still in it are sent as invitees when the game
    // is created.
    std::vector<GenericFriendsServices::Friend> invitesIds;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Button> addButtonOpen, swapRolesButton, timerButton;
    platform::Ref<platform::GameObject> clueGiverRole, guesserRole;
    std::vector<platform::Ref<platform::Text>> playerNames;
    // The opponent and open rows of deck choice and setup form pairs, of which ShowOpponent shows
    // one.
    platform::Ref<OnlineSlot> playerOne, playerTwo, openSlot, deckChoiceOpponentSlot, deckChoiceOpenSlot,
        setupGameOpponentSlot, setupGameOpenSlot;

    // Hides the base template of the same name, so the explicit base call is what keeps the
    // inherited fields visited.
    template <class V>
    void VisitFields(V& v) {
        NewGame::VisitFields(v);
        v("friendList", friendList);
        v("timerText", timerText);
        v("addButtonOpen", addButtonOpen);
        v("swapRolesButton", swapRolesButton);
        v("timerButton", timerButton);
        v("clueGiverRole", clueGiverRole);
        v("guesserRole", guesserRole);
        v("playerNames", playerNames);
        v("playerOne", playerOne);
        v("playerTwo", playerTwo);
        v("openSlot", openSlot);
        v("deckChoiceOpponentSlot", deckChoiceOpponentSlot);
        v("deckChoiceOpenSlot", deckChoiceOpenSlot);
        v("setupGameOpponentSlot", setupGameOpponentSlot);
        v("setupGameOpenSlot", setupGameOpenSlot);
    }

    void NextTimerValue();
    void AddSlot();
    void RemoveSlot(int index);
    void SwapRoles();
    void ActivateFriendList(bool active);
    void CreateNewOpenGame();

    void PageStart() override;
    void UpdateGraphic() override;
    void GameSetup() override;
    void DeckChoice() override;

private:
    void CreateGameCallback(std::shared_ptr<AsynchGame> game, PelkorResult error);
    void ShowOpponent(const platform::Ref<OnlineSlot>& opponent, const platform::Ref<OnlineSlot>& open);
};
