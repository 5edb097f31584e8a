/*
 * Small stateless helpers that turn a period, an expansion number or a page count into the next
 * period, a text key, a settings key, a label or the pages' first states. They can be called in
 * any order.
 */
#include "lobbies/ScoreAttackPlan.h"

#include <algorithm>
#include <cctype>

#include "rules/EnumNames.h"

namespace ScoreAttackPlan {

namespace {

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Verdax::LeaderboardType NextPeriod(Verdax::LeaderboardType current) {
    // Clamped before stepping, so the result stays within 0 to 2: 1 gives 2, 2 wraps to 0.
    const int next = (std::clamp(static_cast<int>(current), 0, 2) + 1) % 3;
    return static_cast<Verdax::LeaderboardType>(next);
}

std::string PeriodLabelKey(Verdax::LeaderboardType type) {
    return "LEADERBOARD_" + Upper(std::string(ZEV::Rules::EnumName(type)));
}

std::string ExpansionNameKey(const std::string& expansionName) {
    return "EXPANSION_NAME_" + Upper(expansionName);
}

std::string BestScoreKey(ZEV::Rules::Expansion expansion) {
    return "BestScoreAttack_" + std::to_string(static_cast<int>(expansion));
}

std::string BestScoreText(int32_t stored, const std::string& initialText) {
    return stored == kNoBest ? initialText : std::to_string(stored);
}

std::vector<PageState> PutAside(int pageCount) {
    std::vector<PageState> pages;
    // With four pages, 2 and 3 get noData.
    for (int k = 0; k < pageCount; ++k) pages.push_back({false, k >= 2});
    return pages;
}

ZEV::Rules::Expansion ExpansionAt(int index) {
    return static_cast<ZEV::Rules::Expansion>(std::clamp(index, 0, kExpansions - 1));
}

}  // namespace ScoreAttackPlan
