#include "backend/tests/api/HttpTestSupport.h"
#include "backend/tests/support/LobbyPollMix.h"

namespace backend::api::testing {
namespace {

// Fifty lobbies polling one server at once, each every 100 ms (a real lobby polls every few seconds): every
// call is answered, and every answer is what its player wrote. The timings are junction-bench-server's.
TEST(HttpLoad, FiftyLobbiesPollingOnLoopback) {
    constexpr int kClients = 50;
    constexpr int kPolls = 20;
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");
    LobbyPollMix mix(server.port(), kClients);

    // The limit only stops a hung run; a poll round takes milliseconds.
    LobbyPollReport report = mix.Run(kPolls, 100ms, 120s);
    EXPECT_EQ(report.errors, 0) << report.firstProblem;
    EXPECT_EQ(report.wrongAnswers, 0) << report.firstProblem;
    EXPECT_EQ(report.pollsPerClientDone, kPolls) << "a client was cut off";
    EXPECT_EQ(report.calls(), std::size_t{kClients} * kPolls * LobbyPollMix::kCallsPerPoll);
}

}  // namespace
}  // namespace backend::api::testing
