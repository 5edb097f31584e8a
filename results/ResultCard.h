#pragma once

#include <array>
#include <cstdint>

#include "rules/Readonly.h"

// What the result popup and the share card show of a finished board: the category values, which optional
// rows appear, and the multiplier icon of each category.
namespace ResultCard {

enum class Category { Exit, Center, Highway, Railway, Villages, Expansion, Goal, Error };
inline constexpr int kCategoryCount = 8;

// The icon beside a category by its multiplier: none at 1.
enum class MultiplierIcon { None, Negative, Zero, Positive };
MultiplierIcon IconFor(int32_t multiplier);

struct Content {
    std::array<int32_t, kCategoryCount> values{};  // by Category
    int32_t total = 0;                             // every value, errors included
    bool expansionRow = false;
    bool goalRow = false;
    bool villagesRow = false;
    std::array<MultiplierIcon, kCategoryCount> icons{};
};

Content Plan(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState);

}  // namespace ResultCard
