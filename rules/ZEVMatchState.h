#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/CauseId.h"
#include "rules/MatchRandom.h"
#include "rules/ZEVBoard.h"
#include "rules/ZEVDices.h"
#include "rules/ZEVGoals.h"
#include "rules/ZEVPlayer.h"
#include "rules/ZEVRulesConfig.h"
#include "rules/ZEVStatistics.h"

namespace ZEV::Rules {

using CauseManagement::CauseId;
using PublicAndInterfaces::ZEVRulesConfig;

// The whole mutable state of one single-player match. The cause engine is its only writer and writes
// the fields directly; everybody else reads snapshots through the const getters. A C++ copy is the
// deep copy of a snapshot; only the configuration, which nothing writes, is shared.
class ZEVMatchState {
public:
    std::shared_ptr<const ZEVRulesConfig> matchStateConfig = std::make_shared<const ZEVRulesConfig>();
    Rules::MatchRandom random{0, 0};
    ZEVStatistics statistics{1};
    int32_t turnIndex = 0;
    int32_t maxTurnIndex = 0;
    ZEVPlayer player;
    ZEVBoard board;
    ZEVDices dices;
    ZEVGoals goals;
    std::vector<CauseId> possibleCauses;
    std::vector<CauseId> temporarySavedPossibleCauses;
    int32_t activeFactoryCounter = 0;
    bool activeUniversity = false;
    int32_t usedFactory = 0;
    bool usedUniversity = false;
    int32_t usedUniversityIndex = -1;

    ZEVMatchState() = default;
    explicit ZEVMatchState(std::shared_ptr<const ZEVRulesConfig> config);

    // The snapshot a consequence carries: a deep copy nobody can change.
    std::shared_ptr<const ZEVMatchState> Copy() const { return std::make_shared<const ZEVMatchState>(*this); }
    // Brings an existing state level with this one, keeping the destination's scores. The destination
    // must come from the same configuration.
    void CopyTo(ZEVMatchState& destination) const;

    // Read-only view.
    const Rules::MatchRandom& MatchRandom() const { return random; }
    const ZEVStatistics& Statistics() const { return statistics; }
    int32_t TurnIndex() const { return turnIndex; }
    int32_t MaxTurnIndex() const { return maxTurnIndex; }
    const ZEVPlayer& Player() const { return player; }
    const ZEVBoard& Board() const { return board; }
    const ZEVDices& Dices() const { return dices; }
    const ZEVGoals& Goals() const { return goals; }
    const std::vector<CauseId>& GetPossibleCauses() const { return possibleCauses; }
    // Each allowed action's name followed by a line feed.
    std::string GetPossibleCausesAsString() const;
    const ZEVRulesConfig& MatchStateConfig() const { return *matchStateConfig; }
    int32_t ActiveFactoryCounter() const { return activeFactoryCounter; }
    bool ActiveUniversity() const { return activeUniversity; }
    int32_t UsedFactory() const { return usedFactory; }
    bool UsedUniversity() const { return usedUniversity; }
    int32_t UsedUniversityIndex() const { return usedUniversityIndex; }
};

}  // namespace ZEV::Rules
