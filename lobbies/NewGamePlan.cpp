/*
 * Moves seats between the free and occupied lists as players come and go, and builds deck
 * thumbnail paths. The functions keep no state: callers pass in the player list and seats, which
 * are changed in place.
 */
#include "lobbies/NewGamePlan.h"

#include <algorithm>
#include <cctype>

namespace NewGamePlan {

// Taking the front of the sorted list gives the lowest free seat. Nothing is changed when it
// returns false.
bool AddPlayer(std::vector<PlayerInstance>& players, Seats& seats,
               const std::function<PlayerInstance(int)>& player) {
    if (players.size() >= static_cast<size_t>(kMaxLocalPlayers) || seats.freeSlots.empty()) return false;
    const int slot = seats.freeSlots.front();
    seats.freeSlots.erase(seats.freeSlots.begin());
    seats.occupiedSlots.push_back(slot);
    players.push_back(player(slot));
    return true;
}

// Only humans hold seats, so the players of other types before index are subtracted. With a human,
// a non-human and a human in seats {0, 1}, index 2 gives entry 1: seat 1 is freed, and {2, 3}
// becomes {1, 2, 3}.
bool RemovePlayer(std::vector<PlayerInstance>& players, Seats& seats, int index) {
    if (players.size() <= 1 || index < 0 || index >= static_cast<int>(players.size())) return false;
    if (players[index].playerType == PlayerType::Human) {
        const auto others =
            std::count_if(players.begin(), players.begin() + index,
                          [](const PlayerInstance& p) { return p.playerType != PlayerType::Human; });
        const size_t entry = static_cast<size_t>(index - others);
        if (entry < seats.occupiedSlots.size()) {
            // The seat leaves the occupied list too, or the next removal would free the wrong one.
            seats.freeSlots.push_back(seats.occupiedSlots[entry]);
            seats.occupiedSlots.erase(seats.occupiedSlots.begin() + static_cast<std::ptrdiff_t>(entry));
            std::sort(seats.freeSlots.begin(), seats.freeSlots.end());
        }
    }
    players.erase(players.begin() + index);
    return true;
}

std::string DeckCode(const std::string& deckName) {
    std::string code = deckName.substr(0, 3);
    // The cast matters because toupper is undefined for negative char values. Names shorter than
    // three letters are used whole.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string DeckThumbPath(const std::string& deckName, const std::string& language) {
    const std::string code = DeckCode(deckName);
    return "Deck_Thumbs/" + code + "/deckThumb_" + code + "_" + language;
}

}  // namespace NewGamePlan
