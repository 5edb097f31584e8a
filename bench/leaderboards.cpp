// A leaderboard page of seven players on junction-server over loopback: the first time (one query and two
// profile reads per player) and asked again from the instance's buffer (no call at all).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/LoginState.h"
#include "backend/BackendConnection.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/HttpTransport.h"
#include "backend/tests/support/ServerProcess.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"

namespace {

using Clock = std::chrono::steady_clock;
using backend::api::testing::ServerProcess;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

// Used both for the number of accounts that send a score and for the page size the benchmark
// insists on.
constexpr int kPlayers = 7;

// Counts what the client sends.
class CountingTransport final : public backend::api::Transport {
public:
    // Takes ownership of the real transport, and every call is passed on to it unchanged.
    explicit CountingTransport(std::unique_ptr<backend::api::Transport> target)
        : target_(std::move(target)) {}
    void Send(const std::string& operation, const std::string& ticket, const nlohmann::json& request,
              backend::api::CallCallback done) override {
        // Counted at the moment of sending, so a call that later fails is included as well.
        ++sent;
        target_->Send(operation, ticket, request, std::move(done));
    }
    int64_t sent = 0;

private:
    std::unique_ptr<backend::api::Transport> target_;
};

// Answers are delivered through the main-thread queue, so a plain wait would never see them; the
// engine has to be stepped. The condition is checked once more at the end, which gives the right
// result when it turns true on the last step. The 100-microsecond sleep keeps the loop from
// spinning, but it is also part of every time measured through this function.
bool Until(platform::Engine& engine, const std::function<bool()>& condition) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!condition() && Clock::now() < end) {
        engine.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return condition();
}

bool SignUpAndLogIn(platform::Engine& engine, const std::string& name) {
    const std::string email = name + "@example.com";
    int answers = 0;
    bool failed = false;
    // The login is started inside the registration's callback, so it is sent only after the
    // registration has been answered. Success therefore means two answers and no error, while the
    // first error ends the wait early.
    OnlineManager::Authentication::RegisterPlayer(name, "secret12", email, [&](PelkorResult result) {
        failed = failed || result.has_value();
        ++answers;
        OnlineManager::Authentication::Login(email, "secret12", [&](PelkorResult again) {
            failed = failed || again.has_value();
            ++answers;
        });
    });
    return Until(engine, [&] { return answers == 2 || failed; }) && !failed;
}

void BM_PageOfSevenNewPlayers(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("junction-bench-leaderboards-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("JUNCTION_DATA_DIR", (folder / "data").c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    {
        // The server and the engine live in this inner block so that both are gone before the
        // folder with the database is deleted.
        ServerProcess server((folder / "backend.sqlite3").string());
        platform::Engine engine;
        auto counting = std::make_unique<CountingTransport>(std::make_unique<backend::api::HttpTransport>(
            backend::api::HttpTransportSettings{{false, "127.0.0.1", server.port()}},
            platform::MainThreadQueue::Main()));
        // The connection takes over the transport on the next line, so a plain pointer is kept to
        // read the counter from.
        CountingTransport* calls = counting.get();
        BackendConnection::Install(std::move(counting));
        platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        engine.Step(1.0 / 60);

        // Seven players with a score, each signed in once to send it; then the viewer.
        for (int i = 0; i < kPlayers; ++i) {
            if (!SignUpAndLogIn(engine, "Player" + std::to_string(i)))
                return state.SkipWithError("no sign-up");
            bool sent = false;
            // The scores run from 100 to 106, all different, and use the same expansion that the
            // page asks for later.
            OnlineManager::SendScoreAttack(Expansion::Wood, 100 + i, "",
                                           [&](PelkorResult, auto) { sent = true; });
            // The result of the send is not looked at here; a missing score shows later as a page
            // with fewer than seven entries.
            Until(engine, [&] { return sent; });
            // Logging out before the next sign-up makes each score go out under its own account.
            OnlineManager::LogoutPlayFabSes();
        }
        if (!SignUpAndLogIn(engine, "Viewer")) return state.SkipWithError("no sign-up");
        Until(engine, [] { return LeaderboardManager::init(); });  // the login's warm-up out of the way

        // Times and calls are summed over the iterations and divided by their number at the end.
        double firstMs = 0, repeatMs = 0;
        int64_t firstCalls = 0, repeatCalls = 0;
        for (auto _ : state) {
            LeaderboardManager::user_buffer().clear();  // every player new again
            // The board is new in every iteration, but the user buffer is shared between boards,
            // which is why it has to be cleared separately.
            LeaderboardManager board;
            // The counter is never reset; the difference from this reading gives the calls of one
            // page.
            int64_t before = calls->sent;
            bool done = false;
            auto start = Clock::now();
            board.QueryPage(LeaderboardType::AllTime, Expansion::Wood,
                            [&](const LeaderboardManager::Entries&) { done = true; });
            // The viewer has sent no score, so a complete page holds exactly the seven players. A
            // short page would make the first-page figures meaningless, so the run stops.
            if (!Until(engine, [&] { return done; }) || board.CurrentPage.size() != kPlayers)
                return state.SkipWithError("the first page did not come");
            firstMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            firstCalls += calls->sent - before;

            before = calls->sent;
            done = false;
            start = Clock::now();
            // Same board and same arguments, this time without clearing the buffer, so the
            // difference from the first query is what the buffer saves.
            board.QueryPage(LeaderboardType::AllTime, Expansion::Wood,
                            [&](const LeaderboardManager::Entries&) { done = true; });
            Until(engine, [&] { return done; });
            repeatMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            repeatCalls += calls->sent - before;
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["first_page_ms"] = firstMs / n;
        // One query plus two profile reads for each of seven players makes 1 + 2 × 7 = 15 calls,
        // while a page served from the buffer makes 0.
        state.counters["first_page_calls"] = static_cast<double>(firstCalls) / n;
        state.counters["repeated_page_ms"] = repeatMs / n;
        state.counters["repeated_page_calls"] = static_cast<double>(repeatCalls) / n;
        BackendConnection::Uninstall();
        // Callbacks still waiting in the queue are run here, while the engine exists and after the
        // transport has been taken out.
        platform::MainThreadQueue::Main().Drain();
    }
    std::error_code ignored;
    // The overload with an error code is used so that a failed deletion does not throw after the
    // figures are in.
    std::filesystem::remove_all(folder, ignored);
}
// Each iteration covers both pages, so the library's own time is their sum; the counters tell them
// apart.
BENCHMARK(BM_PageOfSevenNewPlayers)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
