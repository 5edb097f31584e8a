#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Enums.h"

// The expansion whose colours a trophy tile takes: the classic, forest and desert groups; none for the
// general trophies, which keep the tile's own colours.
std::optional<ZEV::Rules::Expansion> TrophyTheme(int32_t id);

// A locked trophy's icon is shown at this opacity.
inline constexpr float kLockedTrophyAlpha = 0.6f;

// The three showcase places of a selection in the order chosen, -1 for a missing one.
std::vector<int32_t> ShowcaseOfSelection(const std::vector<int32_t>& selectedInOrder);
// The stored showcase record: {"trophie1":12,"trophie2":70,"trophie3":3}.
std::string ShowcaseRecord(const std::vector<int32_t>& showcase);
