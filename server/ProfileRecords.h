#pragma once

#include <string_view>

namespace server {

// A showcase record: exactly {"trophie1", "trophie2", "trophie3"}, each a trophy id 0 to 82 or -1 (empty).
bool IsValidShowcaseRecord(std::string_view text);
// An avatar choice: the decimal text of 0 to 29, or empty for none.
bool IsValidAvatarId(std::string_view text);

}  // namespace server
