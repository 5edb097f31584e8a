// The cost of the cause engine on whole matches: one accepted cause (score, usability, possible causes,
// snapshots), a whole match replayed from its causes, and one snapshot copy with its size.
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"
#include "rules/ZEVConstants.h"
#include "rules/assets/JsonAssetSource.h"

namespace {

using namespace ZEV::CauseManagement;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;
using ZEV::Rules::Expansion;
using ZEV::Rules::ZEVRules;

// The source is built on the first call and then shared, so the benchmark loops that create a
// ZEVRules per iteration do not create a new asset source each time.
std::shared_ptr<ZEV::Rules::IAssetSource> Assets() {
    static auto source = std::make_shared<ZEV::Rules::FileAssetSource>(JUNCTION_ASSETS_DIR);
    return source;
}

// Everything that varies follows from the seed: its parity picks the board, its remainder by 3 the
// expansion. Seed 3 gives "Challenge" with Desert, seed 4 "Classic" with Wood, seed 5 "Challenge"
// with Classic; the pairing repeats every six seeds. The same seed must give the same config,
// because BM_MatchReplay relies on it.
ZEVRulesConfig Config(int32_t seed) {
    ZEVRulesConfig config;
    config.randomSeed = seed;
    config.boardLayoutName = seed % 2 ? "Challenge" : "Classic";
    config.baseDiceNames = {ZEVConstants::BaseDiceSetup.begin(), ZEVConstants::BaseDiceSetup.end()};
    config.specialDiceNames = {ZEVConstants::SpecialDiceSetup.begin(), ZEVConstants::SpecialDiceSetup.end()};
    config.availableExpansion = seed % 3 == 0   ? Expansion::Desert
                                : seed % 3 == 1 ? Expansion::Wood
                                                : Expansion::Classic;
    // With Expansion::Classic neither this branch nor the next one runs, and expansionDiceNames
    // keeps its initial value.
    if (config.availableExpansion == Expansion::Desert)
        config.expansionDiceNames = {ZEVConstants::DesertExpansionDiceSetup.begin(),
                                     ZEVConstants::DesertExpansionDiceSetup.end()};
    if (config.availableExpansion == Expansion::Wood)
        config.expansionDiceNames = {ZEVConstants::WoodExpansionDiceSetup.begin(),
                                     ZEVConstants::WoodExpansionDiceSetup.end()};
    config.availableGoals = {ZEV::Rules::GoalType::ThreeConnectedExits,
                             ZEV::Rules::GoalType::HighwaySixLength, ZEV::Rules::GoalType::CircularPath};
    config.turnCount = 7;
    config.earlyGoalValue = 4;
    config.lateGoalValue = 1;
    config.networkScoreMultiplier = config.centralScoreMultiplier = config.highwayScoreMultiplier = 1;
    config.railwayScoreMultiplier = config.villagesScoreMultiplier = config.expansionScoreMultiplier = 1;
    config.errorScoreMultiplier = config.goalScoreMultiplier = 1;
    return config;
}

// Searches the list as it stands now. Each applied cause may change that list, so PlayMatch asks
// again before each step instead of keeping an answer.
bool Possible(const ZEVRules& rules, CauseId id) {
    const auto& list = rules.matchState.possibleCauses;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Plays a whole match as a plain player would; every live cause goes through onCause, which returns
// whether it was accepted. Returns the accepted causes.
template <typename OnCause>
std::vector<std::shared_ptr<GeneralCause>> PlayMatch(ZEVRules& rules, OnCause onCause) {
    std::vector<std::shared_ptr<GeneralCause>> accepted;
    // Refused causes are dropped here, so the returned list holds just the sequence that moved the
    // match forward and can be replayed without repeating the search.
    auto apply = [&](std::shared_ptr<GeneralCause> cause) {
        if (!onCause(*cause)) return false;
        accepted.push_back(std::move(cause));
        return true;
    };
    // Tries the empty cells column by column, (1,1) to (1,7), then (2,1) and on, and stops at the
    // first one accepted. If a tile fits only at (2,3), the cells before it are each offered and
    // refused first. When no cell is accepted, nothing is recorded and the die stays unplaced.
    auto firstCell = [&](CauseId id, int32_t index) {
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y)
                if (rules.matchState.board.IsCellEmpty(CellIndex(x, y)) &&
                    apply(std::make_shared<GeneralCauseWithIndexes>(0, id, std::vector<int32_t>{index},
                                                                    std::vector<CellIndex>{CellIndex(x, y)})))
                    return;
    };
    // The match is over when no cause is possible. The limit of 20 passes, against 7 turns in the
    // config, ends the loop even if PassTurn keeps being refused.
    for (int guard = 0; guard < 20 && !rules.matchState.possibleCauses.empty(); ++guard) {
        if (Possible(rules, CauseId::AcceptExpansionMalus))
            apply(std::make_shared<GeneralCause>(0, CauseId::AcceptExpansionMalus, std::vector<int32_t>{0}));
        // Accepting the malus may have been the last thing the match was waiting for, so the list
        // is checked again before anything is placed.
        if (rules.matchState.possibleCauses.empty()) break;
        // The turn index doubles as the special tile's index: turns 0, 1 and 2 try tiles 0, 1 and
        // 2, and later turns try none.
        if (rules.matchState.turnIndex < 3 && Possible(rules, CauseId::PlaceSpecialTile))
            firstCell(CauseId::PlaceSpecialTile, rules.matchState.turnIndex);
        if (Possible(rules, CauseId::PlaceExpansionTile) && rules.matchState.dices.expansionDiceAvailable[0])
            firstCell(CauseId::PlaceExpansionTile, 0);
        // Availability and usability are read afresh for each die, since placing the previous one
        // can change both.
        for (int32_t die = 0; die < 4; ++die)
            if (rules.matchState.dices.baseDiceAvailable[die] && rules.matchState.dices.baseDiceUsable[die])
                firstCell(CauseId::PlaceTile, die);
        // The result is ignored: if the pass is refused, the next round of the loop tries the
        // placements again.
        apply(std::make_shared<GeneralCause>(0, CauseId::PassTurn, std::vector<int32_t>{0}));
    }
    return accepted;
}

// An empty list counts as accepted, because none_of is true for an empty range.
bool Accepted(const ConsequenceList& out) {
    return std::none_of(out.begin(), out.end(), [](const ConsequencePtr& c) {
        return c->consequenceId == ConsequenceId::InvalidCauseReceived;
    });
}

void BM_AcceptedCause(benchmark::State& state) {
    std::vector<double> micros;
    int32_t seed = 0;
    for (auto _ : state) {
        // Sixty iterations over seeds 0 to 11 play each seed five times, so both boards and all
        // three expansions are covered.
        ZEVRules rules(Config(seed++ % 12), nullptr, Assets());
        rules.Prepare();
        PlayMatch(rules, [&](const GeneralCause& cause) {
            // The clock is read right around the validator, leaving out the building of the cause,
            // the search for a cell and the acceptance check.
            const auto start = std::chrono::steady_clock::now();
            ConsequenceList out = rules.CauseManager().CauseValidator(cause, true);
            const auto end = std::chrono::steady_clock::now();
            const bool accepted = Accepted(out);
            // The cell search produces many refused attempts. They are left out so that they don't
            // pull the percentiles away from the cost of an accepted cause.
            if (accepted) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            benchmark::DoNotOptimize(out);
            return accepted;
        });
    }
    std::sort(micros.begin(), micros.end());
    // The index is rounded down: with 201 samples the median is element 100. The empty check also
    // keeps size() - 1 from wrapping around.
    auto at = [&](double q) {
        return micros.empty() ? 0.0 : micros[static_cast<size_t>(q * (micros.size() - 1))];
    };
    state.counters["causes"] = static_cast<double>(micros.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
}
BENCHMARK(BM_AcceptedCause)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_MatchReplay(benchmark::State& state) {
    const ZEVRulesConfig config = Config(static_cast<int32_t>(state.range(0)));
    std::vector<std::shared_ptr<GeneralCause>> causes;
    {
        // The match is played once, outside the timed loop, so the search for legal moves is not
        // part of the replay's cost.
        ZEVRules rules(config, nullptr, Assets());
        rules.Prepare();
        causes = PlayMatch(rules, [&](const GeneralCause& cause) {
            return Accepted(rules.CauseManager().CauseValidator(cause, true));
        });
    }
    for (auto _ : state) {
        // The replay needs the same config, seed included, because the causes were accepted
        // against the state that config produces. Construction and Prepare() are inside the
        // timing.
        ZEVRules rules(config, nullptr, Assets());
        ConsequenceList start = rules.Prepare();
        for (const auto& cause : causes)
            benchmark::DoNotOptimize(rules.CauseManager().CauseValidator(*cause, true));
    }
    state.counters["causes"] = static_cast<double>(causes.size());
}
BENCHMARK(BM_MatchReplay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SnapshotCopy(benchmark::State& state) {
    // Seed 3 means the "Challenge" board with the Desert expansion. The match is played out first,
    // so the snapshot copies the state at its end and not a fresh one.
    ZEVRules rules(Config(3), nullptr, Assets());
    rules.Prepare();
    PlayMatch(rules, [&](const GeneralCause& cause) {
        return Accepted(rules.CauseManager().CauseValidator(cause, true));
    });
    // The allocator's count of bytes in use grows by exactly what one snapshot holds.
    const size_t before = mallinfo2().uordblks;
    // The probe has to stay alive until the second reading, or its bytes would already be back
    // with the allocator.
    auto probe = rules.CreateSnapshot();
    const size_t snapshotBytes = mallinfo2().uordblks - before;
    for (auto _ : state) benchmark::DoNotOptimize(rules.CreateSnapshot());
    state.counters["snapshot_bytes"] = static_cast<double>(snapshotBytes);
    // This is the size of the object alone; memory its members hold on the heap shows only in
    // snapshot_bytes.
    state.counters["state_sizeof"] = static_cast<double>(sizeof(*probe));
}
BENCHMARK(BM_SnapshotCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
