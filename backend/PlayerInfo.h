#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "rules/Enums.h"

// The public profile of a player; the fetches fill it.
struct PlayerInfo {
    int32_t exp = 0;
    std::map<ZEV::Rules::Expansion, int32_t> deckExp;
    std::map<int32_t, bool> unlockedTrophies;
    std::vector<int32_t> trophyShowcase;  // -1 for an empty place
    std::vector<int32_t> selectedTrophyShowcase;
    std::vector<int32_t> allTrophyShowcase;
    int32_t redeemedPoints = 0;
};
