#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The decisions of the level-test page, kept apart from its nodes.
namespace LevelsTestPlan {

inline constexpr const char* kLevelsFolder = "GameConfig/Levels";
inline constexpr const char* kButtonTemplate = "Buttons/ZEVOT/Button_LevelTest";
inline constexpr int kLastBaseWorld = 20;  // the expansions' worlds come after it

struct Level {
    int world = 0;
    int level = 0;
    std::string path;   // resource path of the level's configuration asset
    std::string label;  // "2-3"
};

// World and level of an asset name "<world>-<level>_<anything>"; none for any other name.
std::optional<Level> ParseLevelName(std::string_view assetName);

// The buttons of the list, in order: shorter names first, then by name, so 1-2 comes before 1-10. Paths whose
// names do not follow the pattern are left out; with expansionsOnly only worlds above 20 are kept.
std::vector<Level> ListLevels(const std::vector<std::string>& paths, bool expansionsOnly);

// "GameConfig/Levels/2-3_Config".
std::string LevelConfigPath(int world, int level);

// The configuration part of a game text and a "$": a text without "$" is taken whole.
std::string SeedPart(std::string_view load);

// Why a pasted game text cannot start a game; none when it can.
std::optional<std::string> Unreadable(std::string_view load);

}  // namespace LevelsTestPlan
