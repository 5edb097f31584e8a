#pragma once

#include <memory>
#include <vector>

#include "engine/ConsequenceList.h"
#include "engine/GeneralCause.h"
#include "rules/ZEVMatchState.h"

namespace ZEV::Rules {
class ZEVRules;
}

// A second rulebook that can be set to any state of the match and fed causes without touching the live
// match. Whoever uses it forces the state first: it is shared.
class ZEVSimulator {
public:
    using CauseBatch = std::vector<std::shared_ptr<const ZEV::CauseManagement::GeneralCause>>;

    explicit ZEVSimulator(const ZEV::Rules::ZEVRules& rules);
    ~ZEVSimulator();

    void Reset(const ZEV::Rules::ZEVRules& rules);
    // Copies the whole state in place, generator and possible causes included; the simulator keeps its
    // own scores.
    void ForceState(const ZEV::Rules::ZEVMatchState& state);
    // Runs the causes in order, each on the state the one before left; appends to consequences.
    const ZEV::Rules::ZEVMatchState& SimulateCauseBatch(const CauseBatch& causeBatch,
                                                        ZEV::CauseManagement::ConsequenceList& consequences);
    const ZEV::Rules::ZEVMatchState& SimulateCause(const ZEV::CauseManagement::GeneralCause& cause,
                                                   ZEV::CauseManagement::ConsequenceList& consequences);

    const ZEV::Rules::ZEVRules& SimulatorRulebook() const { return *simulatorRulebook; }

private:
    std::unique_ptr<ZEV::Rules::ZEVRules> simulatorRulebook;
};
