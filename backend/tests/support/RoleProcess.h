#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace backend::api::testing {

// This test binary started again as a child that runs one disabled test: the other player or peer of a
// two-process test. It gets our environment with `env` ("NAME=value") added or replacing ours, and writes its
// output to `log`. A child still running when the test gives up is killed.
class RoleProcess {
public:
    RoleProcess(const std::string& test, const std::vector<std::string>& env, std::string log)
        : log_(std::move(log)) {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string_view ours(*e);
            bool replaced = false;
            for (const auto& entry : env)
                replaced =
                    replaced || ours.substr(0, ours.find('=') + 1) == entry.substr(0, entry.find('=') + 1);
            if (!replaced) environment.emplace_back(ours);
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + test,
                                         "--gtest_also_run_disabled_tests"};
        auto argv = Pointers(args);
        auto envp = Pointers(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    RoleProcess(RoleProcess&& other) noexcept
        : pid_(std::exchange(other.pid_, -1)), log_(std::move(other.log_)) {}
    RoleProcess& operator=(RoleProcess&&) = delete;
    ~RoleProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    bool started() const { return pid_ > 0; }

    // Waits up to `limit` for the exit, then kills the child; true when it ran its one test and passed it
    // (gtest also exits 0 when its filter matches nothing). `meanwhile` runs between the checks, for a test
    // that must keep its own side going while the child works.
    bool Passed(std::chrono::seconds limit, const std::function<void()>& meanwhile = {}) {
        if (pid_ <= 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        bool exited = false;
        while (std::chrono::steady_clock::now() < deadline && !exited) {
            exited = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (exited) break;
            if (meanwhile)
                meanwhile();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!exited) return false;
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
               Log().find("[  PASSED  ] 1 test") != std::string::npos;
    }

    // What the child wrote so far.
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    }

    pid_t pid_ = -1;
    std::string log_;
};

}  // namespace backend::api::testing
