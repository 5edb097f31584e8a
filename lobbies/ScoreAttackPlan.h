#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/online/LeaderboardType.h"
#include "rules/Enums.h"

// The decisions of the score-attack lobby that need no nodes.
namespace ScoreAttackPlan {

inline constexpr int kExpansions = 4;  // None, Classic, Wood, Desert
inline constexpr int32_t kNoBest = -1;

// Daily -> Monthly -> AllTime -> Daily.
Verdax::LeaderboardType NextPeriod(Verdax::LeaderboardType current);
// "LEADERBOARD_" + the period's name in capitals.
std::string PeriodLabelKey(Verdax::LeaderboardType type);
// "EXPANSION_NAME_" + the name in capitals.
std::string ExpansionNameKey(const std::string& expansionName);
// The encrypted setting of the device's best score of an expansion: "BestScoreAttack_" + its number.
std::string BestScoreKey(ZEV::Rules::Expansion expansion);
// The best-score label: the stored best, or the label's initial text while there is none.
std::string BestScoreText(int32_t stored, const std::string& initialText);

// What each portrait page gets when the scroll view settles on `current`: first every page is put aside
// (the pages of the forest and the desert also drop their rows), then the current one comes back.
struct PageState {
    bool interactable = false;
    bool noData = false;
};
std::vector<PageState> PutAside(int pageCount);
// The expansion a scroll index stands for: an index below 0 counts as the base game.
ZEV::Rules::Expansion ExpansionAt(int index);

}  // namespace ScoreAttackPlan
