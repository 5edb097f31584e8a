/*
 * Puts a server under the load of many players polling at once and reports how fast and how
 * correctly it answered. The constructor signs the players up one after another and leaves known
 * data on the server. Run then gives each player a thread whose polls check the answers against
 * that data. Each thread writes only to its own Player, so the counters need no lock; Run merges
 * them after joining the threads.
 */
#pragma once

#include "backend/tests/support/LoopClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace backend::api::testing {

// What one run of the lobby poll mix saw.
struct LobbyPollReport {
    int clients = 0;
    int pollsPerClientDone = 0;  // the fewest polls any one client finished
    int errors = 0;
    int wrongAnswers = 0;
    std::string firstProblem;
    std::vector<double> latenciesMs;  // one per call, sorted
    double seconds = 0;

    std::size_t calls() const { return latenciesMs.size(); }
    // Takes the latency at index q * size, rounded down, so q is a fraction from 0 to 1 and the
    // list must be sorted. With 200 calls, 0.5 gives index 100, while 1.0 gives 200 and is clamped
    // to the last index, 199.
    double Percentile(double q) const {
        if (latenciesMs.empty()) return 0;
        return latenciesMs[std::min(latenciesMs.size() - 1,
                                    static_cast<std::size_t>(q * latenciesMs.size()))];
    }
    double Max() const { return latenciesMs.empty() ? 0 : latenciesMs.back(); }
    double CallsPerSecond() const { return seconds > 0 ? static_cast<double>(calls()) / seconds : 0; }
};

// Many players with their lobby open against one server: each signs up with two games of its own, then
// polls as the lobby does (its lists, each game's record, the server time) and checks every answer against
// what it wrote.
class LobbyPollMix {
public:
    // One GetUserData, one GetSharedGroupData for each of the two groups and one GetTime; it must
    // change together with PollOnce.
    static constexpr int kCallsPerPoll = 4;

    // Signs every player up; throws when the server refuses the setup.
    LobbyPollMix(int port, int clients) : players_(static_cast<std::size_t>(clients)) {
        for (int i = 0; i < clients; ++i) {
            Player& p = players_[static_cast<std::size_t>(i)];
            p.client = std::make_unique<LoopClient>(LocalSettings(port));
            p.client->SignUp("Lobby" + std::to_string(i));
            for (std::string& group : p.groups) {
                group = p.client->Ok("CreateSharedGroup")["SharedGroupId"];
                p.client->Ok("UpdateSharedGroupData",
                             {{"SharedGroupId", group}, {"Data", {{"note", "game " + group}}}});
            }
            // PollOnce rebuilds this exact string, trailing comma included, and counts any other
            // value as wrong.
            p.client->Ok("UpdateUserData",
                         {{"Data", {{"accepted_challenges", p.groups[0] + "," + p.groups[1] + ","}}},
                          {"Permission", "Private"}});
        }
    }

    // Every player polls `polls` times with `pause` between polls, all at once, stopping early once `limit`
    // has passed.
    LobbyPollReport Run(int polls, std::chrono::milliseconds pause, std::chrono::milliseconds limit) {
        for (Player& p : players_) p.Reset();
        // Holds the threads back until all exist, so the players start together and the time to
        // create threads stays out of the report's seconds.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (Player& p : players_)
            threads.emplace_back([&] {
                while (!go) std::this_thread::yield();
                const auto until = std::chrono::steady_clock::now() + limit;
                // The limit is checked only between polls, so a poll already begun runs to its
                // end.
                while (p.polls < polls && std::chrono::steady_clock::now() < until) {
                    p.PollOnce();
                    // Also sleeps after the last poll, so pauses are part of the report's seconds:
                    // 10 polls with 100 ms add at least a second and lower CallsPerSecond.
                    if (pause.count() > 0) std::this_thread::sleep_for(pause);
                }
            });
        const auto started = std::chrono::steady_clock::now();
        go = true;
        for (auto& t : threads) t.join();

        LobbyPollReport report;
        report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        report.clients = static_cast<int>(players_.size());
        // Starts at the requested count and sinks to the slowest player: 10 asked, with 10, 7 and
        // 9 finished, reports 7.
        report.pollsPerClientDone = players_.empty() ? 0 : polls;
        for (const Player& p : players_) {
            report.latenciesMs.insert(report.latenciesMs.end(), p.latencies.begin(), p.latencies.end());
            report.errors += p.errors;
            report.wrongAnswers += p.wrongAnswers;
            report.pollsPerClientDone = std::min(report.pollsPerClientDone, p.polls);
            // Taken in player order, so it is not necessarily the earliest problem of the run.
            if (report.firstProblem.empty()) report.firstProblem = p.firstProblem;
        }
        std::sort(report.latenciesMs.begin(), report.latenciesMs.end());
        return report;
    }

private:
    struct Player {
        // Held by pointer because LoopClient can be neither copied nor moved and needs its
        // settings first, while the vector creates its players empty.
        std::unique_ptr<LoopClient> client;
        std::string groups[2];
        int polls = 0;
        std::vector<double> latencies;
        int errors = 0;
        int wrongAnswers = 0;
        std::string firstProblem;

        void Reset() {
            polls = errors = wrongAnswers = 0;
            latencies.clear();
            firstProblem.clear();
        }
        void Wrong(const std::string& what) {
            ++wrongAnswers;
            if (firstProblem.empty()) firstProblem = what;
        }
        // Failed calls are timed too: one that never answers adds about 30,000 ms, the wait in
        // LoopClient::Call.
        CallResult Timed(const std::string& operation, const nlohmann::json& request) {
            auto started = std::chrono::steady_clock::now();
            CallResult r = client->Call(operation, request);
            latencies.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            if (!r.ok) {
                ++errors;
                if (firstProblem.empty())
                    firstProblem = operation + ": " + r.error.name + " " + r.error.message;
            }
            return r;
        }
        // A field of an answer, or null when the answer lacks it: a malformed answer is wrong, not a crash.
        static nlohmann::json Field(const nlohmann::json& answer, const std::string& pointer) {
            nlohmann::json::json_pointer path(pointer);
            return answer.contains(path) ? answer.at(path) : nlohmann::json();
        }
        void PollOnce() {
            const std::string lists = groups[0] + "," + groups[1] + ",";
            CallResult mine = Timed("GetUserData", {{"Keys", {"accepted_challenges", "invited_challenges"}}});
            // A missing value comes back from Field as null, which differs from the string and so
            // counts as wrong. A failed call is already in errors and is not counted twice.
            if (mine.ok && Field(mine.data, "/Data/accepted_challenges/Value") != lists)
                Wrong("GetUserData: " + mine.data.dump());
            for (const std::string& group : groups) {
                CallResult record = Timed("GetSharedGroupData", {{"SharedGroupId", group}});
                if (record.ok && Field(record.data, "/Data/note/Value") != "game " + group)
                    Wrong("GetSharedGroupData: " + record.data.dump());
            }
            CallResult time = Timed("GetTime", nlohmann::json::object());
            if (time.ok && !time.data.contains("Time")) Wrong("GetTime: " + time.data.dump());
            ++polls;
        }
    };

    std::vector<Player> players_;
};

}  // namespace backend::api::testing
