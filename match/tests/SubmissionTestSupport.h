#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/MenuLogic.h"
#include "app/online/ScoreAttackResultsBase.h"
#include "app/popups/GenericPopup.h"
#include "backend/BackendConnection.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/api/InProcessTransport.h"
#include "match/PendingSubmission.h"
#include "match/tests/GameplayHarness.h"
#include "platform/ComponentRegistry.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "server/Clock.h"
#include "server/GameService.h"
#include "server/tests/TempDir.h"

namespace MatchTest {

using nlohmann::json;

// The service in process behind a transport that answers "busy" to the next server functions of a chosen
// name, a chosen number of times, and notes when each of them was sent (on the engine's unscaled clock).
class ThrottlingTransport final : public backend::api::Transport {
public:
    void Send(const std::string& operation, const std::string& ticket, const json& request,
              backend::api::CallCallback done) override {
        const std::string function = request.value("FunctionName", std::string());
        if (operation == "ExecuteCloudScript") {
            sent[function].push_back(platform::Time::unscaledTime());
            arguments[function].push_back(request.value("FunctionParameter", json()));
            auto& failing = fail[function];
            if (!failing.empty()) {
                const int code = failing.front();
                failing.pop_front();
                platform::MainThreadQueue::Main().Post([done, code] {
                    done(backend::api::CallResult{false, nullptr, {code, "Forced", "forced failure", 0}});
                });
                return;
            }
        }
        target->Send(operation, ticket, request, std::move(done));
    }
    size_t Count(const std::string& function) const {
        auto found = sent.find(function);
        return found == sent.end() ? 0 : found->second.size();
    }

    backend::api::Transport* target = nullptr;
    std::map<std::string, std::deque<int>> fail;  // function name to the error codes of its next answers
    std::map<std::string, std::vector<float>> sent;
    std::map<std::string, std::vector<json>> arguments;
};

inline constexpr int kBusy = 1199;
inline constexpr int kDown = 1300;
// 2024-03-01 12:00 UTC: day 61 of a leap year, the daily challenge index 61.
inline constexpr int64_t kNow = 1709294400000;
inline constexpr int32_t kToday = 61;

// The backend service of a test: in process, with its own folder and clock, reached through the real facade.
class ServiceRig {
public:
    ServiceRig() {
        server::ServiceConfig config;
        config.dataDir = serviceDir.path();
        config.passwordIterations = 1000;
        inProcess = std::make_unique<backend::api::InProcessTransport>(
            server::GameService::Open(config, clock), platform::MainThreadQueue::Main());
        auto transport = std::make_unique<ThrottlingTransport>();
        transport->target = inProcess.get();
        calls = transport.get();
        BackendConnection::Install(std::move(transport));
        OnlineManager::exponentialTimer = 0;
        OnlineManager::resending = false;
        Verdax::LeaderboardManager::ResetRun();
        MenuLogic::staticManager = std::make_shared<Verdax::PlayFabManager>();
    }
    ~ServiceRig() {
        MenuLogic::staticManager.reset();
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        inProcess.reset();
    }

    json Serve(const std::string& operation, const json& request, const std::string& ticket = "") {
        server::CallAnswer answer = inProcess->service().Call(operation, ticket, request);
        EXPECT_TRUE(answer.ok) << operation << ": " << answer.error.name;
        return answer.data;
    }
    std::string SignUp(const std::string& name) {
        return Serve("RegisterPlayFabUser",
                     {{"Email", name + "@example.com"}, {"Password", "secret1"}, {"DisplayName", name}})
            .value("PlayFabId", "");
    }
    // The statistic's entries: player id to value.
    std::map<std::string, int64_t> Board(const std::string& statistic, const std::string& ticket) {
        std::map<std::string, int64_t> board;
        const json answer =
            Serve("GetLeaderboard", {{"StatisticName", statistic}, {"MaxResultsCount", 100}}, ticket);
        for (const json& entry : answer["Leaderboard"])
            board[entry["PlayFabId"].get<std::string>()] = entry["StatValue"].get<int64_t>();
        return board;
    }
    std::string Ticket(const std::string& name) {
        return Serve("LoginWithEmailAddress", {{"Email", name + "@example.com"}, {"Password", "secret1"}})
            .value("SessionTicket", "");
    }

    server::test_support::TempDir serviceDir;
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>(kNow);
    std::unique_ptr<backend::api::InProcessTransport> inProcess;
    ThrottlingTransport* calls = nullptr;
};

// Signs the player in through the facade on the harness's engine and lets the login's own calls run out,
// so that what the test counts is the match's.
inline void SignIn(GameplayHarness& h, const std::string& name) {
    platform::GameObject* node = platform::GameObject::Create("OnlineManager");
    node->AddComponent<OnlineManager>();
    h.Step();
    bool answered = false;
    OnlineManager::Authentication::Login(name + "@example.com", "secret1", [&](PelkorResult error) {
        EXPECT_FALSE(error);
        answered = true;
    });
    for (int i = 0; i < 20 && !answered; ++i) h.Step();
    ASSERT_TRUE(answered);
    for (int second = 0; second < 10 && !Verdax::LeaderboardManager::init(); ++second) h.Step(2, 0.5);
    ASSERT_TRUE(Verdax::LeaderboardManager::init());
    h.Step(4);
    // The login leaves the facade's endless polls running; the harness settles only once no routine runs.
    if (OnlineManager* facade = OnlineManager::Instance()) facade->StopAllCoroutines();
}

// The result screen of the layer above the match, in its place on the match's template: it notes the chain's
// calls and answers the player's profile at once.
class RecordingScoreAttackResults : public platform::Component, public ScoreAttackResultsBase {
public:
    int inits = 0, fetches = 0, shows = 0;
    int32_t score = 0;
    std::function<void()> gameOverInit;
    void Init(const GameInstance&, std::function<void()> e, ErrorCallback callback, int32_t s) override {
        ++inits;
        score = s;
        gameOverInit = std::move(e);
        callback(nullptr);
    }
    platform::Routine GetOnlinePlayerInfo(std::function<void()> callback) override {
        ++fetches;
        callback();
        co_return;
    }
    void Show() override {
        ++shows;
        gameObject().SetActive(true);
    }
};

inline void RegisterRecordingResults() {
    static const bool registered = [] {
        platform::ComponentRegistry::Register<RecordingScoreAttackResults>("ScoreAttackResults");
        return true;
    }();
    (void)registered;
}

// The error popups under the match screen's popup parent.
inline std::vector<GenericPopup*> ErrorPopups(GameplayHarness& h) {
    platform::GameObject* parent = h.graphic ? h.graphic->popupParent.Get() : nullptr;
    return parent ? parent->GetComponentsInChildren<GenericPopup>(true) : std::vector<GenericPopup*>{};
}

}  // namespace MatchTest
