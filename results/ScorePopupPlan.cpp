/*
 * Builds plain strings, flags and rows from a match state or a rules config and leaves drawing
 * them to the caller. PlanInit gives the layout that follows from the match's goals and settings,
 * while PlanRefresh and PlanErrors turn the current scores into text. The dice strips and the
 * daily rows are built separately. The functions share no state and change none of their inputs,
 * so they can be called in any order and as often as needed.
 */
#include "results/ScorePopupPlan.h"

#include <cctype>

#include "rules/EnumNames.h"

namespace ScorePopupPlan {

using ScoreHudPlan::GoalScore;
using ScoreHudPlan::Signed;
using ZEV::Rules::GoalType;

// A slot whose type is None keeps its default card with shown false, so plan.goals[i] still stands
// for match slot i and nothing moves up. The loop runs over the plan's array, so the match must
// hold at least that many goals.
InitPlan PlanInit(const IReadonlyMatchState& state, bool landscape, bool daily) {
    InitPlan plan;
    const auto& goals = state.Goals().Goals();
    for (size_t i = 0; i < plan.goals.size(); ++i) {
        const GoalType type = goals[i].GoalType();
        if (type == GoalType::None) continue;
        plan.goals[i] = {true, ScoreHudPlan::GoalCardPath(type), GoalKey(type, "_TITLE"),
                         GoalKey(type, "_DESCR")};
        // One used slot is enough to show the goals block.
        plan.goalsShown = true;
    }
    plan.padding = landscape ? kLandscapePadding : kPortraitPadding;
    const auto multipliers = ScoreHudPlan::Multipliers(state.MatchStateConfig());
    for (size_t c = 0; c < plan.marks.size(); ++c) plan.marks[c] = ScoreHudPlan::Marks(multipliers[c]);
    plan.villageShown = ScoreHudPlan::HasVillages(state);
    const Expansion expansion = state.MatchStateConfig().availableExpansion;
    plan.expansionShown = ScoreHudPlan::HasExpansionRow(expansion);
    plan.daily = daily;
    // This depends on the expansion alone and ignores daily. A daily match on Wood sets both
    // flags, and the caller has to combine them.
    plan.infoButtonShown = expansion == Expansion::Wood || expansion == Expansion::Desert;
    return plan;
}

std::string GoalKey(GoalType type, std::string_view suffix) {
    std::string name = ZEV::Rules::EnumName(type);
    // The cast to unsigned char matters because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "GOAL_" + name + std::string(suffix);
}

std::string FaceSpriteName(std::string_view prefabName) {
    // "HOUSE_a" loses "_a" and ends up as "House". A name of exactly two characters becomes empty,
    // which is why the capital below is guarded.
    std::string name(prefabName.size() >= 2 ? prefabName.substr(0, prefabName.size() - 2) : prefabName);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// A face adds at most one sprite. A null face, one without a graphic dictionary or one without a
// Base entry adds nothing, so the strip can hold fewer sprites than there are faces.
std::string FaceStrip(const std::vector<const ZEV::Rules::DiceFace*>& faces) {
    std::string strip;
    for (const ZEV::Rules::DiceFace* face : faces) {
        if (!face || !face->GraphicDictionary()) continue;
        for (const auto& [rotation, graphic] : *face->GraphicDictionary())
            if (rotation == Rotations::Base) {
                strip += "<sprite name=\"" + FaceSpriteName(graphic.prefabName) + "\">";
                break;
            }
    }
    return strip;
}

DiceStrips Strips(const ZEV::Rules::ZEVMatchState& state) {
    DiceStrips strips;
    for (const auto& die : state.dices.diceList) {
        std::vector<const ZEV::Rules::DiceFace*> faces;
        for (const auto& face : die.DiceFaces()) faces.push_back(&face);
        strips.dice.push_back(FaceStrip(faces));
    }
    std::vector<const ZEV::Rules::DiceFace*> special;
    // The addresses are those of the list's own elements, so the loop has to go by reference. A
    // loop variable taken by value would leave dangling pointers.
    for (const auto& face : state.dices.specialFaceList) special.push_back(&face);
    strips.special = FaceStrip(special);
    return strips;
}

// The turn row is always there and comes first. With 7 turns, a network multiplier of 2 and
// everything else at its default of no change, the result is CustomTurns with the text "7", then
// Exits with the value 2.
std::vector<DailyRow> DailyRows(const ZEV::PublicAndInterfaces::ZEVRulesConfig& config) {
    const std::string folder = kDailyRowFolder;
    std::vector<DailyRow> rows{
        {folder + "CustomTurns", DailyRow::Kind::Text, std::to_string(config.turnCount), 0}};
    if (config.useCustomBaseDices || config.useCustomSpecialDices)
        rows.push_back({folder + "CustomDice", DailyRow::Kind::Plain, "", 0});
    const std::pair<int32_t, const char*> multipliers[] = {
        {config.networkScoreMultiplier, "Exits"},       {config.centralScoreMultiplier, "CentreTiles"},
        {config.highwayScoreMultiplier, "LongestRoad"}, {config.railwayScoreMultiplier, "LongestRail"},
        {config.villagesScoreMultiplier, "Villages"},   {config.expansionScoreMultiplier, "Expansion"},
        {config.errorScoreMultiplier, "Errors"}};
    // Only 1 counts as unchanged, so a multiplier of 0 gets a row as well.
    for (const auto& [value, name] : multipliers)
        if (value != 1) rows.push_back({folder + name, DailyRow::Kind::Value, "", value});
    return rows;
}

// Goals met but not yet consolidated are taken out of the total and its gain. With a player score
// of 30, 4 of them pending, and a previous score of 20, total is "26", before is "20" and the gain
// is made from 6.
Refresh PlanRefresh(const IReadonlyMatchState& state) {
    Refresh r;
    const auto& player = state.Player();
    const auto& current = player.PlayerScoreRef();
    const auto& previous = player.PreviousPlayerScoreRef();
    const auto& config = state.MatchStateConfig();
    const std::string early = std::to_string(config.earlyGoalValue);
    int32_t pending = 0;
    const auto& goals = state.Goals().Goals();
    for (size_t i = 0; i < r.goalCards.size(); ++i) {
        // With an early value of 4 and a late value of 2 the cards read "4/4", "2/4" or "0/4". The
        // early value is the maximum in each case.
        if (goals[i].ConsolidatedEarly()) {
            r.goalCards[i] = early + "/" + early;
        } else if (goals[i].ConsolidatedLate()) {
            r.goalCards[i] = std::to_string(config.lateGoalValue) + "/" + early;
        } else {
            // Met during the running turn: not counted until the turn is passed.
            r.goalCards[i] = "0/" + early;
            pending += GoalScore(current, static_cast<int>(i));
        }
    }
    r.total = std::to_string(player.PlayerScore() - pending);
    r.before = std::to_string(player.PreviousPlayerScore());
    r.gain = Signed(player.PlayerScore() - pending - player.PreviousPlayerScore());

    // The order here, in the table below and in Refresh::rows must stay the same, since the
    // entries are matched by index alone.
    const int32_t now[] = {current.ExitScore(),           current.CenterScore(),
                           current.LongestHighwayScore(), current.LongestRailwayScore(),
                           current.VillagesScore(),       current.ExpansionScore()};
    const int32_t then[] = {previous.ExitScore(),           previous.CenterScore(),
                            previous.LongestHighwayScore(), previous.LongestRailwayScore(),
                            previous.VillagesScore(),       previous.ExpansionScore()};
    for (size_t i = 0; i < 6; ++i) {
        const int32_t diff = now[i] - then[i];
        // A loss shows its gain text too, because only a difference of zero hides it.
        r.rows[i] = {std::to_string(then[i]), Signed(diff), diff != 0};
    }
    int32_t goalsNow = 0, goalsThen = 0;
    for (int i = 0; i < ScoreHudPlan::kGoals; ++i) {
        goalsNow += GoalScore(current, i);
        goalsThen += GoalScore(previous, i);
    }
    r.rows[6] = {std::to_string(goalsThen), Signed(goalsNow - goalsThen), goalsNow != goalsThen};
    return r;
}

// The error score already includes the permanent part, so the running turn's share is the
// difference. A score of -5 with -3 permanent gives "-2", "-3" and "-5".
Errors PlanErrors(const IReadonlyMatchState& state, int32_t permanentErrorsScore) {
    const int32_t errors = state.Player().PlayerScoreRef().ErrorScore();
    return {std::to_string(errors - permanentErrorsScore), std::to_string(permanentErrorsScore),
            std::to_string(errors)};
}

}  // namespace ScorePopupPlan
