#include "match/PlayerDetails.h"

void PlayerDetails::Show(bool enabled) {
    gameObject().SetActive(enabled);
}

void PlayerDetails::ChangeTurn(int index) {
    for (size_t i = 0; i < playerTurns.size(); ++i)
        if (playerTurns[i]) playerTurns[i]->SetActive(static_cast<int>(i) == index);
    for (size_t i = 0; i < playerNames.size(); ++i)
        if (playerNames[i])
            playerNames[i]->color =
                static_cast<int>(i) == index ? platform::Color{0, 0, 0, 1} : platform::Color{1, 1, 1, 1};
}
