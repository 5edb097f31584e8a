#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/CellIndex.h"
#include "rules/Enums.h"

namespace ZEV::PublicAndInterfaces {

using Rules::Expansion;
using Rules::GameType;
using Rules::GoalType;

// The configuration of one match. The save text writes it field by field, so the field order is binding.
// Empty strings and lists stand for "not given".
struct ZEVRulesConfig {
    struct PrePlacedCell {
        int32_t faceIndex = 0;
        Rotations rotation = Rotations::Base;
        PrePlacedCell() = default;
        PrePlacedCell(int32_t face, Rotations rot) : faceIndex(face), rotation(rot) {}
        bool operator==(const PrePlacedCell&) const = default;
    };

    // Keeps insertion order, which the save text and set-up follow.
    struct PrePlacedDict {
        std::vector<std::pair<CellIndex, PrePlacedCell>> entries;

        const PrePlacedCell* Find(CellIndex cell) const {
            for (const auto& [key, value] : entries)
                if (key == cell) return &value;
            return nullptr;
        }
        bool ContainsKey(CellIndex cell) const { return Find(cell) != nullptr; }
        // Like a dictionary's Add: the first entry for a cell wins.
        bool TryAdd(CellIndex cell, PrePlacedCell value) {
            if (ContainsKey(cell)) return false;
            entries.emplace_back(cell, value);
            return true;
        }
        size_t Count() const { return entries.size(); }
        bool empty() const { return entries.empty(); }
        bool operator==(const PrePlacedDict&) const = default;
    };

    GameType gameType = GameType::Custom;
    int32_t randomSeed = 0;
    std::string boardLayoutName;                      // empty: the classic layout
    std::vector<std::string> baseDiceNames;           // "Dice/" + name, four route dice
    std::vector<std::string> specialDiceNames;        // "DiceFaces/Base/" + name, six
    Expansion availableExpansion = Expansion::None;
    std::vector<std::string> expansionDiceNames;      // read only for Wood and Desert
    std::vector<GoalType> availableGoals;             // at most three
    int32_t fixedDices = 0;                           // 1: route faces come from fixedDicesList
    std::vector<std::vector<std::string>> fixedDicesList;
    int32_t turnCount = 0;
    std::string hiddenDiceName;                       // empty: none
    PrePlacedDict prePlacedDict;
    int32_t earlyGoalValue = 0;
    int32_t lateGoalValue = 0;
    int32_t networkScoreMultiplier = 0;
    int32_t centralScoreMultiplier = 0;
    int32_t highwayScoreMultiplier = 0;
    int32_t railwayScoreMultiplier = 0;
    int32_t villagesScoreMultiplier = 0;
    int32_t expansionScoreMultiplier = 0;
    int32_t errorScoreMultiplier = 0;
    int32_t goalScoreMultiplier = 0;
    bool useCustomBaseDices = false;
    bool useCustomSpecialDices = false;

    ZEVRulesConfig() = default;

    // Argument order differs from field order on purpose (expansion dice before the expansion, goal
    // multiplier before the error multiplier): callers were written against this order.
    ZEVRulesConfig(GameType gameTypeValue, int32_t randomSeedValue, std::string boardLayoutNameValue,
                   std::vector<std::string> baseDiceNamesValue, std::vector<std::string> specialDiceNamesValue,
                   std::vector<std::string> expansionDiceNamesValue, Expansion availableExpansionValue,
                   std::vector<GoalType> availableGoalsValue, int32_t fixedDicesValue,
                   std::vector<std::vector<std::string>> fixedDicesListValue, int32_t turnCountValue,
                   std::string hiddenDiceNameValue, PrePlacedDict prePlacedDictValue, int32_t earlyGoalValueValue,
                   int32_t lateGoalValueValue, int32_t networkScoreMultiplierValue,
                   int32_t centralScoreMultiplierValue, int32_t highwayScoreMultiplierValue,
                   int32_t railwayScoreMultiplierValue, int32_t villagesScoreMultiplierValue,
                   int32_t expansionScoreMultiplierValue, int32_t goalScoreMultiplierValue,
                   int32_t errorScoreMultiplierValue, bool useCustomBaseDicesValue, bool useCustomSpecialDicesValue)
        : gameType(gameTypeValue),
          randomSeed(randomSeedValue),
          boardLayoutName(std::move(boardLayoutNameValue)),
          baseDiceNames(std::move(baseDiceNamesValue)),
          specialDiceNames(std::move(specialDiceNamesValue)),
          availableExpansion(availableExpansionValue),
          expansionDiceNames(std::move(expansionDiceNamesValue)),
          availableGoals(std::move(availableGoalsValue)),
          fixedDices(fixedDicesValue),
          fixedDicesList(std::move(fixedDicesListValue)),
          turnCount(turnCountValue),
          hiddenDiceName(std::move(hiddenDiceNameValue)),
          prePlacedDict(std::move(prePlacedDictValue)),
          earlyGoalValue(earlyGoalValueValue),
          lateGoalValue(lateGoalValueValue),
          networkScoreMultiplier(networkScoreMultiplierValue),
          centralScoreMultiplier(centralScoreMultiplierValue),
          highwayScoreMultiplier(highwayScoreMultiplierValue),
          railwayScoreMultiplier(railwayScoreMultiplierValue),
          villagesScoreMultiplier(villagesScoreMultiplierValue),
          expansionScoreMultiplier(expansionScoreMultiplierValue),
          errorScoreMultiplier(errorScoreMultiplierValue),
          goalScoreMultiplier(goalScoreMultiplierValue),
          useCustomBaseDices(useCustomBaseDicesValue),
          useCustomSpecialDices(useCustomSpecialDicesValue) {}

    bool IsExpansionUsed(Expansion e) const { return e == availableExpansion; }
    Expansion GetExpansionUsed() const { return availableExpansion; }

    bool operator==(const ZEVRulesConfig&) const = default;
};

}  // namespace ZEV::PublicAndInterfaces
