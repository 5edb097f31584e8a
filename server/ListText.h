#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server {

// The player's game lists ("accepted_challenges", "invited_challenges"): ids separated by ",", with
// stray commas allowed; entries of 3 characters or fewer are not ids.
std::vector<std::string> ListIds(std::string_view text);

// Appends `id` unless the text already holds it; gives the text to store.
std::string ListWithId(std::string_view text, std::string_view id);

}  // namespace server
