/*
 * Turns ids, levels, scores and ranks into the sprite paths, localization keys and texts of a
 * player row. The functions keep no state, and special values such as -1 are settled here, so the
 * row can show the results directly.
 */
#include "social/PlayerRowPlan.h"

#include <charconv>

#include "app/ExpHelpers.h"
#include "app/online/DailyRewardPoints.h"

std::string TrophySprite(int32_t id) {
    return "Trophies/AllTrophies/Trophy_" + std::to_string(id);
}

std::string TrophyTitleKey(int32_t id) {
    return "TROPHY_TITLE_" + std::to_string(id);
}

std::string TrophyDescrKey(int32_t id) {
    return "TROPHY_DESCR_" + std::to_string(id);
}

std::string MedalSprite(int32_t level) {
    // Sprites count from 0 and levels from 1: level 1 gives "MedalsNew/0 medal".
    return "MedalsNew/" + std::to_string(level - 1) + " medal";
}

std::string MedalSpriteForExp(int32_t experience) {
    return MedalSprite(ExpHelpers::CalculateLevel(experience));
}

int32_t AvatarIndexOfCode(std::optional<std::string_view> code) {
    if (!code || code->empty()) return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(code->data(), code->data() + code->size(), value);
    // "7" gives 7, while "7x", "-3" and an overflowing number give 0.
    if (error != std::errc() || end != code->data() + code->size() || value < 0) return 0;
    return value;
}

std::vector<ShowcasePlace> PlanShowcase(const std::vector<int32_t>& ids) {
    std::vector<ShowcasePlace> places;
    places.reserve(ids.size());
    // Keeps order and length: {5, -1} gives a filled place, then an empty one.
    for (int32_t id : ids)
        places.push_back(id == -1 ? ShowcasePlace{} : ShowcasePlace{true, TrophySprite(id)});
    return places;
}

bool HasShowcase(const std::vector<int32_t>& ids) {
    return std::any_of(ids.begin(), ids.end(), [](int32_t id) { return id != -1; });
}

std::string RowScoreText(int32_t score, bool withdrawn) {
    // Comes first, so a withdrawn player shows "0" even with a score of -1.
    if (withdrawn) return "0";
    if (score == -1) return "?";
    return std::to_string(score);
}

std::optional<std::string> RowRewardText(Verdax::LeaderboardType type, int32_t rank) {
    using Verdax::LeaderboardType;
    if (type != LeaderboardType::DailyChallenge && type != LeaderboardType::DailyChallengeYesterday)
        return std::nullopt;
    return "+" + std::to_string(DailyRewardPoints(rank));
}

bool IsFriendOrSelf(std::string_view playerId, const std::vector<std::string>& friendIds,
                    std::string_view ownId) {
    // Without the empty check, an empty playerId would match an unknown own id.
    if (!ownId.empty() && playerId == ownId) return true;
    return std::find(friendIds.begin(), friendIds.end(), playerId) != friendIds.end();
}
