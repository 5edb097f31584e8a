#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/online/LeaderboardType.h"

// What the rows, cards and tiles of the profile screens show, worked out without any node.

inline constexpr int32_t kTrophyCount = 83;

std::string TrophySprite(int32_t id);    // "Trophies/AllTrophies/Trophy_12"
std::string TrophyTitleKey(int32_t id);  // "TROPHY_TITLE_12"
std::string TrophyDescrKey(int32_t id);
std::string MedalSprite(int32_t level);  // level 1 is "MedalsNew/0 medal"
std::string MedalSpriteForExp(int32_t experience);

// The avatar number of a stored code: 0 when the code is missing, empty or no number.
int32_t AvatarIndexOfCode(std::optional<std::string_view> code);

// One showcase position of a row or card: hidden for an empty place (-1).
struct ShowcasePlace {
    bool shown = false;
    std::string sprite;
};
std::vector<ShowcasePlace> PlanShowcase(const std::vector<int32_t>& ids);
bool HasShowcase(const std::vector<int32_t>& ids);

// A game player's score: "0" once withdrawn, "?" before a score (-1), else the score.
std::string RowScoreText(int32_t score, bool withdrawn);

// "+400" for a daily-challenge row of rank 7; nothing for the other leaderboards.
std::optional<std::string> RowRewardText(Verdax::LeaderboardType type, int32_t rank);

// Whether a player needs no add-friend offer: a friend already (by id), or the viewer himself.
bool IsFriendOrSelf(std::string_view playerId, const std::vector<std::string>& friendIds,
                    std::string_view ownId);

// Rows in score order, best first, with a player who has not played (-1) below one who scored 0; equal
// scores keep the order they came in.
template <class Row, class Score>
void SortRowsByScore(std::vector<Row>& rows, Score score) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&score](const Row& a, const Row& b) { return score(a) > score(b); });
}
