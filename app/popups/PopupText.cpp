/*
 * Turns a PopupSetup into final texts and visibility flags, reaching the text table only through
 * the given Lookup. For builds the whole plan and leaves the description to Description, whose
 * last fallback uses FormatFirst.
 */
#include "app/popups/PopupText.h"

namespace PopupText {

// "Error {0}: {{x}}" with "LOST" gives "Error LOST: {x}"; a pattern holding "{1}" is returned
// whole.
std::string FormatFirst(std::string_view pattern, std::string_view argument) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{') {
            if (pattern.substr(i, 2) == "{{") {
                out += '{';
                ++i;
            } else if (pattern.substr(i, 3) == "{0}") {
                out += argument;
                // The loop's own step passes the third character. Braces inside the argument are
                // not scanned.
                i += 2;
            } else {
                return std::string(pattern);
            }
        } else if (c == '}') {
            if (pattern.substr(i, 2) != "}}") return std::string(pattern);
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Description(std::string_view description, bool alreadyLocalized, const Lookup& lookup) {
    if (description.empty()) return std::string();
    // Final text takes this path too and relies on a missing key reading as itself.
    if (alreadyLocalized || lookup.has(description)) return lookup.localized(description);
    // "TIMEOUT" is looked up as "ONLINE_ERROR_TIMEOUT".
    const std::string errorKey = std::string(kErrorPrefix) + std::string(description);
    if (lookup.has(errorKey)) return lookup.localized(errorKey);
    return FormatFirst(lookup.localized(kGenericError), description);
}

Plan For(const PopupSetup& setup, bool hideConfirm, bool alreadyLocalized, const Lookup& lookup) {
    // An empty key is an empty text, not a missing one.
    auto text = [&](const std::string& key) { return key.empty() ? std::string() : lookup.localized(key); };
    Plan plan;
    plan.title = text(setup.title);
    plan.description = Description(setup.description, alreadyLocalized, lookup);
    plan.playerName = setup.playerName;
    plan.showPlayerName = !setup.playerName.empty();
    plan.confirm = text(setup.confirm);
    plan.cancel = text(setup.cancel);
    plan.hideCancel = setup.cancel.empty();
    plan.hideConfirm = hideConfirm;
    return plan;
}

}  // namespace PopupText
