/*
 * Parses JSON only after checking its length and nesting on the raw text, and reports each refusal
 * as a discarded value instead of an exception.
 */
#include "server/JsonText.h"

#include <algorithm>

namespace server {
namespace {

template <typename Json>
Json ParseBounded(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes || JsonNestingDepth(text) > kMaxJsonDepth)
        return Json(Json::value_t::discarded);
    // The last argument turns exceptions off, so malformed text also gives a discarded value.
    return Json::parse(text, nullptr, false);
}

}  // namespace

// Scans once, tracking strings and escapes: `[{"a":"]"}]` gives 2, as the quoted bracket is
// skipped.
std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts unclosed brackets too, so broken text is still bounded.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth check above keeps stray closing brackets from wrapping the unsigned
            // counter.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json ParseJsonText(std::string_view text, std::size_t maxBytes) {
    return ParseBounded<nlohmann::json>(text, maxBytes);
}

nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, std::size_t maxBytes) {
    return ParseBounded<nlohmann::ordered_json>(text, maxBytes);
}

}  // namespace server
