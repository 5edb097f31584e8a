/*
 * Reads members of an answer without throwing on an unexpected shape: a missing or mistyped member
 * gives an empty object or empty text.
 */
#include "backend/events/EventAnswer.h"

namespace {

const nlohmann::json& Member(const nlohmann::json& data, const char* key) {
    // Static, so that the returned reference outlives the call; otherwise the reference points
    // into `data`.
    static const nlohmann::json empty = nlohmann::json::object();
    if (!data.is_object()) return empty;
    auto it = data.find(key);
    return it != data.end() && it->is_object() ? *it : empty;
}

}  // namespace

bool EventAnswer::HasErrors() const {
    if (!data.is_object()) return false;
    auto it = data.find("errors");
    // Only null and {} count as no error, so "errors": [] is still one.
    return it != data.end() && !it->is_null() && !(it->is_object() && it->empty());
}

const nlohmann::json& EventAnswer::Errors() const {
    static const nlohmann::json empty = nlohmann::json::object();
    return HasErrors() ? data.at("errors") : empty;
}

const nlohmann::json& EventAnswer::ScriptData() const {
    return Member(data, "scriptData");
}

std::string EventAnswer::Text(const char* key) const {
    if (!data.is_object()) return "";
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : "";
}
