/*
 * Keeps a log of events on the current engine, each stamped with the frame count. Record does
 * nothing without an engine or while the log is off; Enable, Entries and Clear expect an engine to
 * exist.
 */
#include "platform/Journal.h"

#include "platform/Engine.h"

namespace platform {

void Journal::Record(std::string_view kind, std::string_view detail) {
    Engine* engine = Engine::TryCurrent();
    if (!engine || !engine->journalEnabled) return;
    engine->journal.push_back(
        JournalEntry{std::string(kind), std::string(detail), engine->time().frameCount});
}

void Journal::Enable(bool on) {
    // Switching off keeps the entries already recorded.
    Engine::Current().journalEnabled = on;
}

bool Journal::enabled() {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->journalEnabled;
}

const std::vector<JournalEntry>& Journal::Entries() {
    return Engine::Current().journal;
}

std::vector<std::string> Journal::Details(std::string_view kind) {
    std::vector<std::string> details;
    for (const auto& entry : Entries()) {
        if (entry.kind == kind) details.push_back(entry.detail);
    }
    return details;
}

void Journal::Clear() {
    Engine::Current().journal.clear();
}

}  // namespace platform
