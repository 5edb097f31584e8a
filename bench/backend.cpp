// The longest frame while a player signs up and logs in through the facade on the built-in service, whose
// password hashes (600,000 rounds) run on its own thread: the frames keep going meanwhile.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "backend/BackendConnection.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/EmbeddedTransport.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "server/Clock.h"
#include "server/GameService.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration registers a new player, logs in as that player and steps a fresh engine until
// both answers arrive. The longest frame is taken over all iterations; the benchmark's own time
// also holds the engine's setup and the sleeps.
void BM_SignUpAndLoginFrames(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("junction-bench-backend-" + std::to_string(::getpid()));
    ::setenv("JUNCTION_DATA_DIR", (folder / "data").c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    server::ServiceConfig config;
    config.dataDir = (folder / "backend").string();
    // Installed once for all iterations, so accounts outlive each engine and every sign-up needs
    // its own email.
    BackendConnection::Install(std::make_unique<backend::api::EmbeddedTransport>(
        server::GameService::Open(config, std::make_shared<server::SystemClock>()),
        backend::api::CallbackQueue::Main()));

    double longest = 0;
    int64_t frames = 0;
    int player = 0;
    for (auto _ : state) {
        platform::Engine engine;
        platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        engine.Step(1.0 / 60);
        const std::string email = "player" + std::to_string(++player) + "@example.com";
        int answers = 0;
        bool failed = false;
        // A result with a value is a failure; an empty one is success.
        auto count = [&](PelkorResult result) {
            ++answers;
            failed = failed || result.has_value();
        };
        OnlineManager::Authentication::RegisterPlayer(
            "Player" + std::to_string(player), "secret12", email, [&](PelkorResult result) {
                // Login starts from the registration's callback, so the two run in sequence and
                // answers reaches 2 only after both have reported.
                count(result);
                OnlineManager::Authentication::Login(email, "secret12", count);
            });
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (answers < 2 && !failed && Clock::now() < giveUp) {
            const auto start = Clock::now();
            engine.Step(1.0 / 60);
            // Only the step is timed here, not the sleep below.
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (answers < 2 || failed || !OnlineManager::HasAuthenticatedPlayer())
            state.SkipWithError("the sign-up and login did not complete");
    }
    state.counters["longest_frame_ms"] = longest;
    // Averaged over the iterations: 500 frames in 5 iterations show as 100.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Uninstalled before the folder that holds the service's data is removed.
    BackendConnection::Uninstall();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
// A fixed count keeps the library from choosing its own number of these slow sign-ups.
BENCHMARK(BM_SignUpAndLoginFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
