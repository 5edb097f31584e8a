#pragma once

#include <string>
#include <vector>

#include "rules/assets/DiceFaceSO.h"

namespace ZEV::Rules {

// A die ("Dice/" + name). Face i shows in DiceState i. A vector so that a wrong count can be refused.
struct DiceSO {
    std::string name;
    std::vector<DiceFaceSO> faces = std::vector<DiceFaceSO>(6);

    bool operator==(const DiceSO&) const = default;
};

}  // namespace ZEV::Rules
