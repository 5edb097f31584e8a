/*
 * Walks parsed JSON by a path of keys and turns a miss into a null pointer, none or an empty text,
 * so callers can read odd answers without handling exceptions.
 */
#include "backend/JsonRead.h"

#include <charconv>

namespace JsonRead {

// The result points into `from` and lives only as long as it does; an empty path gives `from`
// itself.
const nlohmann::json* Find(const nlohmann::json& from, std::initializer_list<std::string_view> path) {
    const nlohmann::json* at = &from;
    for (std::string_view key : path) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

std::optional<std::string> OptionalText(const nlohmann::json& from,
                                        std::initializer_list<std::string_view> path) {
    const nlohmann::json* found = Find(from, path);
    if (!found || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::string Text(const nlohmann::json& from, std::initializer_list<std::string_view> path) {
    return OptionalText(from, path).value_or("");
}

std::optional<int32_t> Int(std::string_view text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first unfit character, so "12a" is refused, as is "3000000000",
    // which overflows.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace JsonRead
