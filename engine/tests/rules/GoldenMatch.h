#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/rules/EngineTestSupport.h"

namespace EngineTest {

// One scripted desert match on the challenge board: every turn draws the route dice on the first cells
// that take them, one special face in each of the first three turns, the first expansion die when it
// fits, and accepts the malus at every arid roll. Its log and score are frozen: any change to the rules
// that alters a match shows in the golden tests of the engine and of the replay tool.
struct GoldenMatchRun {
    ZEVRulesConfig config;
    std::vector<std::unique_ptr<GeneralCause>> causes;  // the accepted ones, in order
    std::vector<std::string> log;                       // one line per consequence
    int32_t turnReached = 0;
    ZEV::Rules::ZEVPlayerScore score;
};

inline constexpr int32_t kGoldenScore = 33;
inline constexpr int32_t kGoldenErrors = -19;

inline GoldenMatchRun PlayGoldenMatch() {
    using C = CauseId;
    GoldenMatchRun match;
    match.config = BaseConfig(12345, Expansion::Desert);
    match.config.boardLayoutName = "Challenge";
    auto rules = MakeRules(match.config);
    auto apply = [&](std::unique_ptr<GeneralCause> cause) {
        ConsequenceList out = Apply(*rules, *cause);
        if (Refused(out)) return false;
        for (const auto& c : out) match.log.push_back(c->ToString());
        match.causes.push_back(std::move(cause));
        return true;
    };
    auto firstCell = [&](CauseId id, int32_t index) {
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (rules->matchState.board.IsCellEmpty(CellIndex(x, y)) &&
                    apply(std::make_unique<GeneralCauseWithIndexes>(0, id, std::vector{index},
                                                                    std::vector{CellIndex(x, y)})))
                    return;
    };
    auto plain = [](CauseId id) { return std::make_unique<GeneralCause>(0, id, std::vector{0}); };
    auto possible = [&](CauseId id) {
        const auto& list = rules->matchState.possibleCauses;
        return std::find(list.begin(), list.end(), id) != list.end();
    };

    for (int guard = 0; guard < 20 && !rules->matchState.possibleCauses.empty(); ++guard) {
        if (possible(C::AcceptExpansionMalus)) apply(plain(C::AcceptExpansionMalus));
        if (rules->matchState.possibleCauses.empty()) break;
        if (rules->matchState.turnIndex < 3 && possible(C::PlaceSpecialTile))
            firstCell(C::PlaceSpecialTile, rules->matchState.turnIndex);
        if (possible(C::PlaceExpansionTile) && rules->matchState.dices.expansionDiceAvailable[0])
            firstCell(C::PlaceExpansionTile, 0);
        if (possible(C::PlaceUniversity)) firstCell(C::PlaceUniversity, 5);
        for (bool progress = true; progress;) {
            progress = false;
            for (int32_t die = 0; die < 4; ++die)
                if (rules->matchState.dices.baseDiceAvailable[die] &&
                    rules->matchState.dices.baseDiceUsable[die]) {
                    const auto before = rules->matchState.dices.baseDiceAvailable[die];
                    firstCell(C::PlaceTile, die);
                    progress = progress || before != rules->matchState.dices.baseDiceAvailable[die];
                }
        }
        while (possible(C::PlaceFactoryDuplicated)) {
            const int32_t used = rules->matchState.usedFactory;
            firstCell(C::PlaceFactoryDuplicated, 0);
            if (used == rules->matchState.usedFactory) break;
        }
        apply(plain(C::PassTurn));
    }
    match.turnReached = rules->matchState.turnIndex;
    match.score = rules->matchState.player.playerScore;
    return match;
}

}  // namespace EngineTest
