#pragma once

#include <string>
#include <string_view>

// Names of the decks of the older new-game screen.
class DeckNameLocalizer {
public:
    // The text of "DECK_NAME_" + the name's first three characters in upper case (all of a shorter name).
    static std::string GetLocalizedName(std::string_view enumName);
};
