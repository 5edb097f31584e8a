#pragma once

#include <string_view>

namespace server {

// A showcase record: exactly {"trophie1", "trophie2", "trophie3"}, each a trophy id 0 to 82 or -1 (empty).
bool IsValidShowcaseRecord(std::string_view text);
// The player's experience "exp": the decimal text of an integer from 0 to 123750 (level 100).
bool IsValidExperience(std::string_view text);
// The decks record "Expansions": an object of deck entries, each an object whose "Exp", when present, is an
// integer from 0 to 1125 (deck level 10).
bool IsValidDecksRecord(std::string_view text);
// An avatar choice: the decimal text of 0 to 29, or empty for none.
bool IsValidAvatarId(std::string_view text);

}  // namespace server
