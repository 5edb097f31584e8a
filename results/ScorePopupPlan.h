#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/ScoreHudPlan.h"
#include "rules/Readonly.h"
#include "rules/ZEVMatchState.h"

// What the score breakdown popup shows: its goal cards, the totals and the category rows of a snapshot, the
// error split, the faces of the dice, and the special rules of a daily challenge.
namespace ScorePopupPlan {

using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using ZEV::Rules::Expansion;

struct Padding {
    int32_t top = 0, bottom = 0;
};
inline constexpr Padding kPortraitPadding{-3, 594};
inline constexpr Padding kLandscapePadding{72, -60};

// Goal card, title and description keys of each used goal slot.
struct GoalCard {
    bool shown = false;
    std::string card, title, description;
};
struct InitPlan {
    std::array<GoalCard, ScoreHudPlan::kGoals> goals{};
    bool goalsShown = false;  // the goals block and the goals row
    Padding padding;
    std::array<ScoreHudPlan::MultiplierMarks, ScoreHudPlan::kCategories> marks{};
    bool villageShown = false, expansionShown = false;
    bool daily = false;
    bool infoButtonShown = false;  // the rules button of a regular match
};
InitPlan PlanInit(const IReadonlyMatchState& state, bool landscape, bool daily);

// "GOAL_FULLROWORCOLUMN_TITLE" for FullRowOrColumn and "_TITLE".
std::string GoalKey(ZEV::Rules::GoalType type, std::string_view suffix);

// The inline sprite name of a face's artwork: its prefab name without the last two characters, lower
// case with a capital first letter. A name of fewer than two characters is taken whole.
std::string FaceSpriteName(std::string_view prefabName);
// "<sprite name="X">" for each face, in order.
std::string FaceStrip(const std::vector<const ZEV::Rules::DiceFace*>& faces);
// The four route dice's strips and the special faces' strip of the live match.
struct DiceStrips {
    std::vector<std::string> dice;
    std::string special;
};
DiceStrips Strips(const ZEV::Rules::ZEVMatchState& state);

// One rule row of a daily challenge: the row template and what it is told.
struct DailyRow {
    enum class Kind { Text, Plain, Value };
    std::string resource;
    Kind kind = Kind::Plain;
    std::string text;
    int32_t value = 0;
    bool operator==(const DailyRow&) const = default;
};
inline constexpr const char* kDailyRowFolder = "LayoutElements/Proto/DailyModifiers/";
std::vector<DailyRow> DailyRows(const ZEV::PublicAndInterfaces::ZEVRulesConfig& config);

// Goal cards, totals and the category rows of a snapshot.
struct Row {
    std::string before, gain;
    bool gainShown = false;
};
struct Refresh {
    std::array<std::string, ScoreHudPlan::kGoals> goalCards{};
    std::string total, before, gain;
    std::array<Row, 7> rows{};  // Exit … Expansion, then the goals
};
Refresh PlanRefresh(const IReadonlyMatchState& state);

// The running turn's errors, the permanent ones and all of them.
struct Errors {
    std::string normal, permanent, total;
};
Errors PlanErrors(const IReadonlyMatchState& state, int32_t permanentErrorsScore);

}  // namespace ScorePopupPlan
