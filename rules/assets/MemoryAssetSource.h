/*
 * Holds assets in memory behind the IAssetSource interface, so code that loads assets can run
 * without files or JSON. The type of the argument to Add picks the map, and each Load looks only
 * in the map of its own type, so a path added as one type is not found as another. Add an asset
 * before it is loaded; until then Load gives nullptr.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/assets/IAssetSource.h"

namespace ZEV::Rules {

// Assets built in code, for tests. Nothing is validated here (tests may want odd assets); call the
// Validate functions where a test needs that. Add() names the asset after its path.
class MemoryAssetSource : public IAssetSource {
public:
    // Takes the asset by value, so later changes to the caller's copy have no effect.
    void Add(std::string_view resourcePath, LayoutSO asset);
    void Add(std::string_view resourcePath, DiceFaceSO asset);
    void Add(std::string_view resourcePath, DiceSO asset);
    void Add(std::string_view resourcePath, FixedDicesSO asset);
    void Add(std::string_view resourcePath, GameConfigSO asset);
    void Add(std::string_view resourcePath, BoardPresetSO asset);
    void Add(std::string_view resourcePath, MainPropsSO asset);

    // Repeated loads of a path share one object until Add replaces it.
    std::shared_ptr<const LayoutSO> LoadLayout(std::string_view resourcePath) override;
    std::shared_ptr<const DiceFaceSO> LoadDiceFace(std::string_view resourcePath) override;
    std::shared_ptr<const DiceSO> LoadDice(std::string_view resourcePath) override;
    std::shared_ptr<const FixedDicesSO> LoadFixedDices(std::string_view resourcePath) override;
    std::shared_ptr<const GameConfigSO> LoadGameConfig(std::string_view resourcePath) override;
    std::shared_ptr<const BoardPresetSO> LoadBoardPreset(std::string_view resourcePath) override;
    std::shared_ptr<const MainPropsSO> LoadMainProps(std::string_view resourcePath) override;
    std::vector<std::string> List(std::string_view folder) override;

private:
    // Separate maps let the same path exist once per type; List reports such a path once.
    std::map<std::string, std::shared_ptr<const LayoutSO>> layouts_;
    std::map<std::string, std::shared_ptr<const DiceFaceSO>> faces_;
    std::map<std::string, std::shared_ptr<const DiceSO>> dice_;
    std::map<std::string, std::shared_ptr<const FixedDicesSO>> fixedDices_;
    std::map<std::string, std::shared_ptr<const GameConfigSO>> gameConfigs_;
    std::map<std::string, std::shared_ptr<const BoardPresetSO>> presets_;
    std::map<std::string, std::shared_ptr<const MainPropsSO>> props_;
};

}  // namespace ZEV::Rules
