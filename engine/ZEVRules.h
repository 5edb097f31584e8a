#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ConsequenceList.h"
#include "rules/Enums.h"
#include "rules/RulebookConsole.h"
#include "rules/ZEVMatchState.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/assets/IAssetSource.h"
#include "rules/assets/LayoutSO.h"

class ZEVSimulator;

namespace ZEV::CauseManagement {
class ZEVCauseManager;
}

namespace ZEV::Rules {

// The orientation the tutorial's current step forces on the next face drawn.
struct TutorialRotation {
    bool needCustomRotation = false;
    ::Rotations finalRotation = ::Rotations::Base;
};
// Set only in the tutorial; asked at every live placement.
using TutorialRotationSource = std::function<TutorialRotation()>;

// The rulebook of one match: configuration, live state, the cause engine bound to it and the simulator
// the engine and the input side share for dry runs. The cause manager keeps a reference back, so a
// rulebook never moves.
class ZEVRules {
public:
    // A null logger logs nothing.
    ZEVRules(ZEVRulesConfig config, std::shared_ptr<IRulebookConsole> loggerRef,
             std::shared_ptr<IAssetSource> assets);
    ~ZEVRules();
    ZEVRules(const ZEVRules&) = delete;
    ZEVRules& operator=(const ZEVRules&) = delete;

    // Builds the match and returns its start consequences. A missing asset or a configuration the
    // set-up cannot build from throws AssetError.
    CauseManagement::ConsequenceList Prepare();

    // The layout grid, loaded on first use and shared with the asset.
    const LayoutSO& BoardLayout();
    Expansion AvailableExpansion() const { return config.availableExpansion; }

    const ZEVMatchState& GetReadonlySnapshot() const { return matchState; }
    std::shared_ptr<const ZEVMatchState> CreateSnapshot() const { return matchState.Copy(); }

    // A private rulebook over a deep copy of the state with its own cause manager; never prepared, no
    // logger, no cached layout, no simulator of its own.
    std::unique_ptr<ZEVRules> CopyRulebook() const;
    // Switches to the logger kept for all simulations and accepts the dry-run form of a placement.
    void PrepareSimulation();
    bool IsSimulation() const { return isSimulation_; }

    // Injected by the match flow before Prepare; copies take them along.
    void SetSimulatorLogger(std::shared_ptr<IRulebookConsole> logger) {
        simulatorLogger_ = std::move(logger);
    }
    void SetTutorialRotationSource(TutorialRotationSource source) { tutorialRotation_ = std::move(source); }
    const TutorialRotationSource& TutorialRotationCallback() const { return tutorialRotation_; }

    IRulebookConsole* Logger() const { return loggerRef.get(); }
    CauseManagement::ZEVCauseManager& CauseManager() { return *causeManager; }
    // Null before Prepare and in a simulation rulebook.
    ZEVSimulator* Simulator() { return simulator_.get(); }

    std::shared_ptr<IRulebookConsole> loggerRef;
    ZEVRulesConfig config;
    ZEVMatchState matchState;
    std::unique_ptr<CauseManagement::ZEVCauseManager> causeManager;

private:
    std::shared_ptr<IAssetSource> assets_;
    std::shared_ptr<const LayoutSO> boardLayout_;
    std::shared_ptr<IRulebookConsole> simulatorLogger_;
    TutorialRotationSource tutorialRotation_;
    std::unique_ptr<ZEVSimulator> simulator_;
    bool isSimulation_ = false;
};

}  // namespace ZEV::Rules
