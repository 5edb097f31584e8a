#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// The panel of an online game's seats: avatar, name and turn marker each. Filling the seats and their user
// cards come with the player records of the backend.
class PlayerDetails : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> playerAvatars;
    std::vector<platform::Ref<platform::Button>> playerButtons;
    std::vector<platform::Ref<platform::Text>> playerNames;
    std::vector<platform::Ref<platform::GameObject>> playerTurns;

    template <class V>
    void VisitFields(V& v) {
        v("playerAvatars", playerAvatars);
        v("playerButtons", playerButtons);
        v("playerNames", playerNames);
        v("playerTurns", playerTurns);
    }

    void Show(bool enabled);
    // Marks the seat whose turn it is: its marker shown and its name black, the other names white.
    void ChangeTurn(int index);
};
