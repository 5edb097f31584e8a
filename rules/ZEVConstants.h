/*
 * Holds compile-time values only, which includers can use without a definition in a source file.
 * ZEVBoard sizes its arrays from the board dimensions here, so changing them changes its type and
 * its inner square.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Layout sizes, default asset names and score tables of the rules.
struct ZEVConstants {
    // Includes one ring cell at either end, so 9 leaves 7 inner columns.
    static constexpr int32_t CentralBoardSizeX = 9;
    static constexpr int32_t CentralBoardSizeY = 9;
    static constexpr int32_t SurroundingCellSize = 4;
    static constexpr int32_t InvalidRandomSeed = -1;
    static constexpr std::string_view BaseBoardLayout = "Classic";
    static constexpr std::string_view ChallengeBoardLayout = "Challenge";

    // One entry per die, so a repeated name stands for several dice; the length equals
    // ZEVDices::kBaseDiceCount.
    static constexpr std::array<std::string_view, 4> BaseDiceSetup{"Base0", "Base0", "Base0", "Base1"};
    static constexpr std::array<std::string_view, 4> ChallengeDiceSetup{"Base0", "Base0", "Challenge0", "Challenge1"};
    // Six names, equal to ZEVDices::kSpecialFaceCount.
    static constexpr std::array<std::string_view, 6> SpecialDiceSetup{"Special0", "Special1", "Special2",
                                                                      "Special3", "Special4", "Special5"};
    static constexpr std::array<std::string_view, 3> BaseGoalStep{"Goal0", "Goal1", "Goal2"};
    static constexpr std::array<std::string_view, 2> BaseExpansionSetup{"None", "None"};
    static constexpr std::array<std::string_view, 2> WoodExpansionDiceSetup{"Wood0", "Wood0"};
    static constexpr std::array<std::string_view, 2> DesertExpansionDiceSetup{"Desert0", "Desert1"};
    // Entry n-1 scores one network joining n exits.
    static constexpr std::array<int32_t, 12> ConnectedExitScores{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 45};
    // Valid indexes are 0 to 4, so a larger count needs capping before a lookup.
    static constexpr std::array<int32_t, 5> VillagesScore{0, 2, 4, 6, 8};
};
