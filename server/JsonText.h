#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace server {

// Every JSON text the service parses, a request body or a value stored inside one, is checked on its raw
// text first: the copies, dumps and comparisons that follow are recursive, so a deep value never reaches
// them.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Deepest nesting of arrays and objects, without parsing; brackets inside strings do not count.
std::size_t JsonNestingDepth(std::string_view text);

// Discarded (is_discarded()) when the text is longer than `maxBytes`, nested deeper than kMaxJsonDepth
// or not JSON.
nlohmann::json ParseJsonText(std::string_view text, std::size_t maxBytes);
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, std::size_t maxBytes);

}  // namespace server
