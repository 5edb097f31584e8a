/*
 * Decides which achievements a finished match has earned, without reporting them anywhere. Earned
 * leaves early for daily challenges and tutorials, and otherwise tests the scores and cells
 * against the conditions of a single board variant, so achievements of different variants never
 * mix in one result. The returned names follow the order of the award calls.
 */
#include "results/ResultAchievements.h"

#include <algorithm>

namespace ResultAchievements {

using A = AchievementNames;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;

namespace {

// A cell that does not exist counts as empty. The coordinates here run from 1 to 7 across the
// inner board, while the inner grid used in Earned runs from 0 to 6.
bool Empty(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state, int x, int y) {
    const auto cell = state.Board().GetCellReadOnly(CellIndex(x, y));
    return !cell || cell->Type() == FaceType::Empty;
}

// Counts the corners holding anything but an empty face, so the result is 0 to 4.
int CornersDrawn(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    int drawn = 0;
    for (auto [x, y] : {std::pair{1, 1}, {7, 1}, {1, 7}, {7, 7}}) drawn += Empty(state, x, y) ? 0 : 1;
    return drawn;
}

}  // namespace

std::vector<AchievementNames> Earned(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state,
                                     MatchType type, bool tutorial, Expansion variant) {
    std::vector<A> earned;
    if (type == MatchType::DailyChallenge || tutorial) return earned;
    const auto& s = state.Player().PlayerScoreRef();
    const int32_t score = state.Player().PlayerScore();
    // The error score is zero or negative, so adding it lowers the total: a score of 55 with -6
    // for errors ends at 49 and misses the 50-point award. Conditions that use score instead of
    // final ignore errors.
    const int32_t final = score + s.ErrorScore();
    const auto award = [&earned](bool passed, A name) {
        if (passed) earned.push_back(name);
    };
    const auto inner = state.Board().GetAllInnerCellReadOnly();

    // The variant comes from the caller and is not compared with the state's own configuration, so
    // the two have to agree.
    switch (variant) {
        case Expansion::None: {
            // The rules may leave empty lists among the networks; only drawn networks count.
            const auto& lists = s.ExitScoreConsolidatedNetworks();
            const auto networks =
                std::count_if(lists.begin(), lists.end(), [](const auto& cells) { return !cells.empty(); });
            const auto specials = state.Dices().SpecialDiceAvailable();
            // True only while every special die is still available, meaning none was used.
            const bool allSpecials = std::all_of(specials.begin(), specials.end(), [](bool b) { return b; });
            award(s.ErrorScore() == 0, A::FLAWLESS);
            // Score thresholds are tested separately and add up: a final of -5 earns both this and
            // the next one, and a final of 85 earns the awards for 50, 60, 70 and 80.
            award(final <= 20, A::MESSY_ROADS);
            award(final < 0, A::ANARCHY);
            award(final >= 50, A::MASTER_50);
            award(final >= 60, A::MASTER_60);
            award(final >= 70, A::MASTER_70);
            award(final >= 80, A::MASTER_80);
            award(final >= 90, A::MASTER_90);
            award(networks >= 3, A::SEGMENTATION);
            // Needs twelve connected exit cells in total as well as the three networks, so three
            // networks that leave an exit out earn only the previous award.
            award(networks >= 3 && s.ExitScoreConsolidatedCells().size() == 12, A::FULL_SEGMENTATION);
            award(networks == 1, A::UNITY);
            award(s.ExitScore() == 45, A::ALL_IN_ONE_FOR_ALL);
            award(s.CenterScore() == 0, A::COUNTRY_LOVER);
            award(s.CenterScore() == 9, A::CITY_LOVER);
            award(s.LongestHighwayScore() == s.LongestRailwayScore(), A::XRAIL_XROAD);
            // Tests the score before errors: 66 with -4 for errors still passes here, although the
            // final 62 would not reach 65.
            award(score >= 65 && allSpecials && !state.UsedUniversity(), A::MASTER_OF_BASICS);
            award(score >= 65 && CornersDrawn(state) == 4, A::FOUR_CORNERS);
            // These three are returned together for a score-attack game, as no number of games
            // played is looked at here.
            award(type == MatchType::ScoreAttack, A::SCORE_ATTACK_10);
            award(type == MatchType::ScoreAttack, A::SCORE_ATTACK_50);
            award(type == MatchType::ScoreAttack, A::SCORE_ATTACK_100);
            break;
        }
        case Expansion::Classic: {
            // Checks the 24 cells of the outer ring; one empty cell is enough to fail.
            bool edgeFull = true;
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 7; ++j)
                    if ((i == 0 || i == 6 || j == 0 || j == 6) &&
                        inner[static_cast<size_t>(i)][static_cast<size_t>(j)].Type() == FaceType::Empty)
                        edgeFull = false;
            award(final >= 50, A::MASTER_50_CLASSIC);
            award(final >= 60, A::MASTER_60_CLASSIC);
            award(final >= 70, A::MASTER_70_CLASSIC);
            award(s.ExitScore() == 45, A::ALL_IN_ONE_FOR_ALL_CLASSIC);
            award(edgeFull, A::LIVING_ON_THE_EDGE);
            award(s.ErrorScore() == 0, A::FLAWLESS_CLASSIC);
            // The opposite of the four-corners test: each corner must still be empty, and the
            // final score, errors included, must reach 55.
            award(final >= 55 && CornersDrawn(state) == 0, A::NO_CORNER_CLASSIC);
            award(s.ErrorScore() <= -30, A::AT_LEAST_30_ERRORS_CLASSIC);
            break;
        }
        case Expansion::Wood: {
            const auto& groups = s.ExpansionScoreListsNotTruncated();
            // All nine cells of the central square must be forest; a single other face, or an
            // empty cell, fails it.
            bool central = true;
            for (int i = 2; i <= 4; ++i)
                for (int j = 2; j <= 4; ++j)
                    if (inner[static_cast<size_t>(i)][static_cast<size_t>(j)].Type() != FaceType::Forest)
                        central = false;
            award(final >= 90, A::MASTER_90_FOREST);
            award(final >= 100, A::MASTER_100_FOREST);
            award(final >= 110, A::MASTER_110_FOREST);
            // One group of eight cells is enough here, while the next award counts the groups
            // whatever their size.
            award(std::any_of(groups.begin(), groups.end(), [](const auto& g) { return g.size() >= 8; }),
                  A::FOOOREST);
            award(groups.size() >= 6, A::GROVES);
            award(central, A::CENTRAL_FOREST);
            break;
        }
        case Expansion::Desert: {
            // Each of the four corners must hold a cactus that has not been consumed; a consumed
            // one fails just like a different face.
            bool corners = true;
            for (auto [i, j] : {std::pair{0, 0}, {0, 6}, {6, 0}, {6, 6}}) {
                const auto& cell = inner[static_cast<size_t>(i)][static_cast<size_t>(j)];
                if (cell.Type() != FaceType::Desert_Cactus || cell.ExpansionDataConsumed()) corners = false;
            }
            // Adds up the counters of consumed cacti, not their number: two of them with counters
            // 4 and 2 make 6 and earn the award.
            int32_t burned = 0;
            for (const auto& column : inner)
                for (const auto& cell : column)
                    if (cell.Type() == FaceType::Desert_Cactus && cell.ExpansionDataConsumed())
                        burned += cell.ExpansionDataCounter();
            award(final >= 90, A::MASTER_90_DESERT);
            award(final >= 100, A::MASTER_100_DESERT);
            award(final >= 110, A::MASTER_110_DESERT);
            award(s.ExpansionScore() >= 6, A::DESERT_SURVIVORS);
            award(corners, A::CACTI_CORNERS);
            award(burned >= 6, A::LET_IT_BURN);
            break;
        }
    }
    return earned;
}

}  // namespace ResultAchievements
