/*
 * Holds the state and hooks of a new-game page that a derived page can extend. The engine's Start
 * goes straight to the virtual PageStart, so an override there takes over the whole setup and has
 * to call the base version itself. The game being built lives in newGameInstance, while freeSlots
 * and occupiedSlots carry the seats that the NewGamePlan functions work on. The remaining fields
 * are mostly references to parts of the layout, handed to a visitor by name.
 */
#pragma once

#include <string>
#include <vector>

#include "app/DataManager.h"
#include "backend/GenericFriendsServices.h"
#include "lobbies/NewGamePlan.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"

// The older offline new-game screen: a local game of up to four players with the default rules. The deck
// parts of its layout only change what is shown.
class NewGame : public platform::Component {
public:
    static constexpr const char* kBackPage = "Offline";
    static constexpr const char* kPlayerRow = "Prefabs/NewGame/HumanSlot";

    DataManager::GameInstance newGameInstance;
    // Both start out empty here; the defaults of 1, 2, 3 free and 0 occupied belong to
    // NewGamePlan::Seats. The two lists must change together, since a seat moves from one to the
    // other.
    std::vector<int> freeSlots, occupiedSlots;
    std::vector<platform::Ref<platform::GameObject>> spawnedPlayerSlot;
    platform::Ref<platform::GameObject> playerRows;  // where the player rows go
    platform::Ref<platform::Button> nextButton, playButton, combineDecksButton, swapDecksButton,
        backToDeckChoiceButton, backToOfflineLobbyButton;
    platform::Ref<platform::Text> deckComboButtonLabel;
    platform::Ref<platform::ScrollSnap> deckScrollTop, deckScrollBottom;
    std::vector<platform::Ref<platform::GameObject>> counterDecksTop, counterDecksBottom;
    std::vector<std::string> deckBgs;  // resource paths, one deck background per deck
    platform::Ref<platform::GameObject> decksSlotTopBg, decksSlotBottomBg;
    std::vector<platform::Ref<platform::GameObject>> deckBgsTopIntances, deckBgsBottomIntances;
    std::vector<std::string> deckNames;
    platform::Ref<platform::Text> deckNameTop, deckNameBottom, deckOneTitle, deckTwoTitle;
    platform::Ref<platform::GameObject> guesserDeckSlot, guesserSlot, clueGiverSlot, guesserSlotBg,
        clueGiverSlotBg, clueGiverDeckWrapper, guesserDeckWrapper;
    platform::Ref<platform::GameObject> deckChoiceWrapper, gameSetupWrapper;
    platform::Ref<platform::GameObject> setupGiverBgInstance, setupGuesserBgInstance, setupGiverDeck,
        setupGuesserDeck;
    // Empty while nobody in particular is invited; the online page resets it whenever it adds an
    // open seat or removes a player.
    std::optional<GenericFriendsServices::Friend> invitedFriend;

    // Gives the visitor each name with a reference to its field, so V can read or write it. State
    // made while the page runs, such as newGameInstance, the seat lists and the setup copies, is
    // left out. It is a template and cannot be virtual, so a derived class has to call it
    // explicitly.
    template <class V>
    void VisitFields(V& v) {
        v("playerRows", playerRows);
        v("nextButton", nextButton);
        v("playButton", playButton);
        v("combineDecksButton", combineDecksButton);
        v("swapDecksButton", swapDecksButton);
        v("backToDeckChoiceButton", backToDeckChoiceButton);
        v("backToOfflineLobbyButton", backToOfflineLobbyButton);
        v("deckComboButtonLabel", deckComboButtonLabel);
        v("deckScrollTop", deckScrollTop);
        v("deckScrollBottom", deckScrollBottom);
        v("counterDecksTop", counterDecksTop);
        v("counterDecksBottom", counterDecksBottom);
        v("deckBgs", deckBgs);
        v("decksSlotTopBg", decksSlotTopBg);
        v("decksSlotBottomBg", decksSlotBottomBg);
        v("deckNames", deckNames);
        v("deckNameTop", deckNameTop);
        v("deckNameBottom", deckNameBottom);
        v("deckOneTitle", deckOneTitle);
        v("deckTwoTitle", deckTwoTitle);
        v("guesserDeckSlot", guesserDeckSlot);
        v("guesserSlot", guesserSlot);
        v("clueGiverSlot", clueGiverSlot);
        v("guesserSlotBg", guesserSlotBg);
        v("clueGiverSlotBg", clueGiverSlotBg);
        v("clueGiverDeckWrapper", clueGiverDeckWrapper);
        v("guesserDeckWrapper", guesserDeckWrapper);
        v("deckChoiceWrapper", deckChoiceWrapper);
        v("gameSetupWrapper", gameSetupWrapper);
    }

    void AddPlayer();
    void RemoveLastPlayer(int index);
    void CombineDecks();
    void SingleDeck();
    void SameDeck();
    void SwapDecks();
    void StartGame();

    // In NewGameOnline the overrides of PageStart, GameSetup and DeckChoice run the base version
    // first and then add to it; its UpdateGraphic replaces the base version entirely.
    virtual void PageStart();
    virtual void UpdateGraphic();
    virtual void GameSetup();
    virtual void DeckChoice();

protected:
    void Start() override { PageStart(); }
    void OnDisable() override;

    void DestroyPlayerRows();
    std::string DeckNameAt(const platform::Ref<platform::ScrollSnap>& carousel) const;
    void DestroySetupCopies();

private:
    void BindComboButton(void (NewGame::*next)(), const char* label);
    // Returns copies, so a change made to the result does not reach the two fields. The lists are
    // matched by position and have the same type: swapping them would still compile, but would
    // turn free seats into occupied ones.
    NewGamePlan::Seats Seats() const { return {freeSlots, occupiedSlots}; }
    void Keep(const NewGamePlan::Seats& seats);
};
