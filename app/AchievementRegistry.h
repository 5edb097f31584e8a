#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The achievements table as data ("Achievements/Registry"): one row per achievement, in index order.
struct AchievementRow {
    int32_t index = 0;
    std::string key;   // "ZEVACH_" + (index + 1)
    std::string name;  // the AchievementNames value
    int32_t max = 1;
    std::string group;  // base, classic, daily, forest or desert
    std::string raisedBy;
};

namespace AchievementRegistry {

inline constexpr const char* kPath = "Achievements/Registry";
inline constexpr int32_t kRowCount = 83;

// The group that holds the index ("" outside 0..82).
std::string_view GroupOf(int32_t index);

// The rows of a registry text, or why it is refused (naming the row at fault).
std::variant<std::vector<AchievementRow>, std::string> Parse(std::string_view text);

// The table from the resources; a missing or refused table logs its error and gives no rows.
std::vector<AchievementRow> Load();

}  // namespace AchievementRegistry
