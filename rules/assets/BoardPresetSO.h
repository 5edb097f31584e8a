#pragma once

#include <optional>
#include <string>

#include "rules/assets/DiceSO.h"
#include "rules/assets/GameConfigSO.h"
#include "rules/assets/LayoutSO.h"

namespace ZEV::Rules {

// A board choice of game setup; all presets live under "BoardLayout/PresetConfig", named prefix_N.
struct BoardPresetSO {
    std::string name;
    LayoutSO layout;
    std::optional<LayoutSO> noMountainsLayout;  // the same board without its mountains
    bool hasPrePlacedDices = false;
    std::optional<DiceSO> hiddenDice;
    PrePlacedDict prePlacedDict;

    bool HasMountains() const { return hasPrePlacedDices && layout.HasContent(CellSpecialContent::Mountain); }

    template <typename Generator>
    void RandomizeMountainOrientations(Generator& generator) {
        ZEV::Rules::RandomizeMountainOrientations(layout, prePlacedDict, generator);
    }

    bool operator==(const BoardPresetSO&) const = default;
};

}  // namespace ZEV::Rules
