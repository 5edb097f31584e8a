#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace backend::api::testing {

// Runs junction-server as a child process on loopback with a free port. Shared by the tests and the
// benchmarks, so it reports a failed start by throwing rather than through a test framework.
class ServerProcess {
public:
    explicit ServerProcess(std::string database, std::vector<std::string> extra = {},
                           std::string binary = JUNCTION_SERVER_BINARY)
        : binary_(std::move(binary)), database_(std::move(database)), extra_(std::move(extra)) {
        Start();
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // On a free port, or with samePort on the port of the last start (clients keep their address).
    void Start(bool samePort = false) {
        const std::string port = samePort ? std::to_string(port_) : "0";
        std::vector<std::string> args = {binary_, "--db", database_, "--port", port, "--password-iterations",
                                         "1000"};
        args.insert(args.end(), extra_.begin(), extra_.end());
        // Everything the child needs is prepared before fork: it may not allocate.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        bool quiet = !::getenv("JUNCTION_SERVER_LOG");
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe for junction-server's output");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0 && quiet) ::dup2(devNull, STDERR_FILENO);
            ::close(out[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        port_ = pid_ > 0 ? ReadPort(out[0]) : 0;
        ::close(out[0]);
        if (port_ <= 0) {
            Kill();
            throw std::runtime_error(binary_ + " did not report its port");
        }
    }

    // Stopped and started again on the same port and database, with `extra` in place of the first start's
    // extra arguments (e.g. its clock moved a day on).
    void Restart(std::vector<std::string> extra) {
        Kill();
        extra_ = std::move(extra);
        Start(true);
    }

    // Sends a signal and waits up to `limit` for the exit; the exit status, or nothing on a timeout.
    std::optional<int> Signal(int signal, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (pid_ <= 0) return std::nullopt;
        ::kill(pid_, signal);
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    void Kill() {
        if (pid_ > 0 && !Signal(SIGKILL)) pid_ = -1;
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    static int ReadPort(int fd) {
        std::string text;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return 0;
            text.append(buffer, static_cast<std::size_t>(n));
            auto line = text.find('\n');
            if (line == std::string::npos) continue;
            auto colon = text.rfind(':', line);
            return text.rfind("listening on ", 0) == 0 && colon != std::string::npos
                       ? std::atoi(text.c_str() + colon + 1)
                       : 0;
        }
        return 0;
    }

    std::string binary_;
    std::string database_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace backend::api::testing
