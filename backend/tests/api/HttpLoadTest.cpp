#include "backend/tests/api/HttpTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace backend::api::testing {
namespace {

constexpr int kClients = 50;
// A lobby polls every few seconds; this polls every 100 ms to load the server well past that.
constexpr auto kPause = 100ms;

struct LobbyPlayer {
    std::unique_ptr<HttpClient> client;
    std::string groups[2];
    std::vector<double> latencies;
    int errors = 0;
    int wrongAnswers = 0;
    std::string firstProblem;
};

// One lobby poll: the player's lists, each of its games' records, the server time.
void PollOnce(LobbyPlayer& p) {
    auto timed = [&](const std::string& operation, const json& request) {
        auto started = std::chrono::steady_clock::now();
        CallResult r = p.client->Call(operation, request);
        p.latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (!r.ok) {
            ++p.errors;
            if (p.firstProblem.empty())
                p.firstProblem = operation + ": " + r.error.name + " " + r.error.message;
        }
        return r;
    };
    CallResult lists = timed("GetUserData", {{"Keys", {"accepted_challenges", "invited_challenges"}}});
    if (lists.ok &&
        lists.data["Data"]["accepted_challenges"]["Value"] != p.groups[0] + "," + p.groups[1] + ",")
        ++p.wrongAnswers;
    for (const std::string& group : p.groups) {
        CallResult record = timed("GetSharedGroupData", {{"SharedGroupId", group}});
        if (record.ok && record.data["Data"]["note"]["Value"] != "game " + group) ++p.wrongAnswers;
    }
    timed("GetTime", json::object());
}

TEST(HttpLoad, FiftyLobbiesPollingOnLoopback) {
    const char* secondsText = std::getenv("JUNCTION_LOAD_SECONDS");
    const int seconds = secondsText ? std::max(1, std::atoi(secondsText)) : 5;
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");

    std::vector<LobbyPlayer> players(kClients);
    for (int i = 0; i < kClients; ++i) {
        LobbyPlayer& p = players[static_cast<std::size_t>(i)];
        p.client = std::make_unique<HttpClient>(LocalSettings(server.port()));
        p.client->SignUp("Lobby" + std::to_string(i));
        for (std::string& group : p.groups) {
            group = p.client->Ok("CreateSharedGroup")["SharedGroupId"];
            p.client->Ok("UpdateSharedGroupData",
                         {{"SharedGroupId", group}, {"Data", {{"note", "game " + group}}}});
        }
        p.client->Ok("UpdateUserData",
                     {{"Data", {{"accepted_challenges", p.groups[0] + "," + p.groups[1] + ","}}},
                      {"Permission", "Private"}});
    }

    std::atomic<bool> go{false};
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) + 100ms;
    std::vector<std::thread> threads;
    for (LobbyPlayer& p : players)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            while (std::chrono::steady_clock::now() < until) {
                PollOnce(p);
                std::this_thread::sleep_for(kPause);
            }
        });
    go = true;
    for (auto& t : threads) t.join();

    std::vector<double> all;
    int errors = 0;
    int wrong = 0;
    std::string problem;
    for (const LobbyPlayer& p : players) {
        all.insert(all.end(), p.latencies.begin(), p.latencies.end());
        errors += p.errors;
        wrong += p.wrongAnswers;
        if (problem.empty()) problem = p.firstProblem;
    }
    ASSERT_FALSE(all.empty());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) {
        return all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
    };
    std::printf(
        "load: %d clients, %d s, %zu calls (%.0f/s), p50 %.2f ms, p99 %.2f ms, max %.2f ms, errors %d\n",
        kClients, seconds, all.size(), static_cast<double>(all.size()) / seconds, at(0.50), at(0.99),
        all.back(), errors);
    RecordProperty("p50_ms", std::to_string(at(0.50)));
    RecordProperty("p99_ms", std::to_string(at(0.99)));

    EXPECT_EQ(errors, 0) << problem;
    EXPECT_EQ(wrong, 0) << "answers that do not match what was written";
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(at(0.99), 20.0);
#else
    EXPECT_LT(at(0.50), 20.0);
#endif
}

}  // namespace
}  // namespace backend::api::testing
