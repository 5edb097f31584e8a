/*
 * Plays the scripted match of GoldenMatch.h once and compares every consequence line, the total
 * score and the error score with frozen values. The comparison is on exact text, so a change in
 * the order of consequences, in a cell or in a parameter fails it even when the scores stay equal.
 * The expected log is kept here, the expected scores beside the script that produces them.
 */
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/tests/rules/GoldenMatch.h"

namespace EngineTest {
namespace {

// Lines follow the script: in each turn the special face, the expansion die, route dice 0 to 3, a
// factory copy if one was earned, then the pass. There are seven passes, matching the turnCount of
// BaseConfig, and the match ends after the last malus. In this log the parameter of TurnPassed
// equals the tiles of the turn without the expansion die, and its cell is the first of them by x,
// then y. The third turn has one special, four route dice and one factory, so 6, starting at (2,
// 7). All blanks and line breaks in the raw string count.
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
// A failure means that the rules, the random sequence, the script or the text form of a
// consequence has changed. The first differing line of the log is the place to start, as later
// placements depend on the board built up to there.
TEST(GoldenMatch, ScriptedDesertMatchKeepsItsLogAndScore) {
    // The script tries cells until one is taken, but refused attempts leave no line, so the log
    // does not tell how many cells were tried. A die that moves to another cell therefore shows as
    // a changed index, not as an extra line.
    const GoldenMatchRun match = PlayGoldenMatch();
    std::string log;
    // Every line gets its own line break, the last one included. The raw string closes on a line
    // of its own for the same reason; joining with separators only would make the two differ at
    // the end.
    for (const std::string& line : match.log) log += line + "\n";
    // Both numbers are read once, so what is printed for pasting is exactly what is compared.
    // Printing comes before the expectations and does not replace them: the test still fails until
    // the frozen values are updated.
    const int32_t score = match.score.TotalScore();
    // Checked apart from the total, so a change in the error part shows even if the total happens
    // to stay at 33.
    const int32_t errors = match.score.ErrorScore();
    // After an intended rule change: run with this set and paste the new log and scores below.
    if (std::getenv("JUNCTION_PRINT_GOLDEN")) std::printf("%s%d %d\n", log.c_str(), score, errors);
    // Expectations instead of assertions, so one run reports the log and both scores together.
    // After a rule change all three may have to move at once.
    EXPECT_EQ(log, kGoldenLog);
    EXPECT_EQ(score, kGoldenScore);
    EXPECT_EQ(errors, kGoldenErrors);
}

}  // namespace
}  // namespace EngineTest
