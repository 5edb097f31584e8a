/*
 * Plays seeded random matches against the rules engine and holds them to general properties
 * instead of scripted results. ConfigFor picks a configuration, RandomPlayer reads the live state
 * and proposes plausible or nonsense causes, and PlayRandomMatch applies them until the match
 * ends. A refused cause must leave the state fingerprint as it was, while accepted ones are
 * recorded with a summary of their consequences. Shortened copies of the accepted causes are then
 * replayed on a second rulebook, which must reach the same state. One generator feeds both
 * configuration and player, so an added draw changes the rest of that match.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"

namespace EngineTest {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Ten matches still take match % 6 in ConfigFor through each of its branches; 80 gives each branch
// at least 13.
constexpr int kMatches = 10;
#else
constexpr int kMatches = 80;
#endif

using C = CauseId;

// The seed and the expansion are drawn before the switch, so both draws are spent even in cases 4
// and 5, where LevelConfig replaces the whole configuration.
ZEVRulesConfig ConfigFor(int match, std::mt19937& rng) {
    const Expansion expansions[] = {Expansion::None, Expansion::Classic, Expansion::Wood, Expansion::Desert};
    const int32_t seed = static_cast<int32_t>(rng());
    ZEVRulesConfig config = BaseConfig(seed, expansions[rng() % 4]);
    switch (match % 6) {
        case 0:
            break;
        case 1:
            config.boardLayoutName = "Challenge";
            break;
        case 2:
        case 3:
            config = WithPreset(config, "Preset_" + std::to_string(1 + rng() % 3));
            break;
        case 4: {
            // Remainders of 13 and 1 give the name 14-2_Config.
            config =
                LevelConfig(std::to_string(1 + rng() % 26) + "-" + std::to_string(1 + rng() % 3) + "_Config");
            // The assignment above overwrote the whole configuration, so the drawn seed has to be
            // put in again.
            config.randomSeed = seed;
            break;
        }
        default:
            config = LevelConfig("1-1_Config");  // fixed dice
            break;
    }
    return config;
}

// A cause as a saved game keeps it: the first parameter and the first cell.
std::shared_ptr<GeneralCause> Reduced(const GeneralCause& cause) {
    std::vector<int32_t> parameters;
    if (!cause.parameters.empty()) parameters.push_back(cause.parameters.front());
    // The class of the cause decides here, not the number of cells: a cell cause with an empty
    // list stays a cell cause, because the engine refuses the two classes for different reasons.
    if (auto* withCells = dynamic_cast<const GeneralCauseWithIndexes*>(&cause)) {
        std::vector<CellIndex> cells;
        if (!withCells->cellIndexes.empty()) cells.push_back(withCells->cellIndexes.front());
        return CellCause(cause.causeId, parameters, cells);
    }
    return Cause(cause.causeId, parameters);
}

// Flattens a list into text that the live match and the replay can be compared by. Just the first
// parameter goes in, since a removal sent as {2, -1} is replayed as {2}.
std::string Summary(const ConsequenceList& list) {
    std::string text;
    for (const auto& c : list) {
        text += ZEV::Rules::EnumName(c->consequenceId) + "/" + ZEV::Rules::EnumName(c->invalidType) + "/" +
                (c->parameters.empty() ? "" : std::to_string(c->parameters.front()));
        // Placements and turns echo the cause's cells; a saved game keeps only the first.
        const bool echoes = c->consequenceId == ConsequenceId::TilePlaced ||
                            c->consequenceId == ConsequenceId::SpecialTilePlaced ||
                            c->consequenceId == ConsequenceId::ExpansionTilePlaced ||
                            c->consequenceId == ConsequenceId::FactoryPlaced ||
                            c->consequenceId == ConsequenceId::UniversityPlaced ||
                            c->consequenceId == ConsequenceId::TileRotated;
        const auto& cells = Cells(c);
        for (size_t i = 0; i < cells.size() && (!echoes || i == 0); ++i) text += cells[i].ToCompactString();
        text += ";";
    }
    return text;
}

// Holds references, so the rulebook and the generator must outlive it.
class RandomPlayer {
public:
    RandomPlayer(ZEVRules& rules, std::mt19937& rng) : rules_(rules), rng_(rng) {}

    // Proposes a cause without promising that it will be accepted. About 8 in 100 are garbage; the
    // rest take an id from the possible causes, which must not be empty because Roll takes a
    // remainder by their number. The caller keeps to this by stopping once the match has ended.
    std::shared_ptr<GeneralCause> Next() {
        const auto& s = rules_.matchState;
        if (Roll(100) < 8) return Garbage();
        const auto& possible = s.possibleCauses;
        const C id = possible[Roll(static_cast<int>(possible.size()))];
        // Drawn for each cause that is not garbage, though just the tile, special and university
        // removals use it to add a second parameter.
        const bool move = Roll(4) == 0;
        switch (id) {
            case C::PlaceTile:
            case C::PlaceFactoryDuplicated:
                return CellCause(id, {Roll(4)}, Target());
            case C::PlaceSpecialTile:
            case C::PlaceUniversity:
                return CellCause(id, {Roll(6)}, Target());
            case C::PlaceExpansionTile:
                return CellCause(id, {Roll(2)}, Target());
            case C::RemoveTile:
                return Cause(id, move ? std::vector<int32_t>{Roll(4), -1} : std::vector<int32_t>{Roll(4)});
            case C::RemoveSpecialTile:
            case C::RemoveUniversity:
                return Cause(id, move ? std::vector<int32_t>{Roll(6), -1} : std::vector<int32_t>{Roll(6)});
            case C::RemoveExpansionTile:
                return Cause(id, {Roll(2)});
            // A copy is addressed by its cell. One time in four, or with no copy on the board, a
            // random inner cell is tried so that refusals are met too.
            case C::RemoveFactoryDuplicated: {
                auto copies = s.board.FindFactory();
                return CellCause(
                    id, {0},
                    copies.empty() || Roll(4) == 0 ? Inner() : copies[Roll(static_cast<int>(copies.size()))]);
            }
            case C::RotateTile:
                return CellCause(id, {0}, Occupied());
            case C::DiscardSpecial:
                return Cause(id, {Roll(6)});
            default:
                return Cause(id, {0});
        }
    }

private:
    // Gives 0 to n - 1, so n must be positive.
    int32_t Roll(int n) { return static_cast<int32_t>(rng_() % static_cast<unsigned>(n)); }
    CellIndex Inner() { return CellIndex(1 + Roll(7), 1 + Roll(7)); }
    // An empty cell beside a drawn face or an exit most of the time, where a face may link.
    CellIndex Target() {
        const auto& board = rules_.matchState.board;
        std::vector<CellIndex> near;
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y) {
                if (!board.IsCellEmpty(CellIndex(x, y))) continue;
                for (CellIndex n : board.GetCell(CellIndex(x, y))->Surrounding())
                    if (n.x != -1 && board.GetCell(n)->Type() != FaceType::Empty &&
                        board.GetCell(n)->Type() != FaceType::Border) {
                        // The break lists a cell once however many drawn neighbours it has, so
                        // crowded cells are not favoured in the draw.
                        near.emplace_back(x, y);
                        break;
                    }
            }
        return near.empty() || Roll(5) == 0 ? Inner() : near[Roll(static_cast<int>(near.size()))];
    }
    // Prefers tiles that are not yet confirmed; one time in five, or when there are none, it takes
    // any inner cell.
    CellIndex Occupied() {
        const auto& board = rules_.matchState.board;
        std::vector<CellIndex> cells;
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (!board.IsCellEmpty(CellIndex(x, y)) && !board.GetCell(CellIndex(x, y))->IsConfirmed())
                    cells.emplace_back(x, y);
        return cells.empty() || Roll(5) == 0 ? Inner() : cells[Roll(static_cast<int>(cells.size()))];
    }
    // Ignores the possible causes and reaches past the valid ranges: ids 0 to 15, up to three
    // parameters from -3 to 8, and up to two cells with coordinates from -1 to 9. One in three has
    // no cell list at all.
    std::shared_ptr<GeneralCause> Garbage() {
        const auto id = static_cast<C>(Roll(16));
        std::vector<int32_t> parameters;
        for (int i = Roll(4); i > 0; --i) parameters.push_back(Roll(12) - 3);
        if (Roll(3) == 0) return Cause(id, parameters);
        std::vector<CellIndex> cells;
        for (int i = Roll(3); i > 0; --i) cells.emplace_back(Roll(11) - 1, Roll(11) - 1);
        return CellCause(id, parameters, cells);
    }

    ZEVRules& rules_;
    std::mt19937& rng_;
};

// accepted and consequences grow together, so index i means the same cause in both; the replay
// relies on this.
struct Played {
    std::vector<std::shared_ptr<GeneralCause>> accepted;
    std::vector<std::string> consequences;
    int passes = 0;
    bool ended = false;
};

// Reports through played because the ASSERT macros need a function that returns void.
void PlayRandomMatch(int match, const ZEVRulesConfig& config, std::mt19937& rng, Played& played) {
    auto rules = MakeRules(config);
    RandomPlayer player(*rules, rng);
    int stepsThisTurn = 0;
    // Refused causes count as steps too, so a match that stalls runs into the limit and fails at
    // the assertion after the loop.
    for (int step = 0; step < 20000 && !played.ended; ++step) {
        std::shared_ptr<GeneralCause> cause;
        // A random walk can take long to fill a turn; past a point, finish the turn plainly.
        if (++stepsThisTurn > 60 && Possible(*rules).front() == C::PlaceTile) {
            // Scans die, then x, then y, and stops at the first placement the simulator accepts.
            // If there is none, cause stays null and the random player takes the step.
            for (int32_t die = 0; die < 4 && !cause; ++die)
                for (int32_t x = 1; x <= 7 && !cause; ++x)
                    for (int32_t y = 1; y <= 7 && !cause; ++y)
                        if (rules->matchState.dices.baseDiceAvailable[die] &&
                            rules->matchState.dices.baseDiceUsable[die] &&
                            rules->matchState.board.IsCellEmpty(CellIndex(x, y)) &&
                            rules->CauseManager().IsBaseDiceUsable(die)) {
                            auto trial = CellCause(C::PlaceTile, {die}, CellIndex(x, y));
                            ConsequenceList dry;
                            // Each trial starts again from the live state, so one trial tile
                            // cannot influence the next.
                            rules->Simulator()->ForceState(rules->matchState);
                            rules->Simulator()->SimulateCause(
                                *CellCause(C::PlaceTile, {die, -2}, CellIndex(x, y)), dry);
                            if (!Refused(dry)) cause = trial;
                        }
        }
        if (!cause) cause = player.Next();

        const std::string before = Fingerprint(rules->matchState);
        ConsequenceList out = Apply(*rules, *cause);
        ASSERT_FALSE(out.empty());
        for (const auto& c : out) ASSERT_NE(c->linkedSnapshot, nullptr);
        if (Refused(out)) {
            ASSERT_EQ(out.size(), 1u) << cause->ToString();
            ASSERT_EQ(Fingerprint(rules->matchState), before)
                << "match " << match << " " << cause->ToString();
            // Refused causes stay out of the record. A refusal that had moved the random sequence
            // would therefore show up in the replay as different rolls.
            continue;
        }
        played.accepted.push_back(cause);
        played.consequences.push_back(Summary(out));
        if (cause->causeId == C::PassTurn) {
            ++played.passes;
            stepsThisTurn = 0;
        }
        for (const auto& c : out) played.ended = played.ended || c->consequenceId == ConsequenceId::GameEnded;

        // On every seventh accepted cause, the direct answer on whether a die is usable must match
        // the one found by simulation, for each of the four dice.
        if (played.accepted.size() % 7 == 0) {
            for (int32_t die = 0; die < 4; ++die)
                ASSERT_EQ(rules->CauseManager().IsBaseDiceUsable(die),
                          rules->CauseManager().IsBaseDiceUsableBySimulation(die))
                    << "match " << match << " die " << die;
        }
    }
    ASSERT_TRUE(played.ended) << "match " << match << " never ended";
    EXPECT_TRUE(Possible(*rules).empty());
    // One accepted PassTurn closes each turn, the last included, so the two numbers must be equal.
    EXPECT_EQ(played.passes, config.turnCount) << "match " << match;

    // A saved game keeps only the first parameter and cell; replaying it gives the same match.
    auto replay = MakeRules(config);
    for (size_t i = 0; i < played.accepted.size(); ++i) {
        ConsequenceList out = Apply(*replay, *Reduced(*played.accepted[i]));
        ASSERT_EQ(Summary(out), played.consequences[i]) << "match " << match << " cause " << i;
    }
    EXPECT_EQ(Fingerprint(replay->matchState), Fingerprint(rules->matchState)) << "match " << match;
    EXPECT_EQ(replay->matchState.player.playerScore.TotalScore(),
              rules->matchState.player.playerScore.TotalScore());
}

TEST(RandomMatches, RefusalsChangeNothingMatchesEndAndReplaysAgree) {
    for (int match = 0; match < kMatches; ++match) {
        // A generator per match lets match 17, seeded with 1017, be played again without the ones
        // before it.
        std::mt19937 rng(static_cast<unsigned>(1000 + match));
        const ZEVRulesConfig config = ConfigFor(match, rng);
        Played played;
        PlayRandomMatch(match, config, rng, played);
        // A failed ASSERT leaves just PlayRandomMatch, so the loop has to stop itself here.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace EngineTest
