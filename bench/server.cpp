// The lobby poll mix against a real junction-server on loopback: fifty players each poll their lists, both
// of their games' records and the server time every 100 ms for a fixed five seconds. The figures are per
// call, as a client sees them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <exception>

#include "backend/tests/support/LobbyPollMix.h"
#include "backend/tests/support/ServerProcess.h"
#include "server/tests/TempDir.h"

namespace {

using namespace std::chrono_literals;
using backend::api::testing::LobbyPollMix;
using backend::api::testing::LobbyPollReport;
using backend::api::testing::ServerProcess;

void BM_LobbyPollMix(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    server::test_support::TempDir dir("junction-bench");
    try {
        ServerProcess server(dir.path() + "/backend.sqlite3");
        LobbyPollMix mix(server.port(), clients);
        LobbyPollReport report;
        for (auto _ : state) report = mix.Run(INT_MAX, 100ms, 5s);
        state.counters["clients"] = clients;
        state.counters["calls"] = static_cast<double>(report.calls());
        state.counters["calls_per_s"] = report.CallsPerSecond();
        state.counters["p50_ms"] = report.Percentile(0.50);
        state.counters["p99_ms"] = report.Percentile(0.99);
        state.counters["max_ms"] = report.Max();
        state.counters["errors"] = report.errors;
        state.counters["wrong"] = report.wrongAnswers;
        if (report.errors + report.wrongAnswers > 0) state.SkipWithError(report.firstProblem.c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LobbyPollMix)->Arg(50)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
