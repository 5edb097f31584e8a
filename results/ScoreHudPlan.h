#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Enums.h"
#include "rules/Readonly.h"

// What the score display over the board shows for a snapshot, and what the breakdown popup and the
// count-up share with it: the multiplier marks, signed gains, goal card paths. Texts that need a language
// are given as keys.
namespace ScoreHudPlan {

using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

inline constexpr int kGoals = 3;
inline constexpr int kTurnMarkers = 7;  // the markers a view switch passes again
inline constexpr const char* kTurnEndKey = "TURN_END";
inline constexpr const char* kTurnLabelKey = "TURN_INDEX_LABEL";
inline constexpr const char* kGoalCardPlaceholder = "GoalCards/GoalPrefabPlaceHolder";
inline constexpr const char* kProviewKey = "PROVIEW";
inline constexpr float kLateGoalCardScale = 0.9f;
inline constexpr float kBadgeSeconds = 2.0f;

// The score categories in the order every score view lists them.
enum class Category : uint8_t { Exit, Center, Highway, Railway, Villages, Expansion, Goals, Errors };
inline constexpr int kCategories = 8;

// Which of a category's three multiplier marks shows: below zero, zero, above one; none for one.
struct MultiplierMarks {
    bool negative = false, zero = false, positive = false;
    bool operator==(const MultiplierMarks&) const = default;
};
MultiplierMarks Marks(int32_t multiplier);
// The configuration's multiplier of each category, in Category order.
std::array<int32_t, kCategories> Multipliers(const ZEV::PublicAndInterfaces::ZEVRulesConfig& config);

// "+n" above zero, else the plain number.
std::string Signed(int32_t value);
// The goal card template of a goal kind; a missing one is replaced by the placeholder by the caller.
std::string GoalCardPath(GoalType type);
// Goal 0, 1 or 2 of a score record.
int32_t GoalScore(const ZEV::PublicAndInterfaces::IReadonlyPlayerScore& score, int goal);
bool HasVillages(const IReadonlyMatchState& state);
bool HasExpansionRow(Expansion expansion);

// The letter sprite of network n: "a" to "f", then "ERROR".
std::string NetworkLetter(int network);

// One exit mark on the board: the inner cell (0-based), its edge slot (E 0, W 1, S 2, N 3), rail or road,
// and its network (0-based among the non-empty networks).
struct ExitMark {
    int i = 0, j = 0;
    int slot = 0;
    bool railway = false;
    int network = 0;
    std::string letter;
    bool operator==(const ExitMark&) const = default;
};
std::vector<ExitMark> ExitMarks(const IReadonlyMatchState& state);

// Set-up: the goal slots in use and the starting view.
struct InitPlan {
    std::array<bool, kGoals> goalShown{};
    std::array<std::string, kGoals> goalCard{};
    int mode = 0;  // 1 the detailed view
    float villageAlpha = 0, expansionAlpha = 0;
    std::array<MultiplierMarks, kCategories> marks{};
};
InitPlan PlanInit(const IReadonlyMatchState& state, bool tutorial, int storedMode);

// One category row of the detailed view.
struct Row {
    std::string before, gain;
    bool in = false;
};
// One goal of both views.
struct Goal {
    int32_t value = 0;  // the denominator
    bool lateScale = false;
    bool scoring = false;
    std::string current;  // the turn's gain, no sign
    bool check = false;   // shown, never hidden by a refresh
    std::string proview, proviewGain;
    bool in = false;
};
struct Refresh {
    int32_t markers = 0;  // turn markers shown
    int32_t checks = 0;   // check marks shown, from the first
    bool turnEnd = false;
    std::string turnCounter;    // "n/m"; the TURN_END text instead when turnEnd
    std::string landscapeTurn;  // the number after the label
    std::string before, gain, errors;
    std::array<Row, 7> rows{};  // Exit … Expansion, then Errors
    std::array<Goal, kGoals> goals{};
};
Refresh PlanRefresh(const IReadonlyMatchState& state, bool isEndGame);

// The goal value a goal is measured against on this turn.
int32_t GoalValue(const ZEV::Rules::ZEVGoal& goal, const IReadonlyMatchState& state);

// The end-of-turn goal badges: shown with the goal's score, or, at the end, a goal that scored nothing
// leaving.
struct Badge {
    bool shown = false;
    int32_t score = 0;
    bool out = false;
};
std::array<Badge, kGoals> PlanBadges(const IReadonlyMatchState& state, bool isGameOver);

// The view a switch goes to and how many markers are passed again.
struct Switch {
    int mode = 0;
    int passes = 0;
};
Switch PlanSwitch(int storedMode, int32_t currentTurn);

}  // namespace ScoreHudPlan
