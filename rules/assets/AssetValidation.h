#pragma once

#include <string_view>

#include "rules/ZEVRulesConfig.h"
#include "rules/assets/BoardPresetSO.h"
#include "rules/assets/DiceFaceSO.h"
#include "rules/assets/DiceSO.h"
#include "rules/assets/FixedDicesSO.h"
#include "rules/assets/GameConfigSO.h"
#include "rules/assets/LayoutSO.h"

// Each function throws AssetError naming the asset and the field. `asset` is the label used in the
// message (the resource path when loaded); empty means the asset's own name.
namespace ZEV::Rules::AssetValidation {

// 9×9; ring corners Border; other ring squares Border or an exit; no exit inside; at most 12 exits.
void ValidateLayout(const LayoutSO& layout, std::string_view asset = {});
// Declared types; links only on the sides N, W, E, S; orientations a prefix of Rotations (1, 2, 4 or 8).
void ValidateDiceFace(const DiceFaceSO& face, std::string_view asset = {});
// Six valid faces with distinct names.
void ValidateDice(const DiceSO& dice, std::string_view asset = {});
// At least one entry; four faces in each.
void ValidateFixedDices(const FixedDicesSO& fixed, std::string_view asset = {});
void ValidateGameConfig(const GameConfigSO& config, std::string_view asset = {});
void ValidateBoardPreset(const BoardPresetSO& preset, std::string_view asset = {});
// What the rulebook set-up relies on: four route dice, six special faces, two expansion dice with Wood
// or Desert, at most three goals, entries when dice are fixed, pre-placed cells inside with a hidden die.
void ValidateRulesConfig(const PublicAndInterfaces::ZEVRulesConfig& config,
                         std::string_view label = "match configuration");

// Shared by game configurations, presets and match configurations.
void ValidatePrePlaced(const PrePlacedDict& prePlaced, bool hasHiddenDie, std::string_view asset);

}  // namespace ZEV::Rules::AssetValidation
