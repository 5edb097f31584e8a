// Lobby pollers against a real junction-server on loopback, with hostile clients beside them and with many
// clients at several worker counts. Each poller polls its lists, both of its games' records and the server
// time, then writes one value it checks on the next poll, every 100 ms. The hostile clients come from other
// loopback addresses, as other hosts would: one logs in with a wrong password in a loop, one holds forty
// connections that send a header byte every two seconds. The figures are per call, as a poller sees them.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/tests/support/ServerProcess.h"
#include "server/tests/TempDir.h"

namespace {

using namespace std::chrono_literals;
using backend::api::testing::ServerProcess;
using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// What a call answered: the body, or what went wrong.
struct Answer {
    bool ok = false;
    // Stays null when the call failed, so check ok before reading fields. The problem text is
    // empty on success.
    json data;
    std::string problem;
};

// One game client on its own kept connection, as lean as a client can be, so the figures are the
// server's: it sends the session ticket of its last login with every call and waits for each answer.
class Player {
public:
    explicit Player(int port) : client_("127.0.0.1", port) {
        // The connection is reused between calls, so the latencies do not include a new TCP
        // handshake each time.
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(15s);
    }

    Answer Call(const std::string& operation, const json& request = json::object()) {
        httplib::Headers headers;
        if (!ticket_.empty()) headers.emplace("X-Session-Ticket", ticket_);
        auto r = client_.Post(("/api/" + operation).c_str(), headers, request.dump(), "application/json");
        if (!r) return {false, nullptr, operation + ": no answer (" + httplib::to_string(r.error()) + ")"};
        // With these arguments the parser does not throw on bad JSON but returns a discarded
        // value, which the next test turns into an ordinary failed answer.
        json body = json::parse(r->body, nullptr, false);
        if (r->status != 200 || body.is_discarded())
            return {false, nullptr, operation + ": status " + std::to_string(r->status) + " " + r->body};
        // Later calls carry the ticket of this login. If the answer has no ticket, the stored one
        // becomes empty and the header is left out.
        if (operation == "LoginWithEmailAddress") ticket_ = body.value("SessionTicket", "");
        return {true, std::move(body), ""};
    }
    // For set-up steps that must work: a failure throws and ends the whole benchmark through its
    // catch block. During polling, Call is used instead, so failures are counted and the run goes
    // on.
    json Ok(const std::string& operation, const json& request = json::object()) {
        Answer a = Call(operation, request);
        if (!a.ok) throw std::runtime_error(a.problem);
        return a.data;
    }

private:
    httplib::Client client_;
    std::string ticket_;
};

// One account with its own connection and its own figures. While polling, each poller is used by a
// single thread, so nothing here is locked. The player is held by pointer, so a growing vector
// moves the pointer and leaves the client in place.
struct Poller {
    std::unique_ptr<Player> player;
    std::string groups[2];
    bool writes = false;
    // The last value the server confirmed, or -1 before the first write.
    int written = -1;
    std::vector<double> latencies;
    std::vector<double> writeLatencies;
    int errors = 0;
    int wrong = 0;
    std::string firstProblem;

    // All set-up calls happen here, outside the timing. The index keeps the account names apart,
    // so two pollers on one server must not share it.
    Poller(int port, int index, bool writing) : player(std::make_unique<Player>(port)), writes(writing) {
        std::string name = "Lobby" + std::to_string(index);
        player->Ok("RegisterPlayFabUser",
                   {{"Email", name + "@example.com"}, {"Password", "secret1"}, {"DisplayName", name}});
        player->Ok("LoginWithEmailAddress", {{"Email", name + "@example.com"}, {"Password", "secret1"}});
        for (std::string& group : groups) {
            group = player->Ok("CreateSharedGroup")["SharedGroupId"];
            player->Ok("UpdateSharedGroupData",
                       {{"SharedGroupId", group}, {"Data", {{"note", "game " + group}}}});
        }
        // The list ends with a comma. PollOnce compares the whole string, so both places must
        // build it the same way.
        player->Ok("UpdateUserData", {{"Data", {{"accepted_challenges", groups[0] + "," + groups[1] + ","}}},
                                      {"Permission", "Private"}});
    }

    Answer Timed(const std::string& operation, const json& request) {
        auto started = SteadyClock::now();
        Answer r = player->Call(operation, request);
        // Failed calls are timed too, so a timeout shows up in the high percentiles as well as in
        // the error count.
        latencies.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count());
        if (operation == "UpdateUserData") writeLatencies.push_back(latencies.back());
        if (!r.ok) {
            ++errors;
            if (firstProblem.empty()) firstProblem = r.problem;
        }
        return r;
    }
    // Counts an answer that arrived properly but held the wrong content. Its latency has already
    // been recorded by Timed.
    void Wrong(const std::string& what) {
        ++wrong;
        if (firstProblem.empty()) firstProblem = what;
    }
    // Makes four calls, or five with the write. Content is checked only for calls that succeeded,
    // so one failure is not counted both as an error and as wrong.
    void PollOnce() {
        Answer mine = Timed("GetUserData", {{"Keys", {"accepted_challenges", "n"}}});
        if (mine.ok) {
            const json& data = mine.data["Data"];
            // The key is tested before it is read, because reading a missing key from a constant
            // json object is undefined.
            if (!data.contains("accepted_challenges") ||
                data["accepted_challenges"]["Value"] != groups[0] + "," + groups[1] + ",")
                Wrong("lists: " + data.dump());
            // The first poll has nothing to compare. It then writes "0", the second poll expects
            // "0" and writes "1", and so on.
            if (written >= 0 && (!data.contains("n") || data["n"]["Value"] != std::to_string(written)))
                Wrong("the last write: " + data.dump());
        }
        for (const std::string& group : groups) {
            Answer record = Timed("GetSharedGroupData", {{"SharedGroupId", group}});
            if (record.ok && record.data["Data"]["note"]["Value"] != "game " + group) Wrong("record");
        }
        Timed("GetTime", json::object());
        if (writes) {
            int next = written + 1;
            // The number advances only after a confirmed write, so a failed write is tried again
            // with the same value.
            if (Timed("UpdateUserData", {{"Data", {{"n", std::to_string(next)}}}}).ok) written = next;
        }
    }
};

// A bare TCP connection from one loopback address.
int ConnectFrom(const char* from, int port) {
    // Binding before connecting sets the source address, so the server sees this client as a
    // different host from the pollers. The local port is left at zero, which lets the system
    // choose one. The caller closes the returned socket; -1 means there was no connection.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    // A timeout of zero makes this a check without waiting. A connection closed by the other side
    // also counts as readable.
    return ::poll(&p, 1, 0) > 0;
}

// Logs in to a player's account with a wrong password as fast as answers come, from its own address.
class WrongPasswordLoop {
public:
    WrongPasswordLoop(int port, const std::string& email) {
        // The arguments are captured by value because the thread outlives the constructor call. It
        // also keeps a pointer to this object, which must therefore stay where it was created.
        thread_ = std::thread([this, port, email] {
            std::string body = json{{"Email", email}, {"Password", "not-the-password"}}.dump();
            // The request is built once and reused. Connection: close makes the server end the
            // connection after its answer, and the read loop below relies on that end to know the
            // answer is complete.
            std::string request =
                "POST /api/LoginWithEmailAddress HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                "Content-Type: application/json\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body;
            while (!stop_) {
                int fd = ConnectFrom("127.0.0.3", port);
                // A failed connection is not counted as an attempt; the loop simply tries again.
                if (fd < 0) continue;
                ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
                char buffer[2048];
                std::string answer;
                // An answer may arrive in several pieces, so reading goes on until the server
                // closes the connection or an error occurs.
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    answer.append(buffer, static_cast<std::size_t>(n));
                ::close(fd);
                ++attempts;
                // These answers are a subset of the attempts, recognised by their error code in
                // the raw text.
                if (answer.find("\"code\":1199") != std::string::npos) ++lockedOut;
            }
        });
    }
    ~WrongPasswordLoop() {
        // The flag is read between attempts, so joining waits for the attempt in progress to
        // finish.
        stop_ = true;
        thread_.join();
    }
    // The benchmark reads both counters while the thread is still running, which is why they are
    // atomic.
    std::atomic<int> attempts{0};
    std::atomic<int> lockedOut{0};

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Forty connections from their own address that each send one header byte every two seconds; one the
// server ends is opened again.
class SlowConnections {
public:
    SlowConnections(int port, int count) {
        thread_ = std::thread([this, port, count] {
            // A slot of -1 means no open connection, so the first pass opens all of them.
            std::vector<int> fds(static_cast<std::size_t>(count), -1);
            while (!stop_) {
                for (int& fd : fds) {
                    // The requests here are never completed, so anything to read means the server
                    // has answered or ended the connection. The slot is emptied and then refilled
                    // in the same pass by the next test.
                    if (fd >= 0 && Readable(fd)) {
                        ::close(fd);
                        fd = -1;
                        ++ended;
                    }
                    if (fd < 0) {
                        fd = ConnectFrom("127.0.0.2", port);
                        // Sends just the request line, 28 bytes. The single bytes that follow
                        // never finish a header, so the request stays incomplete.
                        if (fd >= 0) ::send(fd, "POST /api/GetTime HTTP/1.1\r\n", 28, MSG_NOSIGNAL);
                        continue;
                    }
                    ::send(fd, "X", 1, MSG_NOSIGNAL);
                }
                // Twenty short sleeps make up the two seconds, so a stop request is noticed within
                // about 100 ms instead of after the full pause.
                for (int i = 0; i < 20 && !stop_; ++i) std::this_thread::sleep_for(100ms);
            }
            for (int fd : fds)
                if (fd >= 0) ::close(fd);
        });
    }
    ~SlowConnections() {
        stop_ = true;
        thread_.join();
    }
    std::atomic<int> ended{0};

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Takes the value at index q * size, rounded down and held to the last element. With 200 values,
// 0.99 gives index 198. The values must already be sorted in ascending order; an empty list gives
// 0.
double Percentile(const std::vector<double>& sorted, double q) {
    return sorted.empty() ? 0
                          : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
}

struct Figures {
    std::vector<double> latencies;       // every call, sorted
    std::vector<double> writeLatencies;  // the writes among them, sorted
    int errors = 0;
    int wrong = 0;
    std::string firstProblem;
    double seconds = 0;
};

// Runs every poller on its own thread for the given length and merges their figures. Pollers keep
// their figures between calls, so a second call with the same ones would count the earlier calls
// again; the benchmarks therefore run a single iteration.
Figures Poll(std::vector<Poller>& pollers, std::chrono::seconds length) {
    // The threads wait on this flag, so the pollers begin together and thread creation is not part
    // of the measured time.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (Poller& p : pollers)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            auto until = SteadyClock::now() + length;
            while (SteadyClock::now() < until) {
                p.PollOnce();
                // The pause follows the poll, so a round takes 100 ms plus the time of its calls,
                // and a slower server receives fewer calls.
                std::this_thread::sleep_for(100ms);
            }
        });
    auto started = SteadyClock::now();
    go = true;
    // After the joins no thread touches the pollers any more, so their figures can be read without
    // locks.
    for (auto& t : threads) t.join();
    Figures f;
    // The time is measured, not taken from length, because a poll begun just before the deadline
    // still runs to its end.
    f.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    for (const Poller& p : pollers) {
        f.latencies.insert(f.latencies.end(), p.latencies.begin(), p.latencies.end());
        f.writeLatencies.insert(f.writeLatencies.end(), p.writeLatencies.begin(), p.writeLatencies.end());
        f.errors += p.errors;
        f.wrong += p.wrong;
        // This is the first problem of the first poller that had one, in list order, not the
        // earliest in time.
        if (f.firstProblem.empty()) f.firstProblem = p.firstProblem;
    }
    std::sort(f.latencies.begin(), f.latencies.end());
    std::sort(f.writeLatencies.begin(), f.writeLatencies.end());
    return f;
}

void Report(benchmark::State& state, const Figures& f) {
    state.counters["calls"] = static_cast<double>(f.latencies.size());
    state.counters["calls_per_s"] = static_cast<double>(f.latencies.size()) / f.seconds;
    state.counters["p50_ms"] = Percentile(f.latencies, 0.50);
    state.counters["p99_ms"] = Percentile(f.latencies, 0.99);
    state.counters["max_ms"] = f.latencies.empty() ? 0 : f.latencies.back();
    // Pollers that only read leave this list empty, and the write figures are then left out
    // instead of being shown as zero.
    if (!f.writeLatencies.empty()) {
        state.counters["write_p50_ms"] = Percentile(f.writeLatencies, 0.50);
        state.counters["write_p99_ms"] = Percentile(f.writeLatencies, 0.99);
    }
    state.counters["errors"] = f.errors;
    state.counters["wrong"] = f.wrong;
    // A single failed or wrong answer marks the run as an error, with the first problem as its
    // message.
    if (f.errors + f.wrong > 0) state.SkipWithError(f.firstProblem.c_str());
}

// Fifty pollers that also write, beside the two hostile clients, on the server's defaults; with 1 also
// syncing the journal on every commit (--sync full).
void BM_PollersBesideHostileClients(benchmark::State& state) {
    // Declared before the server so that it is destroyed after it, and the database folder
    // outlives the process using it.
    server::test_support::TempDir dir("junction-bench");
    try {
        std::vector<std::string> extra;
        if (state.range(0) == 1) extra = {"--sync", "full"};
        ServerProcess server(dir.path() + "/backend.sqlite3", extra);
        // The account under attack is separate from the pollers' accounts, and it exists before
        // the wrong logins start.
        Player victim(server.port());
        victim.Ok("RegisterPlayFabUser",
                  {{"Email", "victim@example.com"}, {"Password", "secret1"}, {"DisplayName", "Victim"}});
        std::vector<Poller> pollers;
        // The pollers register and log in before the hostile clients start, so their set-up is not
        // disturbed.
        for (int i = 0; i < 50; ++i) pollers.emplace_back(server.port(), i, true);
        // Both hostile clients are declared after the server, so their threads are stopped and
        // joined while it is still running.
        WrongPasswordLoop guesser(server.port(), "victim@example.com");
        SlowConnections slow(server.port(), 40);
        Figures f;
        for (auto _ : state) f = Poll(pollers, 5s);
        // These counts are read while the hostile clients are still at work, and cover everything
        // since they started.
        state.counters["wrong_logins"] = guesser.attempts.load();
        state.counters["locked_out"] = guesser.lockedOut.load();
        state.counters["slow_ended"] = slow.ended.load();
        Report(state, f);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
// One iteration already lasts five seconds. Real time is used because the work happens in other
// threads and in the server process, which the main thread's CPU time does not show.
BENCHMARK(BM_PollersBesideHostileClients)
    ->ArgName("sync_full")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// Many pollers (reading only, as a lobby does) at a given worker count.
void BM_ManyPollers(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const std::string threads = std::to_string(state.range(1));
    server::test_support::TempDir dir("junction-bench");
    try {
        // All pollers come from the same loopback address, so the limit per address is raised with
        // their number: 200 clients get 800, well above the one connection each of them keeps.
        ServerProcess server(
            dir.path() + "/backend.sqlite3",
            {"--threads", threads, "--max-connections-per-address", std::to_string(4 * clients)});
        std::vector<Poller> pollers;
        for (int i = 0; i < clients; ++i) pollers.emplace_back(server.port(), i, false);
        Figures f;
        for (auto _ : state) f = Poll(pollers, 3s);
        state.counters["clients"] = clients;
        state.counters["threads"] = static_cast<double>(state.range(1));
        Report(state, f);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
// The product gives six runs, 200 clients at each worker count, so only the number of workers
// changes between them.
BENCHMARK(BM_ManyPollers)
    ->ArgNames({"clients", "threads"})
    ->ArgsProduct({{200}, {8, 16, 32, 64, 128, 256}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
