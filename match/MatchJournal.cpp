/*
 * Writes the match screen's steps and free notes to the platform journal under one shared kind.
 */
#include "match/MatchJournal.h"

#include <string>

#include "platform/Journal.h"

namespace MatchJournal {

void Step(std::string_view where, const MatchPlan::Step& step) {
    // Leaves before any string is built, so steps cost next to nothing while no journal is kept.
    if (!platform::Journal::enabled()) return;
    std::string detail(where);
    detail += ' ';
    detail += MatchPlan::OpName(step.op);
    if (step.flag) detail += " on";
    if (!step.text.empty()) {
        detail += ' ';
        detail += step.text;
    }
    platform::Journal::Record(kKind, detail);
}

void Note(std::string_view detail) {
    if (platform::Journal::enabled()) platform::Journal::Record(kKind, detail);
}

}  // namespace MatchJournal
