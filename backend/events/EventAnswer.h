#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One answer of the older event service: a result, or an "errors" object that OnlineManager::checkErrors
// turns into an error kind.
struct EventAnswer {
    nlohmann::json data = nlohmann::json::object();

    bool HasErrors() const;
    // The error data as it came; an empty object without errors.
    const nlohmann::json& Errors() const;
    // The answer's script data; an empty object without.
    const nlohmann::json& ScriptData() const;
    // A text member of the answer; "" when missing or not text.
    std::string Text(const char* key) const;

    std::string UserId() const { return Text("userId"); }
    std::string DisplayName() const { return Text("displayName"); }
    std::string AuthToken() const { return Text("authToken"); }
};
