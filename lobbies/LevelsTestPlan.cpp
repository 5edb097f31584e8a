/*
 * Works out the level-test page's buttons and checks pasted game texts, with no state between
 * calls. ListLevels sorts the asset paths, passes the last segment of each to ParseLevelName and
 * keeps those that parse. LevelConfigPath goes the other way, from two numbers to a path.
 */
#include "lobbies/LevelsTestPlan.h"

#include <algorithm>
#include <charconv>

#include "app/GameInstance.h"
#include "app/GameText.h"

namespace LevelsTestPlan {

namespace {

std::optional<int> Decimal(std::string_view text) {
    // Six digits at most, so the largest value, 999999, fits an int.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus, so signs are refused here; "12a" fails because parsing
    // stops before the end of the text.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
        text.front() == '+')
        return std::nullopt;
    return value;
}

std::string_view NameOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<Level> ParseLevelName(std::string_view assetName) {
    const size_t underscore = assetName.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view head = assetName.substr(0, underscore);
    // The dash must stand before the first underscore: "a_1-2" has the head "a" and gives none.
    const size_t dash = head.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto world = Decimal(head.substr(0, dash));
    const auto level = Decimal(head.substr(dash + 1));
    if (!world || !level) return std::nullopt;
    Level parsed;
    parsed.world = *world;
    parsed.level = *level;
    // Built from the numbers, so "02-3_Config" is labelled "2-3".
    parsed.label = std::to_string(*world) + "-" + std::to_string(*level);
    return parsed;
}

std::vector<Level> ListLevels(const std::vector<std::string>& paths, bool expansionsOnly) {
    std::vector<std::string> ordered = paths;
    std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
        const std::string_view na = NameOf(a), nb = NameOf(b);
        // The length includes what follows the underscore, so "1-10_A" (6) sorts before
        // "1-2_Config" (10).
        if (na.size() != nb.size()) return na.size() < nb.size();
        return na < nb;
    });
    std::vector<Level> levels;
    for (const std::string& path : ordered) {
        auto level = ParseLevelName(NameOf(path));
        if (!level || (expansionsOnly && level->world <= kLastBaseWorld)) continue;
        level->path = path;
        levels.push_back(std::move(*level));
    }
    return levels;
}

std::string LevelConfigPath(int world, int level) {
    return std::string(kLevelsFolder) + "/" + std::to_string(world) + "-" + std::to_string(level) + "_Config";
}

std::string SeedPart(std::string_view load) {
    // Without a separator find gives npos, and substr then takes the whole text.
    const size_t dollar = load.find(GameText::kPartSeparator);
    return std::string(load.substr(0, dollar)) + GameText::kPartSeparator;
}

std::optional<std::string> Unreadable(std::string_view load) {
    GameInstance game;
    // The configuration must be read first, because the causes are read with the seed held in this
    // temporary game.
    if (auto read = GameText::StringToConfig(load, game); !read) return read.error;
    if (auto causes = GameText::StringToCauses(load, game.config.randomSeed); !causes) return causes.error;
    return std::nullopt;
}

}  // namespace LevelsTestPlan
