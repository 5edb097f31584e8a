// Two game processes on one junction-server: Bob's joins Ann's game, and Ann's listening client hears it
// through the pulled event messages.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/ChallengeMessageListener.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/api/HttpTransport.h"
#include "backend/events/EventClient.h"
#include "backend/events/EventMessageSource.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "backend/tests/support/RoleProcess.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"

namespace backend::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// An unset variable reads as an empty string, because building a std::string from getenv's null
// would be undefined behaviour. Callers can therefore test for a missing value with empty().
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Counts the message pulls on the way to the server.
class CountingTransport final : public api::Transport {
public:
    explicit CountingTransport(std::unique_ptr<api::Transport> target) : target_(std::move(target)) {}
    void Send(const std::string& operation, const std::string& ticket, const json& request,
              api::CallCallback done) override {
        // The count goes up before the call is passed on, so a pull that fails or is still on its
        // way counts as well.
        if (operation == EventClient::kMessages) ++pulls;
        target_->Send(operation, ticket, request, std::move(done));
    }
    int pulls = 0;

private:
    std::unique_ptr<api::Transport> target_;
};

// One player's game: a headless engine with the backend client on a junction-server, stepped in real time.
class GameProcess {
public:
    // The raw pointer in calls is taken before ownership of the transport moves on, since the
    // local unique_ptr is empty afterwards. The engine is made before the connection and the
    // OnlineManager object, and one Step at the end gives the new component its first frame.
    explicit GameProcess(int port) {
        platform::Debug::SetEchoToStderr(false);
        engine_ = std::make_unique<platform::Engine>();
        auto transport = std::make_unique<CountingTransport>(std::make_unique<api::HttpTransport>(
            api::testing::LocalSettings(port), platform::MainThreadQueue::Main()));
        calls = transport.get();
        BackendConnection::Install(std::move(transport));
        platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        last_ = Clock::now();
        Step();
    }
    // The queue is drained twice. The first pass runs callbacks left over after the uninstall
    // while the engine still exists, and the second runs whatever the engine's own destruction
    // posted, so nothing stays behind in the shared main queue.
    ~GameProcess() {
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine_.reset();
        platform::MainThreadQueue::Main().Drain();
        platform::Debug::SetEchoToStderr(true);
    }

    void Step() {
        std::this_thread::sleep_for(5ms);
        const auto now = Clock::now();
        // A stall is cut to a tenth of a second: after a pause of 400 ms the engine advances by
        // 0.1 s and the remaining 0.3 s is dropped, because last_ has already moved to now. Engine
        // time may thus lag behind real time, but it does not jump.
        const double dt = std::min(0.1, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        engine_->Step(dt);
    }
    // The condition is tested before the first step, so one that already holds costs no time. It
    // is tested again after the loop, so one that came true in the last step before the deadline
    // still counts.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline) Step();
        return done();
    }
    void LogIn(const std::string& email) {
        std::optional<PelkorResult> answer;
        OnlineManager::Authentication::Login(email, "secret1", [&](PelkorResult error) { answer = error; });
        // The outer optional tells "no answer yet" from "answered", while the result inside it is
        // empty on success. A failed ASSERT here leaves this helper alone, and the calling test
        // goes on.
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 30s));
        ASSERT_FALSE(*answer);
    }

    CountingTransport* calls = nullptr;

private:
    std::unique_ptr<platform::Engine> engine_;
    Clock::time_point last_;
};

// Bob's process: signs in and joins the game he is seated in.
TEST(EventMessagesPeer, DISABLED_JoinsTheGame) {
    // The DISABLED_ prefix keeps this role out of a normal run. If disabled tests are switched on
    // by hand, the missing port turns it into a skip.
    if (Env("JUNCTION_PORT").empty()) GTEST_SKIP() << "run by EventMessagesHttp.AJoinIsHeardWithinOnePull";
    GameProcess game(std::atoi(Env("JUNCTION_PORT").c_str()));
    game.LogIn(Env("JUNCTION_EMAIL"));
    bool joined = false;
    CallRunner::CallFunction(
        "AddSharedGroupMember", {{"groupId", Env("JUNCTION_GAME")}},
        [&](const json& answer) {
            EXPECT_FALSE(answer.contains("Error")) << answer.dump();
            // Set even when the answer carries an Error, so the wait below ends at once and the
            // expectation above reports the cause instead of a timeout.
            joined = true;
        },
        [&](const CallFailure& failure) { FAIL() << failure.error.name; });
    ASSERT_TRUE(game.RunUntil([&] { return joined; }, 30s));
}

TEST(EventMessagesHttp, AJoinIsHeardWithinOnePull) {
    api::testing::TempDir dir;
    api::testing::ServerProcess server(dir.path() + "/backend.sqlite3");
    api::testing::HttpClient setup(api::testing::LocalSettings(server.port()));
    const std::string annId = setup.SignUp("Ann");
    const std::string bobId = setup.SignUp("Bob");
    setup.Ok("LoginWithEmailAddress", {{"Email", "Ann@example.com"}, {"Password", "secret1"}});
    const std::string game = setup.Ok("CreateSharedGroup")["SharedGroupId"];
    // The seats end up as JSON text inside JSON: gameData is a string value, hence the dump() in
    // the middle of the request.
    json seats = {{{"id", annId}, {"displayName", "Ann"}, {"state", 0}},
                  {{"id", bobId}, {"displayName", "Bob"}, {"state", 2}}};
    setup.Ok("UpdateSharedGroupData",
             {{"SharedGroupId", game},
              {"Data", {{"gameData", json{{"PlayerNum", 2}, {"OrderedPlayers", seats}}.dump()}}}});
    setup.FunctionOk("SendChallenge", {{"challengedId", bobId}, {"groupId", game}});

    ::setenv("JUNCTION_DATA_DIR", dir.path().c_str(), 1);
    GameProcess ann(server.port());
    ann.LogIn("Ann@example.com");
    // The condition is never true, so this runs for the full three seconds and its result means
    // nothing. That is longer than the 2500 ms pull period, enough to catch a client that pulls
    // without a listener.
    ann.RunUntil([] { return false; }, 3s);
    EXPECT_EQ(ann.calls->pulls, 0) << "nothing listens";

    std::vector<json> heard;
    // The listener is in place before Bob's process starts, so his join cannot come before it.
    auto listener = ChallengeMessageListener::Add(ChallengeMessageListener::kChallengeJoined,
                                                  [&](const json& message) { heard.push_back(message); });
    const std::string logFile = dir.path() + "/bob.log";
    api::testing::RoleProcess bob("EventMessagesPeer.DISABLED_JoinsTheGame",
                                  {"JUNCTION_PORT=" + std::to_string(server.port()),
                                   "JUNCTION_EMAIL=Bob@example.com", "JUNCTION_GAME=" + game},
                                  logFile);
    ASSERT_TRUE(bob.started());
    // Ann's engine is stepped while Bob's process runs, so her pulls go on in the meantime and the
    // message may already be in heard when he finishes.
    ASSERT_TRUE(bob.Passed(60s, [&] { ann.Step(); })) << bob.Log();

    // Taken once Bob's process has ended, and so after his join was answered. The difference is 0
    // if the message came while he was still running, and 1 if the next pull brought it.
    const int pullsBefore = ann.calls->pulls;
    // One pull period and the answer's way back, with a wide margin against a loaded machine.
    ASSERT_TRUE(ann.RunUntil([&] { return !heard.empty(); }, 5 * 2500ms));
    EXPECT_LE(ann.calls->pulls - pullsBefore, 1) << "heard within one pull after the join";
    EXPECT_EQ(heard[0]["challengeId"], game);
    EXPECT_EQ(heard[0]["playerId"], bobId);
    // The callback writes to heard, which is destroyed before ann because locals go in reverse
    // order. Removing it here keeps the callbacks that run in ann's destructor from reaching a
    // dead vector.
    ChallengeMessageListener::Remove(ChallengeMessageListener::kChallengeJoined, listener);
    ::unsetenv("JUNCTION_DATA_DIR");
}

}  // namespace
}  // namespace backend::testing
