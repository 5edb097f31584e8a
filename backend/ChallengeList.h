#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's game lists "accepted_challenges" and "invited_challenges": ids separated by ",", where a
// comma may stand at either end and runs of empty entries occur.
namespace ChallengeList {

inline constexpr const char* kAccepted = "accepted_challenges";
inline constexpr const char* kInvited = "invited_challenges";
// What the store writes for a list it starts.
inline constexpr const char* kEmpty = ",";

// The ids in order: entries longer than 3 characters.
std::vector<std::string> Ids(std::string_view text);

// The text with `id` added; none when nothing is to be written because the text already holds it.
// Group ids have one fixed length, so holding it as a substring means holding it.
std::optional<std::string> Added(std::string_view text, std::string_view id);

// The text without the first entry equal to `id`: the remaining non-empty entries, each followed by ",".
std::string Removed(std::string_view text, std::string_view id);

}  // namespace ChallengeList
