/*
 * Reads and edits the comma-separated id lists as plain text. Ids and Removed cut the text into
 * pieces with Split, while Added works on the text itself.
 */
#include "backend/ChallengeList.h"

namespace ChallengeList {

namespace {

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(',', start);
        pieces.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> Ids(std::string_view text) {
    std::vector<std::string> ids;
    for (auto& piece : Split(text))
        if (piece.size() > 3) ids.push_back(std::move(piece));
    return ids;
}

std::optional<std::string> Added(std::string_view text, std::string_view id) {
    if (text.find(id) != std::string_view::npos) return std::nullopt;
    if (text.find_first_not_of(',') == std::string_view::npos) return std::string(id);
    std::string added = std::string(text) + "," + std::string(id);
    // The search resumes at the same place after each erase, so longer runs shrink too: "a,,,b"
    // becomes "a,,b", then "a,b".
    for (size_t at = added.find(",,"); at != std::string::npos; at = added.find(",,", at)) added.erase(at, 1);
    return added;
}

// Taking "a" from ",a,b,a," leaves "b,a,": the later duplicate stays and the leading comma goes.
std::string Removed(std::string_view text, std::string_view id) {
    auto pieces = Split(text);
    for (auto it = pieces.begin(); it != pieces.end(); ++it)
        if (*it == id) {
            pieces.erase(it);
            break;
        }
    std::string kept;
    for (const auto& piece : pieces)
        if (!piece.empty()) kept += piece + ",";
    return kept;
}

}  // namespace ChallengeList
