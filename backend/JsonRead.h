#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reads of backend answers that never throw: a member that is missing, or of another kind, reads as none.
namespace JsonRead {

const nlohmann::json* Find(const nlohmann::json& from, std::initializer_list<std::string_view> path);
// The text at the path; "" when there is none.
std::string Text(const nlohmann::json& from, std::initializer_list<std::string_view> path);
// The text at the path, when there is text there.
std::optional<std::string> OptionalText(const nlohmann::json& from,
                                        std::initializer_list<std::string_view> path);
// A decimal integer that is the whole text (an optional minus, then digits).
std::optional<int32_t> Int(std::string_view text);

}  // namespace JsonRead
