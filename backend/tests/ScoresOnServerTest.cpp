/*
 * Sends a score from one game client and reads it from another, over HTTP through a real server
 * process. Login state, connection and main queue are process-wide, so the first client runs in a
 * forked child and the second in the test process. The order matters: the server starts first, the
 * child is forked and waited for, and only then is the second client built.
 */
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/LoginState.h"
#include "backend/BackendConnection.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/HttpTransport.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"
#include "server/tests/TempDir.h"

namespace {

using server::test_support::TempDir;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

// One game client on junction-server: its engine, transport and facade, in whatever process runs it.
class Client {
public:
    // The data folder is set before anything else is built, and the static login and run state is
    // put back to its start. The transport is installed before the facade is added, and one frame
    // is run before the client is used.
    Client(const std::string& dataDir, int port) {
        ::setenv("JUNCTION_DATA_DIR", dataDir.c_str(), 1);
        platform::Debug::SetEchoToStderr(false);
        LoginState::SignedOut();
        LeaderboardManager::ResetRun();
        engine_ = std::make_unique<platform::Engine>();
        BackendConnection::Install(std::make_unique<backend::api::HttpTransport>(
            backend::api::testing::LocalSettings(port), platform::MainThreadQueue::Main()));
        platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        engine_->Step(kFrame);
    }
    // The main queue outlives the client, so it is drained twice: once while the engine still
    // exists, for work left by the connection, and once for work queued during the engine's
    // teardown.
    ~Client() {
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine_.reset();
        platform::MainThreadQueue::Main().Drain();
    }

    // Frames until the condition holds; a guard against a hang, far above the few frames it takes.
    bool Until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            engine_->Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the last step before the deadline still counts.
        return condition();
    }

    bool SignUpAndLogIn(const std::string& name) {
        const std::string email = name + "@example.com";
        int answers = 0;
        bool failed = false;
        OnlineManager::Authentication::RegisterPlayer(name, "secret1", email, [&](PelkorResult result) {
            failed = failed || result.has_value();
            ++answers;
            OnlineManager::Authentication::Login(email, "secret1", [&](PelkorResult again) {
                failed = failed || again.has_value();
                ++answers;
            });
        });
        // Two answers are expected, one per call; an error in either ends the wait at once instead
        // of after thirty seconds.
        return Until([&] { return answers == 2 || failed; }) && !failed;
    }

private:
    static constexpr double kFrame = 1.0 / 60;
    std::unique_ptr<platform::Engine> engine_;
};

// Bob's client in a process of its own: signs up, sends one score-attack result, and exits 0 when the
// server took it.
[[noreturn]] void RunScoringClient(const std::string& dataDir, int port) {
    bool sent = false;
    {
        // The inner scope matters because _exit runs no destructors: the client is torn down at
        // its end, before the process stops.
        Client bob(dataDir, port);
        if (bob.SignUpAndLogIn("Bob")) {
            int answers = 0;
            OnlineManager::SendScoreAttack(Expansion::Desert, 321, "", [&](PelkorResult error, auto) {
                sent = !error;
                ++answers;
            });
            bob.Until([&] { return answers > 0; });
        }
    }
    ::_exit(sent ? 0 : 1);
}

TEST(ScoresOnServer, AScoreSentByOneClientIsOnAnothersFirstPage) {
    TempDir folder;
    backend::api::testing::ServerProcess server(folder.path() + "/backend.sqlite3");
    // Forked before this process starts a thread of its own, so the child owns a clean copy.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so it does not run on into the parent's half of the
    // test or destroy the server and folder.
    if (child == 0) RunScoringClient(folder.path() + "/bob", server.port());
    int status = 0;
    // Waiting here guarantees that the score is stored before the second client asks for the page.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scoring client failed";

    Client ann(folder.path() + "/ann", server.port());
    ASSERT_TRUE(ann.SignUpAndLogIn("Ann"));
    LeaderboardManager board;
    board.Setup(LeaderboardType::AllTime, Expansion::Desert);
    std::optional<LeaderboardManager::Entries> page;
    board.QueryPage(LeaderboardType::AllTime, Expansion::Desert,
                    [&](const LeaderboardManager::Entries& entries) { page = entries; });
    // The page and the board size are waited for together, since one may be there before the
    // other.
    ASSERT_TRUE(ann.Until([&] { return page.has_value() && board.currentLeaderboardSize == 1; }));
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->front().displayName, "Bob");
    EXPECT_EQ(page->front().score, 321);
    EXPECT_EQ(page->front().rank, 1);
}

}  // namespace
