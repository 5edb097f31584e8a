/*
 * Flattens a loaded game configuration asset into the plain match configuration. Dice, faces,
 * scripted turns and the layout are reduced to names, numbers and flags are copied across, and the
 * asset is only read. Optional parts that are absent become an empty name or an empty list instead
 * of an error.
 */
#include "rules/assets/RulesConfigFromAsset.h"

#include <algorithm>

namespace ZEV::Rules {

using PublicAndInterfaces::ZEVRulesConfig;

ZEVRulesConfig MakeRulesConfig(const GameConfigSO& so, GameType gameType) {
    auto diceNames = [](const std::vector<DiceSO>& dice) {
        std::vector<std::string> names;
        for (const auto& d : dice) names.push_back(d.name);
        return names;
    };
    ZEVRulesConfig c;
    c.gameType = gameType;
    // A random seed is passed on as -1, and fixedSeed is then ignored; with the flag off, a
    // fixedSeed of 42 arrives as 42.
    c.randomSeed = so.hasRandomSeed ? -1 : so.fixedSeed;
    c.boardLayoutName = so.layout ? so.layout->name : std::string();
    c.baseDiceNames = diceNames(so.baseDices);
    for (const auto& face : so.specialDiceFaces) c.specialDiceNames.push_back(face.name);
    c.expansionDiceNames = diceNames(so.expansionDices);
    c.availableExpansion = so.activeExpansion;
    c.availableGoals = so.goals;
    c.fixedDices = so.hasFixedDices ? 1 : 0;
    // The flag alone sets fixedDices: without a fixedDicesSO it is still 1 and the list stays
    // empty. A script of nine turns gives seven entries, one of three gives three.
    if (so.hasFixedDices && so.fixedDicesSO) {
        // Seven scripted turns; a shorter script stops early and later turns are rolled.
        size_t turns = std::min<size_t>(7, so.fixedDicesSO->faces.size());
        for (size_t t = 0; t < turns; ++t) {
            std::vector<std::string> entry;
            for (const auto& face : so.fixedDicesSO->faces[t]) entry.push_back(face.name);
            c.fixedDicesList.push_back(std::move(entry));
        }
    }
    c.turnCount = so.turnCount;
    c.hiddenDiceName = so.hiddenDice ? so.hiddenDice->name : std::string();
    c.prePlacedDict = so.prePlacedDict;
    c.earlyGoalValue = so.earlyGoalValue;
    c.lateGoalValue = so.lateGoalValue;
    c.networkScoreMultiplier = so.networkScoreMultiplier;
    c.centralScoreMultiplier = so.centralScoreMultiplier;
    c.highwayScoreMultiplier = so.highwayScoreMultiplier;
    c.railwayScoreMultiplier = so.railwayScoreMultiplier;
    c.villagesScoreMultiplier = so.villagesScoreMultiplier;
    c.expansionScoreMultiplier = so.expansionScoreMultiplier;
    c.errorScoreMultiplier = so.erroreScoreMultiplier;
    c.goalScoreMultiplier = so.goalScoreMultiplier;
    c.useCustomBaseDices = so.useCustomBaseDices;
    c.useCustomSpecialDices = so.useCustomSpecialDices;
    return c;
}

}  // namespace ZEV::Rules
