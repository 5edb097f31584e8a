#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace server::http {

using SteadyClock = std::chrono::steady_clock;

// One accepted client connection on a non-blocking socket, plain or TLS. Every read and write waits no
// longer than the deadline it is given, so a slow peer can hold a worker only as long as that.
class Connection {
public:
    // Takes the socket; with `tls` the TLS handshake is made by the first Handshake().
    Connection(int fd, std::string address, int port, SSL_CTX* tls);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Result { Data, Closed, TimedOut, Failed };

    // True once a TLS handshake has been made (at once for a plain connection).
    bool Handshake(SteadyClock::time_point deadline);
    // Appends the bytes that arrive next to Pending().
    Result Fill(SteadyClock::time_point deadline);
    // Hands out pending bytes first, then reads the socket: > 0 bytes, 0 at the end, -1 on a failure or
    // timeout.
    long Read(char* out, std::size_t size, SteadyClock::time_point deadline);
    bool Write(std::string_view bytes, SteadyClock::time_point deadline);
    // Received bytes not yet handed out (a pipelined request), TLS records already decrypted included.
    bool HasPending() const;
    std::string_view Pending() const { return std::string_view(input_).substr(consumed_); }

    // Ends an answer that closes the connection: no more writing, and whatever the peer still sends
    // is read and dropped for a moment, so the answer is not lost to a reset.
    void FinishAndDrain();

    int fd() const { return fd_; }
    const std::string& address() const { return address_; }
    int port() const { return port_; }
    bool tls() const { return ssl_ != nullptr; }

    // Scheduling state, kept by the server that owns the connection.
    SteadyClock::time_point accepted;
    SteadyClock::time_point headDeadline;
    std::size_t requestsServed = 0;

private:
    bool Wait(short events, SteadyClock::time_point deadline) const;
    long ReadSocket(char* out, std::size_t size, SteadyClock::time_point deadline, Result& result);
    void Compact();

    int fd_;
    std::string address_;
    int port_;
    SSL* ssl_ = nullptr;
    bool handshakeDone_;
    std::string input_;
    std::size_t consumed_ = 0;
};

}  // namespace server::http
