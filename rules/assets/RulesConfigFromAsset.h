#pragma once

#include "rules/Enums.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/assets/GameConfigSO.h"

namespace ZEV::Rules {

// The match configuration of a game configuration asset, field by field.
PublicAndInterfaces::ZEVRulesConfig MakeRulesConfig(const GameConfigSO& configSO, GameType gameType);

}  // namespace ZEV::Rules
