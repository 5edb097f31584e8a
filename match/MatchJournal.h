#pragma once

#include <string_view>

#include "match/MatchSequencePlan.h"

// What the match screen does, step by step, in the journal under "match" when a test keeps one.
namespace MatchJournal {

inline constexpr const char* kKind = "match";

// "<where> <step>", then " on" when the step's flag is set and its text when it has one.
void Step(std::string_view where, const MatchPlan::Step& step);
void Note(std::string_view detail);

}  // namespace MatchJournal
