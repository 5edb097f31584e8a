#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/Enums.h"

namespace ZEV::Rules {

// Decoration placed around the finished board; how it is picked belongs to the game-over scene.
struct PropsSO {
    struct PropsGroup {
        std::string baseName;
        int32_t weigth = 0;
        int32_t variantCount = 0;
        bool operator==(const PropsGroup&) const = default;
    };

    std::vector<int32_t> centerWeights = std::vector<int32_t>(5, 0);
    std::vector<PropsGroup> centerPropsGroups;
    std::vector<int32_t> outerWeigths = std::vector<int32_t>(5, 0);
    std::vector<PropsGroup> outerPropsGroups;

    // A weight array that does not hold exactly five entries becomes five zeros.
    void OnValidate() {
        if (centerWeights.size() != 5) centerWeights.assign(5, 0);
        if (outerWeigths.size() != 5) outerWeigths.assign(5, 0);
    }

    bool operator==(const PropsSO&) const = default;
};

// "PropsConfig/MainPropsSO": one decoration set per expansion, in authored order.
struct MainPropsSO {
    std::string name;
    std::vector<std::pair<Expansion, PropsSO>> propsDict;

    const PropsSO* Find(Expansion expansion) const {
        for (const auto& [key, props] : propsDict)
            if (key == expansion) return &props;
        return nullptr;
    }

    bool operator==(const MainPropsSO&) const = default;
};

}  // namespace ZEV::Rules
