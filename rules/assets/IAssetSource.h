#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/assets/BoardPresetSO.h"
#include "rules/assets/DiceFaceSO.h"
#include "rules/assets/DiceSO.h"
#include "rules/assets/FixedDicesSO.h"
#include "rules/assets/GameConfigSO.h"
#include "rules/assets/LayoutSO.h"
#include "rules/assets/PropsSO.h"

namespace ZEV::Rules {

// Where the rules get their configuration assets, by resource path ("BoardLayout/Classic", "Dice/Base0").
// A missing asset gives nullptr; an asset that exists but is broken throws AssetError.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;

    virtual std::shared_ptr<const LayoutSO> LoadLayout(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const DiceFaceSO> LoadDiceFace(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const DiceSO> LoadDice(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const FixedDicesSO> LoadFixedDices(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const GameConfigSO> LoadGameConfig(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const BoardPresetSO> LoadBoardPreset(std::string_view resourcePath) = 0;
    virtual std::shared_ptr<const MainPropsSO> LoadMainProps(std::string_view resourcePath) = 0;

    // Resource paths of the assets directly inside a folder ("BoardLayout/PresetConfig"), sorted by path.
    virtual std::vector<std::string> List(std::string_view folder) = 0;
};

}  // namespace ZEV::Rules
