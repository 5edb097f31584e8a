/*
 * Sets up a match from its configuration and makes independent copies of it for dry runs. Prepare
 * fills the state in a fixed order, since later steps use what earlier ones wrote, and
 * CopyRulebook duplicates that state under a cause manager of its own. The simulator is built on
 * such a copy, which has no simulator itself, so construction does not recurse.
 */
#include "engine/ZEVRules.h"

#include <stdexcept>

#include "engine/ZEVCauseManager.h"
#include "engine/ZEVSimulator.h"
#include "rules/MatchSetup.h"
#include "rules/assets/AssetError.h"

namespace ZEV::Rules {

// causeManager is still null after construction and CauseManager() dereferences it, so that
// accessor may be used only after Prepare or on a copy.
ZEVRules::ZEVRules(ZEVRulesConfig _config, std::shared_ptr<IRulebookConsole> _loggerRef,
                   std::shared_ptr<IAssetSource> assets)
    : loggerRef(std::move(_loggerRef)), config(std::move(_config)), assets_(std::move(assets)) {}

// Defined here, where ZEVCauseManager and ZEVSimulator are complete types, as unique_ptr needs in
// order to delete them.
ZEVRules::~ZEVRules() = default;

const LayoutSO& ZEVRules::BoardLayout() {
    if (!boardLayout_) {
        if (!assets_) throw std::logic_error("a rulebook without assets has no layout");
        boardLayout_ = LoadBoardLayout(config, *assets_);
    }
    return *boardLayout_;
}

CauseManagement::ConsequenceList ZEVRules::Prepare() {
    if (!assets_) throw std::logic_error("a rulebook without assets cannot be prepared");
    matchState = ZEVMatchState(std::make_shared<const ZEVRulesConfig>(config));
    // The new state above replaces the generator too, so seeding follows it and precedes
    // InitDices, which is handed this generator.
    matchState.random = MatchRandom(config.randomSeed, 0);
    matchState.turnIndex = 0;
    matchState.maxTurnIndex = config.turnCount;
    matchState.statistics = ZEVStatistics(1);
    causeManager = std::make_unique<CauseManagement::ZEVCauseManager>(*this);

    matchState.board = InitBoard(BoardLayout());
    matchState.player = InitPlayers();
    matchState.dices = InitDices(config, *assets_, matchState.random);
    matchState.goals = InitGoals(config);

    // Copies the state as it is now, before the pre-placed cells are drawn; users force the
    // current state first.
    simulator_ = std::make_unique<ZEVSimulator>(*this);

    // Every entry is checked before the first one is drawn, so a bad entry throws with none
    // placed.
    for (const auto& [index, placed] : config.prePlacedDict.entries) {
        if (!matchState.dices.hiddenDice)
            throw AssetError("match configuration", "hiddenDiceName", "pre-placed cells need a hidden die");
        if (index.x < 1 || index.x > ZEVBoard::kInnerSizeX || index.y < 1 || index.y > ZEVBoard::kInnerSizeY)
            throw AssetError("match configuration", "prePlacedDict",
                             "cell off the inner board " + index.ToCompactString());
        if (placed.faceIndex < 0 || placed.faceIndex >= static_cast<int32_t>(Dice::kFaceCount))
            throw AssetError("match configuration", "prePlacedDict", "face index out of range");
    }
    for (const auto& [index, placed] : config.prePlacedDict.entries)
        causeManager->ManageHiddenTilePlaced(index, placed.faceIndex, placed.rotation, true);

    causeManager->SetStartTurnPossibleCauses();
    for (size_t i = 0; i < matchState.dices.diceList.size() && i < matchState.dices.baseDiceUsable.size();
         ++i)
        matchState.dices.baseDiceUsable[i] = causeManager->IsBaseDiceUsable(static_cast<int32_t>(i));
    causeManager->SetPossibleCauses(false);
    return causeManager->GetStartGameConsequences();
}

std::unique_ptr<ZEVRules> ZEVRules::CopyRulebook() const {
    auto copy = std::make_unique<ZEVRules>(config, nullptr, assets_);
    copy->matchState = matchState;
    copy->causeManager = std::make_unique<CauseManagement::ZEVCauseManager>(*copy);
    copy->simulatorLogger_ = simulatorLogger_;
    copy->tutorialRotation_ = tutorialRotation_;
    return copy;
}

void ZEVRules::PrepareSimulation() {
    loggerRef = simulatorLogger_;
    isSimulation_ = true;
}

}  // namespace ZEV::Rules
