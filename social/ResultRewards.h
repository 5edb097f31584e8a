#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ZEVAchievementManager.h"
#include "rules/Enums.h"

// The rewards of the result screens, worked out without any node: who won an online game, which
// achievements that raises, and how much player and deck experience a result grants.
namespace ResultRewards {

inline constexpr int32_t kMaxExperience = 123750;    // level 100
inline constexpr int32_t kMaxDeckExperience = 1125;  // deck level 10

// The deck experience a result may still add to a deck holding `current`: the gain, cut so the deck stops at
// its top, never below 0. A player without that deck gets none.
int32_t CappedDeckGain(std::optional<int32_t> current, int32_t gain);
// An experience total as it may be stored.
int32_t CappedExperience(int64_t experience);

// The local player wins alone on the top score; the top counts from 0, so scores all below 0 win nothing.
bool IsOnlineWin(const std::vector<int32_t>& scores, int32_t ownScore);

struct OnlineGame {
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;
    bool win = false;
    int32_t playerCount = 0;
    int32_t ownScore = 0;
    bool ownedByAnother = false;
};
// In the order they are raised, each by one.
std::vector<AchievementNames> OnlineAchievements(const OnlineGame& game);

struct Gains {
    int32_t base = 0;
    int32_t deck = 0;  // before the deck's cap
};
Gains OnlineGains(bool win);
// Deck gain by the score: 0 below 10, 5 per started 15 points up to 99, 50 from 100; base 25 from 40.
Gains ScoreAttackGains(int32_t score);

}  // namespace ResultRewards
