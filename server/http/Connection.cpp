/*
 * Moves bytes over one non-blocking socket, with or without TLS, under a deadline. Reads and
 * writes try the operation first and call Wait() only when it would block, then try again. Fill()
 * gathers input in input_, where consumed_ marks how much has been handed out; Read() empties that
 * buffer before it goes to the socket. On a TLS connection Handshake() must succeed before bytes
 * can be read or written.
 */
#include "server/http/Connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace server::http {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr auto kDrainTime = std::chrono::milliseconds(50);
constexpr std::size_t kDrainBytes = 64 * 1024;

}  // namespace

Connection::Connection(int fd, std::string address, int port, SSL_CTX* tls)
    : fd_(fd), address_(std::move(address)), port_(port), handshakeDone_(tls == nullptr) {
    if (tls) {
        // If SSL_new fails, ssl_ stays null while handshakeDone_ is false, and Handshake() reports
        // the failure.
        ssl_ = SSL_new(tls);
        if (ssl_) SSL_set_fd(ssl_, fd_);
    }
}

Connection::~Connection() {
    // SSL_set_fd leaves the descriptor with its owner, so freeing the TLS state does not close it.
    if (ssl_) SSL_free(ssl_);
    ::close(fd_);
}

// The time left is worked out anew on each turn, so signals and the 60 second cap on one poll do
// not stretch the deadline. Less than a whole millisecond counts as expired. An error or hang-up
// also gives true; the next socket call then reports it.
bool Connection::Wait(short events, SteadyClock::time_point deadline) const {
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, events, 0};
        int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

bool Connection::Handshake(SteadyClock::time_point deadline) {
    if (handshakeDone_) return true;
    if (!ssl_) return false;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, where an entry left by an earlier
        // call would distort its answer.
        ERR_clear_error();
        int rc = SSL_accept(ssl_);
        if (rc == 1) return handshakeDone_ = true;
        int error = SSL_get_error(ssl_, rc);
        if (error == SSL_ERROR_WANT_READ) {
            if (!Wait(POLLIN, deadline)) return false;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!Wait(POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
}

// Since the read comes before the wait, bytes already there are returned even when the deadline
// has passed.
long Connection::ReadSocket(char* out, std::size_t size, SteadyClock::time_point deadline, Result& result) {
    auto done = [&result](Result r, long n) {
        result = r;
        return n;
    };
    for (;;) {
        if (ssl_) {
            if (!handshakeDone_) return done(Result::Failed, -1);
            ERR_clear_error();
            int n = SSL_read(ssl_, out, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (n > 0) return done(Result::Data, n);
            int error = SSL_get_error(ssl_, n);
            // A TLS read may need to write first, so the direction to wait for comes from the
            // error, not from the call.
            short events = error == SSL_ERROR_WANT_READ    ? POLLIN
                           : error == SSL_ERROR_WANT_WRITE ? POLLOUT
                                                           : 0;
            // A close_notify, or a peer that just went away: both end the connection.
            if (error == SSL_ERROR_ZERO_RETURN || error == SSL_ERROR_SYSCALL) return done(Result::Closed, 0);
            if (events == 0) return done(Result::Failed, -1);
            if (!Wait(events, deadline)) return done(Result::TimedOut, -1);
            continue;
        }
        ssize_t n = ::recv(fd_, out, size, 0);
        if (n > 0) return done(Result::Data, static_cast<long>(n));
        if (n == 0) return done(Result::Closed, 0);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return done(Result::Failed, -1);
        if (!Wait(POLLIN, deadline)) return done(Result::TimedOut, -1);
    }
}

// Small consumed parts stay in place to save moving the rest after short reads. With 20000 of
// 20100 bytes consumed, which is above 16384, the last 100 move to the front and consumed_ returns
// to 0.
void Connection::Compact() {
    if (consumed_ == input_.size()) {
        input_.clear();
        consumed_ = 0;
    } else if (consumed_ > kReadChunk) {
        input_.erase(0, consumed_);
        consumed_ = 0;
    }
}

Connection::Result Connection::Fill(SteadyClock::time_point deadline) {
    // This may move or clear the buffer, so a view from Pending() must not be used after Fill().
    Compact();
    char buffer[kReadChunk];
    Result result = Result::Failed;
    long n = ReadSocket(buffer, sizeof buffer, deadline, result);
    if (n > 0) input_.append(buffer, static_cast<std::size_t>(n));
    return result;
}

long Connection::Read(char* out, std::size_t size, SteadyClock::time_point deadline) {
    // These bytes came earlier in the stream and must go out before newer ones.
    if (consumed_ < input_.size()) {
        std::size_t n = std::min(size, input_.size() - consumed_);
        std::copy_n(input_.data() + consumed_, n, out);
        consumed_ += n;
        Compact();
        return static_cast<long>(n);
    }
    Result result = Result::Failed;
    return ReadSocket(out, size, deadline, result);
}

// On false, part of the bytes may already have been sent. The view shrinks only after a successful
// send, so a repeated SSL_write gets the same data, as OpenSSL requires.
bool Connection::Write(std::string_view bytes, SteadyClock::time_point deadline) {
    while (!bytes.empty()) {
        if (ssl_) {
            if (!handshakeDone_) return false;
            ERR_clear_error();
            int n =
                SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 30)));
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            int error = SSL_get_error(ssl_, n);
            short events = error == SSL_ERROR_WANT_READ    ? POLLIN
                           : error == SSL_ERROR_WANT_WRITE ? POLLOUT
                                                           : 0;
            if (events == 0 || !Wait(events, deadline)) return false;
            continue;
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!Wait(POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool Connection::HasPending() const {
    // Polling the descriptor does not show bytes that OpenSSL has already taken from the socket.
    return consumed_ < input_.size() || (ssl_ && SSL_pending(ssl_) > 0);
}

void Connection::FinishAndDrain() {
    if (ssl_ && handshakeDone_) {
        // The TLS closing alert is itself written to the socket, so it goes before SHUT_WR.
        ERR_clear_error();
        SSL_shutdown(ssl_);
    }
    ::shutdown(fd_, SHUT_WR);
    auto deadline = SteadyClock::now() + kDrainTime;
    char buffer[4096];
    // The time limit is looked at only when the socket is empty; the byte limit ends the loop for
    // a peer that keeps sending. TLS bytes are dropped without being decrypted.
    for (std::size_t dropped = 0; dropped < kDrainBytes;) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            dropped += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!Wait(POLLIN, deadline)) break;
        } else {
            break;
        }
    }
}

}  // namespace server::http
