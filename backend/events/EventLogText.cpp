/*
 * Rebuilds the JSON with secret members blanked at every depth, then lets MaskedJson render the
 * copy; the input stays unchanged.
 */
#include "backend/events/EventLogText.h"

#include <algorithm>
#include <cctype>

#include "backend/LogText.h"

namespace {

// Matches substrings in any letter case, so "authToken" is caught and so is "tokenCount".
bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("ticket") != std::string::npos || name.find("token") != std::string::npos ||
           name.find("password") != std::string::npos;
}

nlohmann::json Blanked(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        // A secret member loses its whole value, even an object or array, but null stays null and
        // remains visible as unset.
        for (const auto& [key, item] : value.items())
            out[key] = IsSecretName(key) && !item.is_null() ? nlohmann::json("") : Blanked(item);
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Blanked(item));
        return out;
    }
    return value;
}

}  // namespace

std::string EventLogJson(const nlohmann::json& data) {
    return MaskedJson(Blanked(data));
}
