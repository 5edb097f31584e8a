// Cost of evaluating a board: CalculateScore on empty, mid-game and late-game boards of each expansion
// and on adversarial boards dense with junctions and stations, with the exhaustive run walk beside the
// fast one. Besides the mean per call, each case reports the median and worst board (µs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/scoring/BoardScoring.h"
#include "engine/scoring/LongestRun.h"
#include "engine/scoring/LongestRunOracle.h"
#include "engine/tests/scoring/ScoringTestBoard.h"

namespace {

using namespace ZEV::CauseManagement::BoardScoring;
using namespace ZEV::CauseManagement::BoardScoring::Testing;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;
using ZEV::Rules::ZEVMatchState;

// Three exits a side, alternating road kinds, as on the standard layout.
TestBoard StandardRing() {
    // Makes twelve exits. At i = 0 the position is 2, with a Highway at (2, 0) and (8, 2) and a
    // Railway at (2, 8) and (0, 2), so opposite sides always differ in kind. At i = 1 the kinds
    // swap.
    TestBoard t;
    const int at[] = {2, 4, 6};
    for (int i = 0; i < 3; ++i) {
        const LinkType a = i % 2 ? LinkType::Railway : LinkType::Highway;
        const LinkType b = i % 2 ? LinkType::Highway : LinkType::Railway;
        t.Exit(at[i], 0, a).Exit(at[i], 8, b).Exit(0, at[i], b).Exit(8, at[i], a);
    }
    return t;
}

// The faces a player draws: straights, curves, junctions, stations and overpasses of both kinds.
FaceShape RandomFace(std::mt19937& rng, double junctions) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const LinkType k = unit(rng) < 0.5 ? LinkType::Highway : LinkType::Railway;
    const LinkType o = k == LinkType::Highway ? LinkType::Railway : LinkType::Highway;
    // A single roll is compared with rising limits, so the order of the tests matters. With
    // junctions at 0.12, the limits are 0.06, 0.12, 0.20, 0.26, 0.30 and 0.34, and the remaining
    // 0.66 are plain roads. With 0.8 the last limit is 1.02, so plain straights and curves never
    // come up.
    const double roll = unit(rng);
    if (roll < junctions * 0.5) return {Roads(k, "EWN")};
    if (roll < junctions) return {Roads(k, "EWNS")};
    if (roll < junctions + 0.08) return {Roads(k, "E") + Roads(o, "W"), {}, true};
    if (roll < junctions + 0.14) return {Roads(k, "E") + Roads(o, "N"), {}, true};
    if (roll < junctions + 0.18) return {Roads(k, "EW") + Roads(o, "N"), {}, true};
    // The two roads are given as separate sets, so they cross without joining, unlike the stations
    // above, which put both kinds into one set.
    if (roll < junctions + 0.22) return {Roads(k, "NS"), Roads(o, "EW")};
    return {Roads(k, unit(rng) < 0.5 ? "EW" : "NE")};
}

// Plays faces the way a match does: each on an empty cell where some orientation links a neighbour
// without a clash, turned to its best orientation.
TestBoard PlayedBoard(std::mt19937& rng, int faces, double junctions, Expansion expansion) {
    TestBoard t = StandardRing();
    // The exits are linked before any face is laid, because on an empty board they are the only
    // thing a first face can connect to.
    t.Link();
    std::uniform_int_distribution<int> coord(1, 7);
    int placed = 0;
    // Random cells and faces often do not fit, so the attempts are capped. A board can therefore
    // end with fewer faces than asked for, and the loop still ends when no cell is left that takes
    // one.
    for (int attempt = 0; attempt < 4000 && placed < faces; ++attempt) {
        const int x = coord(rng);
        const int y = coord(rng);
        Cell& cell = *t.board.GetCell(CellIndex(x, y));
        if (cell.Type() != FaceType::Empty) continue;
        // The face is tried on a copy of the cell, so one that links nowhere leaves the board
        // untouched.
        Cell trial = cell;
        FaceShape shape = RandomFace(rng, junctions);
        shape.orientations = 8;
        const DiceFace face = MakeFace(shape);
        trial.PopulateWithDiceFace(face);
        if (!t.board.CheckIfLinkable(trial)) continue;
        cell.PopulateWithDiceFace(face);
        t.board.GetBestRotation(cell, false, Rotations::Base);
        // Links are renewed after every placement, so the next attempt is checked against the face
        // just laid.
        t.board.SetAllLinks(false);
        ++placed;
    }
    if (expansion != Expansion::None) {
        const FaceType a = expansion == Expansion::Wood ? FaceType::Forest : FaceType::Desert_Cactus;
        const FaceType b = expansion == Expansion::Wood ? FaceType::Forest : FaceType::Desert_Oasi;
        // Makes faces / 4 tries, 3 for 14 faces and 7 for 31. A try that lands on an occupied cell
        // is lost, so fewer may appear. On a desert board i = 0, 3 and 6 use b and the others use
        // a; on a wood board both are Forest.
        for (int i = 0; i < faces / 4; ++i) {
            const int x = coord(rng);
            const int y = coord(rng);
            if (t.board.GetCell(CellIndex(x, y))->Type() == FaceType::Empty) t.Put(x, y, i % 3 ? a : b);
        }
    }
    t.Link(false);
    return t;
}

// Every inner cell a junction: crossings, with stations mixed in when asked.
TestBoard JunctionGrid(std::mt19937& rng, double stations, int cells) {
    // Here cells are filled without asking whether they fit, which gives boards denser than
    // PlayedBoard would reach. The stations value is a chance per cell: 0.0 gives crossings only,
    // since the drawn number is never below zero.
    TestBoard t = StandardRing();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<CellIndex> order;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y) order.emplace_back(x, y);
    std::shuffle(order.begin(), order.end(), rng);
    // The shuffled list holds all 49 inner cells and its first part is kept. A count above 49
    // would instead append default indexes, so callers must stay within 49.
    order.resize(static_cast<size_t>(cells));
    for (CellIndex c : order) {
        if (unit(rng) < stations)
            t.Station(c.x, c.y, H("EW") + R("NS"));
        else
            t.Draw(c.x, c.y, H("EWNS"));
    }
    t.Link(false);
    return t;
}

// One named group of boards, measured together. The name becomes part of the benchmark's name, and
// the registration below also reads it to decide whether the exhaustive walk is run.
struct Case {
    std::string name;
    Expansion expansion;
    std::vector<TestBoard> boards;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // The fixed seed makes every run measure the same boards. All cases draw from this one
    // generator in turn, so adding, removing or resizing a case changes the boards of the cases
    // after it, and their figures are no longer comparable with earlier ones.
    std::mt19937 rng(424242);
    cases.push_back({"empty", Expansion::None, {StandardRing()}});
    for (Expansion e : {Expansion::None, Expansion::Wood, Expansion::Desert}) {
        const std::string tag = e == Expansion::None ? "classic" : e == Expansion::Wood ? "wood" : "desert";
        Case mid{"mid_" + tag, e, {}};
        Case late{"late_" + tag, e, {}};
        for (int i = 0; i < 100; ++i) {
            // Mid and late boards are drawn in turn, and both use the same junction share, so they
            // differ mainly in how full they are.
            mid.boards.push_back(PlayedBoard(rng, 14, 0.12, e));
            late.boards.push_back(PlayedBoard(rng, 31, 0.12, e));
        }
        cases.push_back(std::move(mid));
        cases.push_back(std::move(late));
    }
    Case dense{"adversarial_played_junctions", Expansion::None, {}};
    for (int i = 0; i < 50; ++i) dense.boards.push_back(PlayedBoard(rng, 35, 0.8, Expansion::None));
    cases.push_back(std::move(dense));
    Case crossings{"adversarial_31_crossings_and_stations", Expansion::None, {}};
    for (int i = 0; i < 20; ++i) crossings.boards.push_back(JunctionGrid(rng, 0.3, 31));
    cases.push_back(std::move(crossings));
    // A case with one board reports the same value as median and worst.
    Case full{"adversarial_49_crossings", Expansion::None, {JunctionGrid(rng, 0.0, 49)}};
    cases.push_back(std::move(full));
    Case fullMixed{"adversarial_49_crossings_and_stations", Expansion::None, {JunctionGrid(rng, 0.5, 49)}};
    cases.push_back(std::move(fullMixed));
    // Beyond what dice play can lay (a match draws at most 35 faces): where the search's cost climbs.
    for (int cells : {35, 40, 49}) {
        Case crowded{"stress_" + std::to_string(cells) + "_crossings_and_stations", Expansion::None, {}};
        // The station share climbs with the board number, from 0.1 at i = 0 to 0.48 at i = 19, so
        // one case covers a range of mixtures.
        for (int i = 0; i < 20; ++i) crowded.boards.push_back(JunctionGrid(rng, 0.1 + 0.02 * i, cells));
        cases.push_back(std::move(crowded));
    }
    return cases;
}

const std::vector<Case>& AllCases() {
    // Built on first use and then kept, so the references taken from it stay valid. The
    // registration below already calls this while static objects are being initialised.
    static const std::vector<Case> cases = Cases();
    return cases;
}

ZEVMatchState StateFor(const Case& c, const TestBoard& t) {
    ZEVMatchState state = MakeState(t.board, UnitConfig(c.expansion));
    // Three goals are set so that checking goals is part of the measured cost.
    state.goals.goals = {ZEV::Rules::ZEVGoal(GoalType::CircularPath, 3),
                         ZEV::Rules::ZEVGoal(GoalType::ThreeConnectedExits, 4),
                         ZEV::Rules::ZEVGoal(GoalType::FourStationsSameNetwork, 5)};
    return state;
}

// Measures twice. First each board is timed alone for the median and worst, then the benchmark
// loop goes round the boards for the mean. The case needs at least one board, because the code
// below takes the last element and a remainder by the board count.
template <typename Work>
void Measure(benchmark::State& st, const Case& c, Work work) {
    std::vector<double> perBoard;
    for (const auto& t : c.boards) {
        double best = 1e18;
        // The best of three runs is kept, so an interruption by the system does not make a cheap
        // board look like the worst one.
        for (int rep = 0; rep < 3; ++rep) {
            const auto a = std::chrono::steady_clock::now();
            work(t);
            best = std::min(
                best,
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
        }
        perBoard.push_back(best);
    }
    std::sort(perBoard.begin(), perBoard.end());
    size_t i = 0;
    for (auto _ : st) {
        work(c.boards[i]);
        i = (i + 1) % c.boards.size();
    }
    // For an even count this is the upper of the two middle values: with 100 boards it is index
    // 50.
    st.counters["median_us"] = perBoard[perBoard.size() / 2];
    st.counters["worst_us"] = perBoard.back();
    st.counters["boards"] = static_cast<double>(c.boards.size());
}

// Scoring is repeatable on one state (no pass, so nothing is consolidated): the states are made once.
void BM_CalculateScore(benchmark::State& st, size_t index) {
    const Case& c = AllCases()[index];
    std::vector<ZEVMatchState> states;
    for (const auto& t : c.boards) states.push_back(StateFor(c, t));
    Measure(st, c, [&](const TestBoard& t) {
        // The state is found from the board's position in c.boards. This works only because
        // Measure passes the stored elements by reference; a copied board would give a meaningless
        // index.
        ZEVMatchState& state = states[static_cast<size_t>(&t - c.boards.data())];
        CalculateScore(state, GoalStep::Check);
        benchmark::DoNotOptimize(state.player.playerScore.longestHighwayScore);
    });
}

void BM_LongestRuns(benchmark::State& st, size_t index) {
    const Case& c = AllCases()[index];
    Measure(st, c, [](const TestBoard& t) { benchmark::DoNotOptimize(FindLongestRuns(t.board)); });
}

void BM_LongestRunsExhaustive(benchmark::State& st, size_t index) {
    const Case& c = AllCases()[index];
    Measure(st, c, [](const TestBoard& t) { benchmark::DoNotOptimize(FindLongestRunsExhaustive(t.board)); });
}

// The initialiser runs before main, so the benchmarks are known by the time the library looks for
// them. Each gets the index of its case rather than the case itself.
const bool registered = [] {
    for (size_t i = 0; i < AllCases().size(); ++i) {
        const std::string& name = AllCases()[i].name;
        benchmark::RegisterBenchmark(("CalculateScore/" + name).c_str(), BM_CalculateScore, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LongestRuns/" + name).c_str(), BM_LongestRuns, i)
            ->Unit(benchmark::kMicrosecond);
        // The exhaustive walk takes far too long on the crossing grids.
        if (name.find("adversarial_49") == std::string::npos &&
            name.find("adversarial_31") == std::string::npos && name.find("stress") == std::string::npos)
            benchmark::RegisterBenchmark(("LongestRunsExhaustive/" + name).c_str(), BM_LongestRunsExhaustive,
                                         i)
                ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
