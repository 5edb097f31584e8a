#pragma once

#include <string>
#include <string_view>

// Resource folders of the configuration assets; the rules store asset names and load prefix + name.
namespace ZEV::Rules::AssetPaths {

inline constexpr std::string_view Layouts = "BoardLayout/";
inline constexpr std::string_view Dice = "Dice/";
inline constexpr std::string_view SpecialFaces = "DiceFaces/Base/";
inline constexpr std::string_view FixedDices = "FixedDices/";
inline constexpr std::string_view PresetFolder = "BoardLayout/PresetConfig";
inline constexpr std::string_view LevelFolder = "GameConfig/Levels";
inline constexpr std::string_view MainProps = "PropsConfig/MainPropsSO";

inline std::string Join(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

// The asset name is the last component of its resource path.
inline std::string NameOf(std::string_view resourcePath) {
    auto slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

}  // namespace ZEV::Rules::AssetPaths
