#pragma once

#include "backend/api/ApiClient.h"
#include "backend/api/CallbackQueue.h"
#include "backend/api/HttpTransport.h"
#include "backend/tests/api/ServiceHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace backend::api::testing {

using namespace std::chrono_literals;

// Runs junction-server as a child process on loopback with a free port.
class ServerProcess {
public:
    explicit ServerProcess(std::string database, std::vector<std::string> extra = {})
        : database_(std::move(database)), extra_(std::move(extra)) {
        Start();
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // On a free port, or with samePort on the port of the last start (clients keep their address).
    void Start(bool samePort = false) {
        const std::string port = samePort ? std::to_string(port_) : "0";
        std::vector<std::string> args = {JUNCTION_SERVER_BINARY,  "--db", database_, "--port", port,
                                         "--password-iterations", "1000"};
        args.insert(args.end(), extra_.begin(), extra_.end());
        // Everything the child needs is prepared before fork: it may not allocate.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        bool quiet = !::getenv("JUNCTION_SERVER_LOG");
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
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
        port_ = ReadPort(out[0]);
        ::close(out[0]);
        ASSERT_GT(port_, 0) << "junction-server did not report its port";
    }

    // Sends a signal and waits up to `limit` for the exit; the exit status, or nothing on a timeout.
    std::optional<int> Signal(int signal, std::chrono::milliseconds limit = 10s) {
        if (pid_ <= 0) return std::nullopt;
        ::kill(pid_, signal);
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(5ms);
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
        auto deadline = std::chrono::steady_clock::now() + 20s;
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

    std::string database_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = 0;
};

inline HttpTransportSettings LocalSettings(int port) {
    HttpTransportSettings settings;
    settings.endpoint = {false, "127.0.0.1", port};
    return settings;
}

// One game client over HTTP: its own queue (its loop), transport and call layer.
struct HttpClient {
    explicit HttpClient(HttpTransportSettings settings)
        : transport(std::make_unique<HttpTransport>(std::move(settings), queue)), api(switcher) {
        switcher.target = transport.get();
    }
    // Points the same call layer, with its session, at another server address.
    void Reconnect(HttpTransportSettings settings) {
        transport = std::make_unique<HttpTransport>(std::move(settings), queue);
        switcher.target = transport.get();
    }

    // Runs the loop until the answer arrives; fails rather than hanging.
    CallResult Call(const std::string& operation, const json& request = json::object()) {
        std::optional<CallResult> answer;
        api.Call(operation, request, [&](const CallResult& r) { answer = r; });
        auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            if (!answer) std::this_thread::sleep_for(100us);
        }
        EXPECT_TRUE(answer) << operation << " never answered";
        return answer.value_or(CallResult{});
    }
    json Ok(const std::string& operation, const json& request = json::object()) {
        CallResult r = Call(operation, request);
        EXPECT_TRUE(r.ok) << operation << ": " << r.error.name << " " << r.error.message;
        return r.data;
    }
    json FunctionOk(const std::string& name, const json& args = json::object()) {
        json answer = Ok("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}});
        EXPECT_FALSE(answer.contains("Error")) << name << ": " << answer.dump();
        return answer.value("FunctionResult", json::object());
    }
    std::string SignUp(const std::string& name, const std::string& password = "secret1") {
        std::string email = name + "@example.com";
        std::string id =
            Ok("RegisterPlayFabUser", {{"Email", email}, {"Password", password}, {"DisplayName", name}})
                .value("PlayFabId", "");
        Ok("LoginWithEmailAddress", {{"Email", email}, {"Password", password}});
        return id;
    }

    CallbackQueue queue;
    SwitchTransport switcher;
    std::unique_ptr<HttpTransport> transport;
    ApiClient api;
};

}  // namespace backend::api::testing
