// Fifty game clients, each its own process with the backend client and a lobby, against one
// junction-server on loopback. Every client has five games (its own, with the next client invited, so it
// also holds five invitations) and refreshes its lobby every 2 s: one pass of the five lobby queries,
// which loads every listed game. The figures are per call as the clients see them, and per pass.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/GenericLobbyLogic.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/api/HttpTransport.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Fifty clients with five games each make 250 games on the server. Every client sees ten of them:
// five of its own and five it is invited to.
constexpr int kClients = 50;
constexpr int kGames = 5;
constexpr auto kPassEvery = 2s;

// Text that is not a number reads as 0 and is raised to 4, which still leaves time for about two
// passes. Without the variable the run lasts 20 seconds.
int Seconds() {
    const char* text = std::getenv("JUNCTION_BENCH_SECONDS");
    return text ? std::max(4, std::atoi(text)) : 20;
}

class ServerProcess {
public:
    explicit ServerProcess(const std::string& database) {
        // Port 0 lets the system choose a free port, which is why the real one has to be read back
        // from the server's output.
        std::vector<std::string> args = {JUNCTION_SERVER_BINARY,  "--db", database, "--port", "0",
                                         "--password-iterations", "1000"};
        std::vector<char*> argv;
        // The loop goes by reference because argv points into these very strings; pointers into
        // copies would dangle. execv also needs the closing null.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            // The server's log output is discarded; only standard output, now the pipe, matters to
            // the parent.
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
            ::close(out[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The line may arrive in pieces, so reading goes on until a newline. If the server cannot
        // be started, the child exits with 127 and the read ends with no text. That works only
        // because the parent has closed its own write end; otherwise the read would wait forever.
        std::string text;
        char buffer[256];
        for (ssize_t n;
             text.find('\n') == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        auto colon = text.rfind(':');
        port_ = text.rfind("listening on ", 0) == 0 && colon != std::string::npos
                    ? std::atoi(&text[colon + 1])
                    : 0;
        if (port_ <= 0) throw std::runtime_error("junction-server did not start");
    }
    // Waiting after the signal makes sure the server has ended before the caller deletes the
    // folder with its database.
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// The client's transport, timing every call from its send to its answer on the main loop.
class TimedTransport final : public backend::api::Transport {
public:
    explicit TimedTransport(std::unique_ptr<backend::api::Transport> inner) : inner_(std::move(inner)) {}
    void Send(const std::string& operation, const std::string& ticket, const nlohmann::json& request,
              backend::api::CallCallback done) override {
        // The callback keeps its own copy of the start time, so calls that overlap are timed
        // independently.
        const auto started = Clock::now();
        inner_->Send(operation, ticket, request,
                     [this, started, done](const backend::api::CallResult& result) {
                         // The switch is read when the answer arrives, not when the call is sent.
                         if (measuring)
                             calls.push_back(
                                 std::chrono::duration<double, std::milli>(Clock::now() - started).count());
                         // Errors are counted even while measuring is off, so RunClient sets the
                         // counter back to zero before its measured part.
                         if (!result.ok) ++errors;
                         if (done) done(result);
                     });
    }
    bool measuring = false;
    std::vector<double> calls;
    int errors = 0;

private:
    std::unique_ptr<backend::api::Transport> inner_;
};

// Files in the shared folder are the signals between the client processes. This wait only sleeps
// and does not step the engine, so it must not be used while a backend answer is due.
bool WaitFor(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    std::error_code ignored;
    while (!fs::exists(path, ignored) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return fs::exists(path, ignored);
}

// Returns the first line without its line end, or an empty string if the file cannot be read.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// One client process: sign up, wait for the others, make its games, then refresh its lobby every 2 s.
int RunClient(int index, int port, const fs::path& folder, int seconds) {
    ::setenv("JUNCTION_DATA_DIR", (folder / ("client" + std::to_string(index))).c_str(), 1);
    platform::Debug::SetEchoToStderr(false);
    // The engine and the transport are created after the fork, so whatever threads they start
    // belong to this client's process.
    auto engine = std::make_unique<platform::Engine>();
    backend::api::HttpTransportSettings settings;
    settings.endpoint = {false, "127.0.0.1", port};
    auto timed = std::make_unique<TimedTransport>(
        std::make_unique<backend::api::HttpTransport>(settings, platform::MainThreadQueue::Main()));
    TimedTransport* timing = timed.get();
    BackendConnection::Install(std::move(timed));
    OnlineManager* facade = platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
    MenuLogic::staticManager = std::make_shared<Verdax::PlayFabManager>();
    auto last = Clock::now();
    // One turn of the client's main loop, driven by real time. The step is capped at 0.1 s, so the
    // first one after a wait of 3 s does not push the engine 3 s ahead. The 2 ms sleep means an
    // answer may be noticed up to about that much late, and this is part of the call times.
    auto step = [&] {
        std::this_thread::sleep_for(2ms);
        const auto now = Clock::now();
        engine->Step(std::min(0.1, std::chrono::duration<double>(now - last).count()));
        last = now;
    };
    // Waits by running the main loop, since that is where backend callbacks are delivered.
    auto until = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline) step();
        return done();
    };
    step();

    const std::string name = "Lobby" + std::to_string(index);
    const std::string email = name + "@example.com";
    int answers = 0;
    bool failed = false;
    auto count = [&](PelkorResult error) {
        ++answers;
        failed = failed || error.has_value();
    };
    OnlineManager::Authentication::RegisterPlayer(name, "secret12", email, [&](PelkorResult error) {
        count(error);
        OnlineManager::Authentication::Login(email, "secret12", count);
    });
    // From here on, the return values 2 to 6 tell which stage failed: sign-up, the neighbour's
    // file, making a game, the other clients' games, or a pass. The parent treats any value but 0
    // as a failed client.
    if (!until([&] { return answers == 2; }, 120s) || failed) return 2;
    // Written aside and renamed, so the neighbour never reads a file that exists but is not yet written.
    const fs::path ready = folder / ("ready" + std::to_string(index));
    // The temporary stream is closed at the end of this statement, so the id is fully written
    // before the rename.
    std::ofstream(ready.string() + ".part") << OnlineManager::AuthenticatedPlayerId().value_or("") << "\n";
    fs::rename(ready.string() + ".part", ready);
    // The clients form a ring: client 0 invites client 1, and client 49 invites client 0. Each is
    // therefore invited by exactly one other.
    const fs::path neighbour = folder / ("ready" + std::to_string((index + 1) % kClients));
    if (!WaitFor(neighbour, 180s)) return 3;
    const std::string invited = Read(neighbour);

    int made = 0;
    for (int i = 0; i < kGames; ++i) {
        NewGameConfig config;
        // Gives each game its own seed: client 7 uses 700 to 704.
        config.randomSeed = index * 100 + i;
        config.playerCount = 2;
        config.maxWaitingTimeInMinutes = 2880;
        config.maxPlayerGameTimeInMinutes = 1440;
        OnlineManager::CreateGame(config, {invited}, nullptr,
                                  [&](OnlineManager::Game, PelkorResult) { ++made; });
        // Games are made one after another, each answered before the next is sent. The callback
        // counts an answer even if it carries an error, so a failed creation shows only later, in
        // the length of the lists.
        if (!until([&] { return made == i + 1; }, 60s)) return 4;
    }
    std::ofstream(folder / ("made" + std::to_string(index))) << "\n";
    // No client goes on until all fifty have made their games. Otherwise early passes would load
    // lists that are still growing.
    for (int i = 0; i < kClients; ++i)
        if (!WaitFor(folder / ("made" + std::to_string(i)), 180s)) return 5;

    GenericLobbyLogic lobby;
    std::vector<double> passes;
    size_t wrong = 0;
    // Sign-up and game creation are shut out of the figures here: timing begins, and errors
    // counted so far are dropped.
    timing->measuring = true;
    timing->errors = 0;
    // The end is fixed before the staggered start, so the delay comes out of the client's own
    // measuring time. The last client waits 49 × 2000 / 50 = 1960 ms.
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    // Clients start their passes at different moments of the 2 s, as lobbies opened at different times do.
    std::this_thread::sleep_for(std::chrono::milliseconds(index * 2000 / kClients));
    while (Clock::now() < end) {
        const auto started = Clock::now();
        bool done = false;
        // Both callbacks end the wait, so whichever one the lobby calls, the pass finishes and is
        // timed.
        facade->StartCoroutine(lobby.FetchData([&] { done = true; }, [&] { done = true; }));
        if (!until([&] { return done; }, 60s)) return 6;
        passes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        // Five running games are the client's own and five invitations come from its neighbour in
        // the ring. Any other length means that the pass did not load the full workload.
        if (lobby.runningChallengesList.size() != kGames || lobby.invitesChallengesList.size() != kGames)
            ++wrong;
        while (Clock::now() < started + kPassEvery) step();
    }
    timing->measuring = false;

    // Three lines for the parent: the error and wrong-list counts, all call times, all pass times.
    // A clean run's first line is "0 0".
    std::ofstream out(folder / ("figures" + std::to_string(index)));
    out << timing->errors << " " << wrong << "\n";
    for (double ms : timing->calls) out << ms << " ";
    out << "\n";
    for (double ms : passes) out << ms << " ";
    out << "\n";
    out.close();
    // The shared manager is released before the transport is taken out.
    MenuLogic::staticManager.reset();
    BackendConnection::Uninstall();
    return 0;
}

// Reads up to the first thing that is not a number, so an empty or missing line gives an empty
// list.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream in(line);
    for (double value; in >> value;) numbers.push_back(value);
    return numbers;
}

// The caller must have sorted the values. Of 200 values, 0.99 picks index 198; the index is held
// to the last element, and an empty list gives 0.
double At(std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

void BM_FiftyLobbiesOverFiveGames(benchmark::State& state) {
    // Read once in the parent and handed to every client, so all of them measure for the same
    // time.
    const int seconds = Seconds();
    for (auto _ : state) {
        const fs::path folder =
            fs::temp_directory_path() / ("junction-bench-lobby-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        {
            // The server's block closes before the folder is deleted, so its destructor has
            // stopped the process by then.
            ServerProcess server((folder / "backend.sqlite3").string());
            // The clients are forked before this process starts a thread of its own.
            std::vector<pid_t> children;
            for (int i = 0; i < kClients; ++i) {
                pid_t pid = ::fork();
                // The child leaves through _exit and never returns into this function. Otherwise
                // it would run the destructor of its inherited ServerProcess and stop the server
                // for all the others.
                if (pid == 0) ::_exit(RunClient(i, server.port(), folder, seconds));
                children.push_back(pid);
            }
            int failedClients = 0;
            // The order of waiting does not matter, as every client has to finish before the
            // figures are read. A client ended by a signal counts as failed too.
            for (pid_t pid : children) {
                int status = 0;
                ::waitpid(pid, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedClients;
            }
            std::vector<double> calls, passes;
            int errors = 0, wrong = 0;
            for (int i = 0; i < kClients; ++i) {
                // A client that gave up early has written no figures; its three lines stay empty
                // and add nothing to the totals.
                std::ifstream in(folder / ("figures" + std::to_string(i)));
                std::string head, callLine, passLine;
                std::getline(in, head);
                std::getline(in, callLine);
                std::getline(in, passLine);
                auto counts = Numbers(head);
                if (counts.size() == 2) {
                    errors += static_cast<int>(counts[0]);
                    wrong += static_cast<int>(counts[1]);
                }
                auto c = Numbers(callLine), p = Numbers(passLine);
                // The raw values are pooled, so the percentiles are those of all calls and not an
                // average of fifty separate percentiles.
                calls.insert(calls.end(), c.begin(), c.end());
                passes.insert(passes.end(), p.begin(), p.end());
            }
            std::sort(calls.begin(), calls.end());
            std::sort(passes.begin(), passes.end());
            state.counters["call_p50_ms"] = At(calls, 0.50);
            state.counters["call_p99_ms"] = At(calls, 0.99);
            state.counters["pass_p50_ms"] = At(passes, 0.50);
            state.counters["pass_p99_ms"] = At(passes, 0.99);
            state.counters["calls"] = static_cast<double>(calls.size());
            state.counters["passes"] = static_cast<double>(passes.size());
            state.counters["errors"] = errors;
            state.counters["wrong_lists"] = wrong;
            // The counters are filled in before this, from the clients that did finish.
            if (failedClients > 0) state.SkipWithError("a client did not finish its run");
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}
// One iteration is a complete run of all clients. Real time is used because the work happens in
// other processes, and this one spends nearly all of it waiting.
BENCHMARK(BM_FiftyLobbiesOverFiveGames)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
