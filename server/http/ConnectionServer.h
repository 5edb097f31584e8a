#pragma once

#include "server/http/Connection.h"
#include "server/http/PeerTable.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace server::http {

struct ConnectionLimits {
    std::size_t workers = 32;
    std::size_t maxConnectionsPerAddress = 64;
    std::size_t maxWorkersPerAddress = 16;
    // A new connection has this long to deliver its first request head; a kept one, from its first byte.
    std::chrono::milliseconds headTimeout{5000};
    std::chrono::milliseconds keepAlive{2000};
};

// Accepts connections and hands each request to a worker. A connection waiting for its next request
// (a new one, or one kept alive) holds no worker: one thread polls them all, and only a connection with
// bytes to read is queued for a worker. The connections of one address hold at most a set number of
// workers and of connection slots, so no one client can take the server.
class ConnectionServer {
public:
    // Serves one request of the connection; true keeps the connection for another.
    using ServeOne = std::function<bool(Connection&)>;
    // Answers a connection that is refused (too many from its address) before it is closed.
    using Refusal = std::function<std::string()>;

    ConnectionServer(ConnectionLimits limits, SSL_CTX* tls, ServeOne serve, Refusal refusal);
    ~ConnectionServer();
    ConnectionServer(const ConnectionServer&) = delete;
    ConnectionServer& operator=(const ConnectionServer&) = delete;

    // Opens the listening socket and returns its port (a free one for 0); throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); the calling thread polls, the workers are started and joined here.
    void Run();
    // From any thread, also before Run() has started.
    void Stop();
    bool stopping() const { return stop_; }

    std::size_t OpenConnections() const;

private:
    struct Idle {
        std::unique_ptr<Connection> connection;
        SteadyClock::time_point until;
    };

    void Work();
    // Serves requests of one connection while they come quickly and no other connection waits.
    bool ServeWhileBusy(Connection& connection);
    std::unique_ptr<Connection> TakeEligible();
    void Accept(std::vector<Idle>& idle);
    void Wake();

    ConnectionLimits limits_;
    SSL_CTX* tls_;
    ServeOne serve_;
    Refusal refusal_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    SteadyClock::time_point acceptPausedUntil_{};
    std::atomic<bool> stop_{false};

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    PeerTable peers_;
    std::deque<std::unique_ptr<Connection>> queue_;
    std::vector<std::unique_ptr<Connection>> returned_;
    std::set<Connection*> busy_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace server::http
