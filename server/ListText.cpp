/*
 * Reads and extends the comma-separated id lists; both functions use the same splitting rule.
 */
#include "server/ListText.h"

#include <algorithm>

namespace server {

std::vector<std::string> ListIds(std::string_view text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty text or a trailing comma ends cleanly,
    // adding nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        if (end - start > 3) ids.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::string ListWithId(std::string_view text, std::string_view id) {
    auto ids = ListIds(text);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return std::string(text);
    std::string out;
    // Rebuilding drops stray commas and short entries: "abcd,,xy" with "efgh" becomes
    // "abcd,efgh,".
    for (const auto& existing : ids) out += existing + ",";
    out += id;
    out += ",";
    return out;
}

}  // namespace server
