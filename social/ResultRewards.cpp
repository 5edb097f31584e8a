/*
 * Holds the arithmetic and rules that turn a finished game into experience and achievements. The
 * functions are pure: gains come out before any cap, and CappedDeckGain and CappedExperience then
 * cut them to what a deck or a player can hold. Nothing is stored or sent here.
 */
#include "social/ResultRewards.h"

#include <algorithm>
#include <cmath>

namespace ResultRewards {

int32_t CappedDeckGain(std::optional<int32_t> current, int32_t gain) {
    if (!current) return 0;
    int32_t granted = gain;
    // At 1100 a gain of 50 would reach 1150, so 25 is granted. A deck already above the cap makes
    // this negative, which the final max turns into 0.
    if (*current + gain > kMaxDeckExperience) granted = kMaxDeckExperience - *current;
    return std::max(granted, 0);
}

int32_t CappedExperience(int64_t experience) {
    return static_cast<int32_t>(std::clamp<int64_t>(experience, 0, kMaxExperience));
}

bool IsOnlineWin(const std::vector<int32_t>& scores, int32_t ownScore) {
    int32_t top = 0;
    for (int32_t s : scores) top = std::max(top, s);
    // A tie at the top wins for nobody: with 30, 30 and 12 the count is 2.
    const auto atTop = std::count(scores.begin(), scores.end(), top);
    return atTop <= 1 && ownScore == top;
}

std::vector<AchievementNames> OnlineAchievements(const OnlineGame& game) {
    using ZEV::Rules::Expansion;
    std::vector<AchievementNames> raised;
    switch (game.expansion) {
        case Expansion::None:
            if (game.win && game.playerCount >= 5) raised.push_back(AchievementNames::BEST_OF_BUDDIES_5);
            if (game.win && game.playerCount >= 10) raised.push_back(AchievementNames::BEST_OF_BUDDIES_10);
            if (game.playerCount >= 10) raised.push_back(AchievementNames::BIG_CHALLENGE);
            if (game.win && game.ownedByAnother) raised.push_back(AchievementNames::CHALLENGE_ACCEPTED);
            // Everything below needs a win, while BIG_CHALLENGE above does not. The score steps
            // add up: a win with 65 raises both the 50 and the 60 achievement.
            if (!game.win) break;
            raised.push_back(AchievementNames::THREE_TIMES_BEST);
            if (game.ownScore >= 50) raised.push_back(AchievementNames::CHALLENGE_MASTER_50);
            if (game.ownScore >= 60) raised.push_back(AchievementNames::CHALLENGE_MASTER_60);
            if (game.ownScore >= 70) raised.push_back(AchievementNames::CHALLENGE_MASTER_70);
            if (game.ownScore >= 80) raised.push_back(AchievementNames::CHALLENGE_MASTER_80);
            break;
        case Expansion::Wood:
            if (game.win) raised.push_back(AchievementNames::FOREST_BUDDIES);
            break;
        case Expansion::Desert:
            if (game.win) raised.push_back(AchievementNames::DESERT_BUDDIES);
            break;
        case Expansion::Classic:
            break;
    }
    return raised;
}

Gains OnlineGains(bool win) {
    return win ? Gains{100, 25} : Gains{50, 10};
}

Gains ScoreAttackGains(int32_t score) {
    Gains gains;
    if (score >= 100)
        gains.deck = 50;
    else if (score >= 10)
        gains.deck = 5 * static_cast<int32_t>(std::ceil(static_cast<float>(score) / 15.0f));
    gains.base = score >= 40 ? 25 : 0;
    return gains;
}

}  // namespace ResultRewards
