/*
 * Serves many connections with a few workers: one thread in Run() polls the quiet ones, and
 * workers run serve_ on those with input. A connection is accepted into the idle list, moves to
 * queue_ when readable, is held by a worker while served, and comes back through returned_ and a
 * wake-up, or straight to queue_ if input is already buffered. One owner holds it at a time.
 * mutex_ guards queue_, returned_, busy_, peers_ and closing_, while the idle list belongs to
 * Run() alone. Bind() must come before Run(), and Stop() makes Run() close down and join the
 * workers.
 */
#include "server/http/ConnectionServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace server::http {
namespace {

// The kernel's queue of connections not yet accepted; bursts beyond it fall into SYN retries.
constexpr int kListenBacklog = 512;
// Accepts per poll round, so a flood of new connections cannot starve the kept ones.
constexpr int kAcceptsPerRound = 64;
// Out of descriptors: new connections wait in the backlog this long before accepting is tried again.
constexpr auto kAcceptPause = std::chrono::milliseconds(50);
// How long a worker with nothing else to do waits for the next request of the connection it served.
constexpr auto kLinger = std::chrono::milliseconds(5);

// IPv4 peers reached through an IPv6 socket count as their IPv4 address.
std::string AddressText(const sockaddr_storage& address, int& port) {
    // Another address family leaves the text empty and the port as the caller set it.
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        port = ntohs(v4.sin_port);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        port = ntohs(v6.sin6_port);
        // A mapped address holds the IPv4 part in its last four bytes, hence the offset 12.
        if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr))
            ::inet_ntop(AF_INET, v6.sin6_addr.s6_addr + 12, text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    return text;
}

// A client that closed its idle connection is let go here, so its slot is free for its next connection
// without waiting for a worker to find the end.
bool PeerHasLeft(int fd) {
    char byte = 0;
    // MSG_PEEK leaves the byte in place for the worker that will read the request. A result of 0
    // is the peer's orderly end, and EAGAIN only means that nothing has come yet.
    ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// The cast drops fractions, so one is added: 0.4 ms left gives 1, not a 0 that would make poll()
// spin until the time came. A moment 2500 ms away gives 1000, and the caller looks again.
int MillisUntil(SteadyClock::time_point when, SteadyClock::time_point now) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 1000));
}

}  // namespace

ConnectionServer::ConnectionServer(ConnectionLimits limits, SSL_CTX* tls, ServeOne serve, Refusal refusal)
    : limits_(limits),
      tls_(tls),
      serve_(std::move(serve)),
      refusal_(std::move(refusal)),
      peers_(limits.maxConnectionsPerAddress, std::max<std::size_t>(limits.maxWorkersPerAddress, 1)) {
    // With no workers, queued connections would never be served.
    limits_.workers = std::max<std::size_t>(limits_.workers, 1);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::runtime_error("cannot make the server's wake-up descriptor");
}

ConnectionServer::~ConnectionServer() {
    // Run() closes the listener and sets it to -1 when its loop ends, so this is for a server that
    // was bound but did not get that far.
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(wakeFd_);
}

// Returns the port really bound, which matters for port 0, where the system picks one. Throws when
// the host cannot be resolved or none of its addresses can be listened on.
int ConnectionServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot resolve " + host);
    int fd = -1;
    // The first address that can be both bound and listened on wins; a failed one sets fd back to
    // -1 so that the loop goes on.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, kListenBacklog) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    int boundPort = 0;
    AddressText(bound, boundPort);
    listenFd_ = fd;
    return boundPort;
}

void ConnectionServer::Wake() {
    // The descriptor adds up writes, so several wake-ups may be seen as one. That is enough,
    // because Run() then takes the whole of returned_.
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void ConnectionServer::Stop() {
    // Set before the wake-up, so the loop finds it true when poll() returns.
    stop_ = true;
    Wake();
}

std::size_t ConnectionServer::OpenConnections() const {
    std::lock_guard lock(mutex_);
    return peers_.Connections();
}

// Call with mutex_ held. Takes the oldest connection whose address may have another worker: with
// A, A, B queued and A at its limit, B goes first and both A keep their places.
std::unique_ptr<Connection> ConnectionServer::TakeEligible() {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (!peers_.MayStart((*it)->address())) continue;
        std::unique_ptr<Connection> connection = std::move(*it);
        queue_.erase(it);
        return connection;
    }
    return nullptr;
}

void ConnectionServer::Work() {
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock lock(mutex_);
            while (!closing_ && !(connection = TakeEligible())) ready_.wait(lock);
            // No connection can be lost here: the wait tests closing_ before it takes one, under
            // the same lock.
            if (closing_) return;
            // Counted under the lock that chose it, so two workers cannot both take the last place
            // of an address.
            peers_.Start(connection->address());
            // Lets Run() reach this connection at shutdown. The plain pointer is erased below
            // before the connection is moved on or destroyed.
            busy_.insert(connection.get());
        }
        bool keep = ServeWhileBusy(*connection);
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            peers_.Finish(connection->address());
            busy_.erase(connection.get());
            if (keep && !closing_) {
                // Buffered input would not make the socket readable, so the poller might never
                // notice this request; it goes straight to the queue with a fresh head deadline.
                if (connection->HasPending()) {
                    connection->headDeadline = SteadyClock::now() + limits_.headTimeout;
                    queue_.push_back(std::move(connection));
                } else {
                    returned_.push_back(std::move(connection));
                    wake = true;
                }
            } else {
                // Only the count is given up here. The socket closes when `connection` goes out of
                // scope, after the lock is released.
                peers_.Close(connection->address());
            }
        }
        // A worker of this address is free again, or a pipelined request waits.
        ready_.notify_one();
        if (wake) Wake();
    }
}

// Returns whether the connection stays open, not whether a request is waiting.
bool ConnectionServer::ServeWhileBusy(Connection& connection) {
    for (;;) {
        bool keep = false;
        // An exception leaving a worker thread would end the process, so it costs only this
        // connection.
        try {
            keep = serve_(connection);
        } catch (...) {
            keep = false;
        }
        // With input already buffered, Work() puts the connection at the back of the queue, so a
        // pipelining client takes turns with the others.
        if (!keep || stop_ || connection.HasPending()) return keep;
        {
            // Others wait for a worker: this one goes back to the poller.
            std::lock_guard lock(mutex_);
            if (!queue_.empty()) return true;
        }
        // A client's calls often come in quick runs; the next one is served here without a trip through
        // the poller.
        pollfd p{connection.fd(), POLLIN, 0};
        // A timeout or a failed poll gives the connection back to the poller. A hang-up counts as
        // ready, and serve_ meets it on reading.
        if (::poll(&p, 1, static_cast<int>(kLinger.count())) <= 0) return true;
        connection.headDeadline = SteadyClock::now() + limits_.headTimeout;
    }
}

void ConnectionServer::Accept(std::vector<Idle>& idle) {
    auto now = SteadyClock::now();
    for (int round = 0; round < kAcceptsPerRound; ++round) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // A signal, or a client that left before it was accepted, uses up a round but does not
            // stop the others.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // The listener would stay readable and make poll() return at once, so Run() leaves it
            // out until the pause is over.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                acceptPausedUntil_ = now + kAcceptPause;
            return;
        }
        int port = 0;
        std::string text = AddressText(address, port);
        // Small answers go out at once instead of waiting for earlier bytes to be acknowledged.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        bool admitted = false;
        {
            std::lock_guard lock(mutex_);
            // A successful Open() is paired with one Close() when the connection ends, whether in
            // drop(), in Work() or at shutdown; a missed one would use up the address's allowance.
            admitted = peers_.Open(text);
        }
        if (!admitted) {
            // Plain text only: a TLS client could not read it.
            if (!tls_ && refusal_) {
                std::string answer = refusal_();
                [[maybe_unused]] ssize_t n =
                    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>(fd, std::move(text), port, tls_);
        // Kept because the head deadline of the first request counts from here, not from its first
        // byte.
        connection->accepted = now;
        idle.push_back({std::move(connection), now + limits_.headTimeout});
    }
}

// Holds the calling thread until Stop() is called or poll() fails, then returns once the workers
// have ended.
void ConnectionServer::Run() {
    if (listenFd_ < 0) throw std::runtime_error("Run() before Bind()");
    if (stop_) return;
    for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });

    std::vector<Idle> idle;
    std::vector<pollfd> fds;
    auto drop = [this](std::unique_ptr<Connection>& connection) {
        {
            std::lock_guard lock(mutex_);
            peers_.Close(connection->address());
        }
        // The socket is closed outside the lock, so workers do not wait for it.
        connection.reset();
    };
    while (!stop_) {
        auto now = SteadyClock::now();
        bool listening = now >= acceptPausedUntil_;
        // Slot 0 is the wake-up descriptor, slot 1 the listener unless accepting is paused, and
        // the idle connections follow in list order. `base` below must match this layout.
        fds.assign({{wakeFd_, POLLIN, 0}});
        if (listening) fds.push_back({listenFd_, POLLIN, 0});
        int timeout = listening ? 1000 : MillisUntil(acceptPausedUntil_, now);
        for (const Idle& i : idle) {
            fds.push_back({i.connection->fd(), POLLIN, 0});
            // Sleeps no longer than the nearest expiry, so an idle connection is dropped on time
            // even when nothing happens.
            timeout = std::min(timeout, MillisUntil(i.until, now));
        }
        int n = ::poll(fds.data(), fds.size(), timeout);
        // After a signal the pass below still runs with no events, so expired connections are
        // dropped.
        if (n < 0 && errno != EINTR) break;
        now = SteadyClock::now();

        std::size_t base = listening ? 2 : 1;
        // Connections that stay are moved down over the gaps in one pass. `kept` never exceeds
        // `i`, so none is overwritten before it has been looked at; while they are equal the move
        // is onto itself, which unique_ptr allows.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < idle.size(); ++i) {
            short events = n > 0 ? fds[base + i].revents : 0;
            std::unique_ptr<Connection>& connection = idle[i].connection;
            if (events & (POLLERR | POLLNVAL) ||
                ((events & (POLLIN | POLLHUP)) && PeerHasLeft(connection->fd()))) {
                drop(connection);
            } else if (events & (POLLIN | POLLHUP)) {
                // A new client gets one allowance from the accept on: with a 10 second timeout and
                // first bytes after 4 seconds, 6 remain. Later requests get the full time from
                // now.
                connection->headDeadline =
                    (connection->requestsServed == 0 ? connection->accepted : now) + limits_.headTimeout;
                {
                    std::lock_guard lock(mutex_);
                    queue_.push_back(std::move(connection));
                }
                ready_.notify_one();
            } else if (idle[i].until <= now) {
                drop(connection);
            } else {
                idle[kept++] = std::move(idle[i]);
            }
        }
        idle.resize(kept);

        // Returned connections join after the pass above, which relies on idle[i] matching
        // fds[base + i]. The counter is read before the list is taken, so a connection returned
        // later raises a new wake-up.
        if (n > 0 && fds[0].revents) {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t r = ::read(wakeFd_, &count, sizeof count);
            std::lock_guard lock(mutex_);
            for (auto& connection : returned_)
                idle.push_back({std::move(connection), now + limits_.keepAlive});
            returned_.clear();
        }
        // Accepting also appends to the idle list, so it too waits until the polled slots have
        // been used.
        if (n > 0 && listening && fds[1].revents) Accept(idle);
    }

    ::close(listenFd_);
    listenFd_ = -1;
    std::vector<std::unique_ptr<Connection>> closing;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker cannot test it, find it false and then miss the
        // notification below.
        closing_ = true;
        // A request still arriving ends now; answers being written still go out.
        for (Connection* connection : busy_) ::shutdown(connection->fd(), SHUT_RD);
        for (auto& connection : queue_) closing.push_back(std::move(connection));
        for (auto& connection : returned_) closing.push_back(std::move(connection));
        queue_.clear();
        returned_.clear();
    }
    for (Idle& i : idle) closing.push_back(std::move(i.connection));
    ready_.notify_all();
    // Joined without the lock, since a finishing worker needs mutex_ to hand in its connection.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    // The workers are gone, so the connections gathered here are the last ones; their counts are
    // returned before the sockets close.
    for (auto& connection : closing) peers_.Close(connection->address());
    closing.clear();
}

}  // namespace server::http
