#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameInstance.h"

// The decisions of the older new-game screens, kept apart from their nodes.
namespace NewGamePlan {

inline constexpr int kMaxLocalPlayers = 4;
inline constexpr const char* kOpenSlot = "OPEN SLOT";

// Local seats 0 to 3: freeSlots stays sorted; occupiedSlots holds the human players' seats in player order.
struct Seats {
    std::vector<int> freeSlots{1, 2, 3};
    std::vector<int> occupiedSlots{0};
};

// Adds the player of the first free seat (made by `player`); false with four players already.
bool AddPlayer(std::vector<PlayerInstance>& players, Seats& seats,
               const std::function<PlayerInstance(int)>& player);
// Removes the player at index, freeing a human's seat; false when one player is left or index is outside.
bool RemovePlayer(std::vector<PlayerInstance>& players, Seats& seats, int index);

// "WOO" for "Wood": the first three letters of the upper-case deck name.
std::string DeckCode(const std::string& deckName);
// "Deck_Thumbs/WOO/deckThumb_WOO_English".
std::string DeckThumbPath(const std::string& deckName, const std::string& language);

}  // namespace NewGamePlan
