#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"

namespace EngineTest {
namespace {

using C = CauseId;

// One scripted desert match on the challenge board: every turn draws the route dice on the first cells
// that take them, one special face in each of the first three turns, the first expansion die when it
// fits, and accepts the malus at every arid roll. Its log and score are frozen: any change to the rules
// that alters a match shows here.
std::string PlayScriptedMatch(int32_t& finalScore, int32_t& errorScore) {
    ZEVRulesConfig config = BaseConfig(12345, Expansion::Desert);
    config.boardLayoutName = "Challenge";
    auto rules = MakeRules(config);
    std::string log;
    auto apply = [&](const std::shared_ptr<GeneralCause>& cause) {
        ConsequenceList out = Apply(*rules, *cause);
        if (Refused(out)) return false;
        for (const auto& c : out) log += c->ToString() + "\n";
        return true;
    };
    auto firstCell = [&](CauseId id, int32_t index) {
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (rules->matchState.board.IsCellEmpty(CellIndex(x, y)) &&
                    apply(CellCause(id, {index}, CellIndex(x, y))))
                    return;
    };
    auto possible = [&](CauseId id) {
        const auto& list = rules->matchState.possibleCauses;
        return std::find(list.begin(), list.end(), id) != list.end();
    };

    for (int guard = 0; guard < 20 && !rules->matchState.possibleCauses.empty(); ++guard) {
        if (possible(C::AcceptExpansionMalus)) apply(Cause(C::AcceptExpansionMalus, {0}));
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
        apply(Cause(C::PassTurn, {0}));
    }
    finalScore = rules->matchState.player.playerScore.TotalScore();
    errorScore = rules->matchState.player.playerScore.ErrorScore();
    return log;
}

constexpr const char* kGoldenLog =
    R"(ConsequenceId = SpecialTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 2/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 1/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 3/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 1, y = 4/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 2, y = 1/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 1, y = 5/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 5 Indexes[0] = CellIndex => x = 1, y = 2/ Invalid Type = None
ConsequenceId = SpecialTilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 2, y = 5/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 6/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 2, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 2, y = 4/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 3, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 2, y = 6/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 5 Indexes[0] = CellIndex => x = 2, y = 2/ Invalid Type = None
ConsequenceId = ExpansionTriggered PlayerId = 0 Parameters[0] = 0/ Invalid Type = None
ConsequenceId = ExpansionMalusAccepted PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 6/ Invalid Type = None
ConsequenceId = SpecialTilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 2, y = 7/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 7/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 3, y = 3/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 3, y = 6/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 3, y = 7/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 3, y = 1/ Invalid Type = None
ConsequenceId = FactoryPlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 4, y = 1/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 6 Indexes[0] = CellIndex => x = 2, y = 7/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 2, y = 3/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 3, y = 4/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 4, y = 3/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 4, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 3, y = 5/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 3, y = 4/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 4, y = 4/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 4, y = 5/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 5, y = 5/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 6, y = 1/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 4, y = 6/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 4, y = 5/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 4, y = 7/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 5, y = 6/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 5, y = 3/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 5, y = 7/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 5, y = 4/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 5, y = 3/ Invalid Type = None
ConsequenceId = ExpansionTilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 5, y = 1/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 7, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 6, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 5, y = 2/ Invalid Type = None
ConsequenceId = TilePlaced PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 6, y = 4/ Invalid Type = None
ConsequenceId = TurnPassed PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 5, y = 2/ Invalid Type = None
ConsequenceId = ExpansionTriggered PlayerId = 0 Parameters[0] = 0/ Invalid Type = None
ConsequenceId = ExpansionMalusAccepted PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 1, y = 6/ Invalid Type = None
ConsequenceId = GameEnded PlayerId = 0 Parameters[0] = 0/ Invalid Type = None
)";
constexpr int32_t kGoldenScore = 33;
constexpr int32_t kGoldenErrors = -19;

TEST(GoldenMatch, ScriptedDesertMatchKeepsItsLogAndScore) {
    int32_t score = 0, errors = 0;
    const std::string log = PlayScriptedMatch(score, errors);
    // After an intended rule change: run with this set and paste the new log and scores below.
    if (std::getenv("JUNCTION_PRINT_GOLDEN")) std::printf("%s%d %d\n", log.c_str(), score, errors);
    EXPECT_EQ(log, kGoldenLog);
    EXPECT_EQ(score, kGoldenScore);
    EXPECT_EQ(errors, kGoldenErrors);
}

}  // namespace
}  // namespace EngineTest
