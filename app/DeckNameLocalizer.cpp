/*
 * Builds a localization key from a deck name and looks it up: "Forest" asks for "DECK_NAME_FOR".
 */
#include "app/DeckNameLocalizer.h"

#include "app/LocalizationManager.h"
#include "app/Utf8.h"

std::string DeckNameLocalizer::GetLocalizedName(std::string_view enumName) {
    std::string key = "DECK_NAME_";
    for (char c : Utf8::Prefix(enumName, 3))
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return LocalizationManager::LocalizedString(key);
}
