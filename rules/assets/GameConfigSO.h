/*
 * Holds a complete game setup as plain data, with its layout, dice and faces embedded by value, so
 * copying a configuration copies them too. The free function template turns pre-placed entries
 * that stand on mountains, and the member of the same name applies it to the configuration's own
 * layout and entries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/Enums.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/assets/DiceSO.h"
#include "rules/assets/FixedDicesSO.h"
#include "rules/assets/LayoutSO.h"

namespace ZEV::Rules {

using PrePlacedDict = PublicAndInterfaces::ZEVRulesConfig::PrePlacedDict;

// Entries of prePlacedDict standing on a Mountain square of the layout get a uniform orientation 0..7.
// Authoring helper: the running game never calls it, so it takes the caller's generator.
template <typename Generator>
void RandomizeMountainOrientations(const LayoutSO& layout, PrePlacedDict& prePlaced, Generator& generator) {
    if (!layout.HasContent(CellSpecialContent::Mountain)) return;
    // Both bounds are included, giving eight equally likely orientations.
    std::uniform_int_distribution<int32_t> draw(0, 7);
    for (auto& [cell, placed] : prePlaced.entries) {
        // Cells outside the layout keep their rotation; the test must come before ContentAt is
        // asked about them.
        if (cell.x < 0 || cell.y < 0 || cell.x >= layout.SizeX() || cell.y >= layout.SizeY()) continue;
        if (layout.ContentAt(cell.x, cell.y) == CellSpecialContent::Mountain)
            placed.rotation = static_cast<::Rotations>(draw(generator));
    }
}

// A complete game (levels under "GameConfig/Levels/", the tutorial's game). Field order as authored.
struct GameConfigSO {
    std::string name;
    bool useCustomBaseDices = false;
    bool useCustomSpecialDices = false;
    bool hasRandomSeed = true;
    int32_t fixedSeed = -1;
    std::optional<LayoutSO> layout;
    // Position matters: face i of a fixed dice entry is matched by name against die i.
    std::vector<DiceSO> baseDices;
    std::vector<DiceFaceSO> specialDiceFaces;
    std::vector<DiceSO> expansionDices;
    Expansion activeExpansion = Expansion::None;
    std::vector<GoalType> goals;
    bool hasFixedDices = false;
    // Validation requires a value here when hasFixedDices is set.
    std::optional<FixedDicesSO> fixedDicesSO;
    int32_t turnCount = 0;
    bool hasPrePlacedDices = false;
    // Validation requires this die as soon as prePlacedDict has an entry, since each entry's
    // faceIndex selects one of its faces.
    std::optional<DiceSO> hiddenDice;
    PrePlacedDict prePlacedDict;
    int32_t earlyGoalValue = 0;
    int32_t lateGoalValue = 0;
    int32_t networkScoreMultiplier = 0;
    int32_t centralScoreMultiplier = 0;
    int32_t highwayScoreMultiplier = 0;
    int32_t railwayScoreMultiplier = 0;
    int32_t villagesScoreMultiplier = 0;
    int32_t expansionScoreMultiplier = 0;
    int32_t goalScoreMultiplier = 0;
    int32_t erroreScoreMultiplier = 0;

    bool HasExpansion() const {
        return activeExpansion == Expansion::Wood || activeExpansion == Expansion::Desert;
    }

    template <typename Generator>
    void RandomizeMountainOrientations(Generator& generator) {
        // Without a layout nothing is changed and the generator is not advanced.
        if (layout) ZEV::Rules::RandomizeMountainOrientations(*layout, prePlacedDict, generator);
    }

    bool operator==(const GameConfigSO&) const = default;
};

}  // namespace ZEV::Rules
