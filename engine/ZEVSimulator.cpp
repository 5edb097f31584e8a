/*
 * Runs causes on a private copy of the match through its own CauseValidator and hands back the
 * resulting state by reference.
 */
#include "engine/ZEVSimulator.h"

#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"

using ZEV::CauseManagement::ConsequenceList;
using ZEV::CauseManagement::GeneralCause;
using ZEV::Rules::ZEVMatchState;

ZEVSimulator::ZEVSimulator(const ZEV::Rules::ZEVRules& rules) {
    Reset(rules);
}

ZEVSimulator::~ZEVSimulator() = default;

void ZEVSimulator::Reset(const ZEV::Rules::ZEVRules& rules) {
    simulatorRulebook = rules.CopyRulebook();
    simulatorRulebook->PrepareSimulation();
}

// Overwrites the state inside the existing rulebook, so its cause manager and the references
// returned earlier stay valid, which Reset does not give.
void ZEVSimulator::ForceState(const ZEVMatchState& state) {
    state.CopyTo(simulatorRulebook->matchState);
}

const ZEVMatchState& ZEVSimulator::SimulateCauseBatch(const CauseBatch& causeBatch,
                                                      ConsequenceList& consequences) {
    // Null entries are skipped, and a refused cause does not stop the ones after it.
    for (const auto& cause : causeBatch)
        if (cause) SimulateCause(*cause, consequences);
    return simulatorRulebook->matchState;
}

const ZEVMatchState& ZEVSimulator::SimulateCause(const GeneralCause& cause, ConsequenceList& consequences) {
    ConsequenceList produced = simulatorRulebook->CauseManager().CauseValidator(cause, false);
    consequences.insert(consequences.end(), produced.begin(), produced.end());
    return simulatorRulebook->matchState;
}
