#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/popups/PopupSetup.h"

// What a generic popup shows for a setup, decided without the engine.
namespace PopupText {

inline constexpr const char* kErrorPrefix = "ONLINE_ERROR_";
inline constexpr const char* kGenericError = "ONLINE_ERROR_GENERIC";

struct Lookup {
    std::function<std::string(std::string_view key)> localized;  // a missing key reads as itself
    std::function<bool(std::string_view key)> has;
};

struct Plan {
    std::string title, description, playerName, confirm, cancel;
    bool showPlayerName = false;
    bool hideCancel = false;  // no cancel key: its container goes
    bool hideConfirm = false;
};

// The description: final text or a key; else an error name with its own "ONLINE_ERROR_" text; else the
// generic error text with the name in place of its {0}.
std::string Description(std::string_view description, bool alreadyLocalized, const Lookup& lookup);

Plan For(const PopupSetup& setup, bool hideConfirm, bool alreadyLocalized, const Lookup& lookup);

// pattern with {0} replaced by argument; "{{" and "}}" stand for braces. A pattern with any other brace
// comes back as it stands.
std::string FormatFirst(std::string_view pattern, std::string_view argument);

}  // namespace PopupText
