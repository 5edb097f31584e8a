#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/assets/IAssetSource.h"
#include "rules/assets/IAssetTextStore.h"

namespace ZEV::Rules {

// Parses the JSON assets of a text store, resolves the assets they reference, validates each one and
// keeps the result, so a die named four times is read once. Schemas: assets/resources/README.md.
class JsonAssetSource : public IAssetSource {
public:
    explicit JsonAssetSource(std::unique_ptr<IAssetTextStore> store);

    std::shared_ptr<const LayoutSO> LoadLayout(std::string_view resourcePath) override;
    std::shared_ptr<const DiceFaceSO> LoadDiceFace(std::string_view resourcePath) override;
    std::shared_ptr<const DiceSO> LoadDice(std::string_view resourcePath) override;
    std::shared_ptr<const FixedDicesSO> LoadFixedDices(std::string_view resourcePath) override;
    std::shared_ptr<const GameConfigSO> LoadGameConfig(std::string_view resourcePath) override;
    std::shared_ptr<const BoardPresetSO> LoadBoardPreset(std::string_view resourcePath) override;
    std::shared_ptr<const MainPropsSO> LoadMainProps(std::string_view resourcePath) override;
    std::vector<std::string> List(std::string_view folder) override;

    IAssetTextStore& Store() { return *store_; }

private:
    template <typename T, typename Parse>
    std::shared_ptr<const T> LoadCached(std::map<std::string, std::shared_ptr<const T>>& cache,
                                        std::string_view resourcePath, Parse parse);

    std::unique_ptr<IAssetTextStore> store_;
    std::map<std::string, std::shared_ptr<const LayoutSO>> layouts_;
    std::map<std::string, std::shared_ptr<const DiceFaceSO>> faces_;
    std::map<std::string, std::shared_ptr<const DiceSO>> dice_;
    std::map<std::string, std::shared_ptr<const FixedDicesSO>> fixedDices_;
    std::map<std::string, std::shared_ptr<const GameConfigSO>> gameConfigs_;
    std::map<std::string, std::shared_ptr<const BoardPresetSO>> presets_;
    std::map<std::string, std::shared_ptr<const MainPropsSO>> props_;
};

// The game's asset folder on disk (the tests pass JUNCTION_ASSETS_DIR).
class FileAssetSource : public JsonAssetSource {
public:
    explicit FileAssetSource(const std::filesystem::path& root);
};

}  // namespace ZEV::Rules
