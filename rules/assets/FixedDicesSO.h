#pragma once

#include <string>
#include <vector>

#include "rules/assets/DiceFaceSO.h"

namespace ZEV::Rules {

// Scripted route faces ("FixedDices/" + name): entry t holds the four faces of turn t.
struct FixedDicesSO {
    std::string name;
    std::vector<std::vector<DiceFaceSO>> faces =
        std::vector<std::vector<DiceFaceSO>>(7, std::vector<DiceFaceSO>(4));

    bool operator==(const FixedDicesSO&) const = default;
};

}  // namespace ZEV::Rules
