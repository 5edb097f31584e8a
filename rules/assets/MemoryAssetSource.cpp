/*
 * Stores finished asset structs in per-type maps and serves them by exact path. The Add and Load
 * methods are thin wrappers over Put and Get, with the overload or method name choosing the map,
 * while List merges the paths of all the maps. Nothing is parsed or resolved, so an asset must
 * already contain the dice, faces or layouts it uses.
 */
#include "rules/assets/MemoryAssetSource.h"

#include <algorithm>

#include "rules/assets/AssetPaths.h"

namespace ZEV::Rules {

namespace {

// Overwrites any name the caller set. Adding a path again replaces the entry, but pointers handed
// out earlier keep the old asset alive and unchanged.
template <typename T>
void Put(std::map<std::string, std::shared_ptr<const T>>& map, std::string_view path, T asset) {
    asset.name = AssetPaths::NameOf(path);
    map[std::string(path)] = std::make_shared<const T>(std::move(asset));
}

template <typename T>
std::shared_ptr<const T> Get(const std::map<std::string, std::shared_ptr<const T>>& map,
                             std::string_view path) {
    auto it = map.find(std::string(path));
    return it == map.end() ? nullptr : it->second;
}

// Searching for '/' after the prefix drops deeper paths: for "BoardLayout/", "BoardLayout/Classic"
// is kept and "BoardLayout/PresetConfig/A" is not.
template <typename T>
void Collect(const std::map<std::string, std::shared_ptr<const T>>& map, const std::string& prefix,
             std::vector<std::string>& out) {
    for (const auto& [path, asset] : map)
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
            out.push_back(path);
}

}  // namespace

void MemoryAssetSource::Add(std::string_view p, LayoutSO a) {
    Put(layouts_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, DiceFaceSO a) {
    Put(faces_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, DiceSO a) {
    Put(dice_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, FixedDicesSO a) {
    Put(fixedDices_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, GameConfigSO a) {
    Put(gameConfigs_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, BoardPresetSO a) {
    Put(presets_, p, std::move(a));
}
void MemoryAssetSource::Add(std::string_view p, MainPropsSO a) {
    Put(props_, p, std::move(a));
}

std::shared_ptr<const LayoutSO> MemoryAssetSource::LoadLayout(std::string_view p) {
    return Get(layouts_, p);
}
std::shared_ptr<const DiceFaceSO> MemoryAssetSource::LoadDiceFace(std::string_view p) {
    return Get(faces_, p);
}
std::shared_ptr<const DiceSO> MemoryAssetSource::LoadDice(std::string_view p) {
    return Get(dice_, p);
}
std::shared_ptr<const FixedDicesSO> MemoryAssetSource::LoadFixedDices(std::string_view p) {
    return Get(fixedDices_, p);
}
std::shared_ptr<const GameConfigSO> MemoryAssetSource::LoadGameConfig(std::string_view p) {
    return Get(gameConfigs_, p);
}
std::shared_ptr<const BoardPresetSO> MemoryAssetSource::LoadBoardPreset(std::string_view p) {
    return Get(presets_, p);
}
std::shared_ptr<const MainPropsSO> MemoryAssetSource::LoadMainProps(std::string_view p) {
    return Get(props_, p);
}

std::vector<std::string> MemoryAssetSource::List(std::string_view folder) {
    std::string prefix(folder);
    // The closing slash stops "Dice" from matching a sibling such as "DiceExtra/A". An empty
    // folder stays empty and lists the paths without a slash.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> paths;
    Collect(layouts_, prefix, paths);
    Collect(faces_, prefix, paths);
    Collect(dice_, prefix, paths);
    Collect(fixedDices_, prefix, paths);
    Collect(gameConfigs_, prefix, paths);
    Collect(presets_, prefix, paths);
    Collect(props_, prefix, paths);
    // Sorting must come first, because unique removes only neighbouring repeats; a path repeats
    // when assets of different types share it.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace ZEV::Rules
