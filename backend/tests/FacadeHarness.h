/*
 * Runs the client facade against the real service within one process, so that a test can script
 * failures, delays and canned answers. A call goes from the facade through BackendConnection to
 * TestTransport and from there to InProcessTransport and the service; its answer comes back on the
 * main thread queue, so a test has to step the engine before it sees one. The fixture rebuilds
 * this chain for each test, resets the static state that would carry over, and collects the debug
 * log for later checks. Tests create the facade themselves, and can go straight to the service to
 * arrange or inspect its data.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LoginState.h"
#include "backend/BackendConnection.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/api/InProcessTransport.h"
#include "platform/Resources.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"
#include "server/Clock.h"
#include "server/GameService.h"
#include "server/tests/TempDir.h"

namespace backend::testing {

using nlohmann::json;
using server::test_support::TempDir;

// The service of server/ in process, behind a transport that records what the client sends and can make
// calls fail or hold their answers back.
class TestTransport final : public api::Transport {
public:
    void Send(const std::string& operation, const std::string& ticket, const json& request,
              api::CallCallback done) override {
        // Both records are made before any branch, so sent[i] and requests[i] belong together and
        // also cover calls that are answered without reaching the service.
        sent.push_back(operation);
        requests.push_back(request);
        // Scripted failures go before scripted replies, and each call uses up one entry from the
        // front. With two failures queued for an operation, its first two calls fail and the third
        // goes on to the checks below. A used-up queue stays in the map, hence the test for empty.
        auto failing = failNext.find(operation);
        if (failing != failNext.end() && !failing->second.empty()) {
            api::CallError error = failing->second.front();
            failing->second.pop_front();
            // Posted instead of called here, so that the client gets the answer after Send has
            // returned, as it would from a server.
            platform::MainThreadQueue::Main().Post([done, error] {
                done(api::CallResult{false, nullptr, error});
            });
            return;
        }
        auto replying = replyNext.find(operation);
        if (replying != replyNext.end() && !replying->second.empty()) {
            json answer = replying->second.front();
            replying->second.pop_front();
            platform::MainThreadQueue::Main().Post([done, answer] {
                done(api::CallResult{true, answer, {}});
            });
            return;
        }
        // Decided when the call is sent, so changing hold later does not affect calls already
        // under way. The service still carries out a held operation; what waits is its answer.
        const bool keep = hold && hold(operation, request);
        target->Send(operation, ticket, request, [this, keep, done](const api::CallResult& result) {
            // Tickets are noted before the holding check, so a test can use one that the client
            // has not received yet.
            if (result.ok && result.data.contains("SessionTicket"))
                tickets.push_back(result.data["SessionTicket"].get<std::string>());
            if (keep)
                held.push_back([done, result] { done(result); });
            else
                done(result);
        });
    }

    // Answers every held call now, in the order given.
    void Release(const std::vector<size_t>& order) {
        // The numbers index held, and at() throws on one out of range. Calls left out of the order
        // are dropped by the clear: with three held, Release({2, 0}) answers the third, then the
        // first, and the second gets no answer.
        for (size_t i : order) platform::MainThreadQueue::Main().Post(held.at(i));
        held.clear();
    }

    // Forgets what was sent so far.
    void Forget() {
        sent.clear();
        requests.clear();
    }

    size_t Count(const std::string& operation) const {
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), operation));
    }

    // Borrowed, not owned: the fixture's inProcess holds the object and has to outlive the calls
    // made through here.
    api::Transport* target = nullptr;
    std::vector<std::string> sent;
    std::vector<json> requests;
    std::vector<std::string> tickets;
    std::map<std::string, std::deque<api::CallError>> failNext;
    std::map<std::string, std::deque<json>> replyNext;  // answered without the service
    // When empty, no answer is held back.
    std::function<bool(const std::string& operation, const json& request)> hold;
    std::vector<std::function<void()>> held;
};

inline api::CallError Failure(int code, const char* name = "Failure") {
    return api::CallError{code, name, "forced failure", 0};
}

// A headless engine on its own data folder and the backend service on another, with the call answers on
// the main loop's queue. The facade is made by the test.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("JUNCTION_DATA_DIR", data.path().c_str(), 1);
        engine = std::make_unique<platform::Engine>();
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);  // the achievement table
        server::ServiceConfig config;
        config.dataDir = serviceDir.path();
        config.passwordIterations = 1000;
        inProcess = std::make_unique<api::InProcessTransport>(server::GameService::Open(config, clock),
                                                              platform::MainThreadQueue::Main());
        auto transport = std::make_unique<TestTransport>();
        transport->target = inProcess.get();
        calls = transport.get();
        BackendConnection::Install(std::move(transport));
        // These are statics, so values left by an earlier test in the same process would otherwise
        // change the wait times and login state of this one.
        OnlineManager::exponentialTimer = 0;
        OnlineManager::resending = false;
        LoginState::finishedLogin = false;
        LoginState::SignedOut();
        Verdax::LeaderboardManager::ResetRun();
        // The line is copied into a string, since a view need not outlive the call. The lambda
        // holds this, so TearDown has to remove it before the fixture goes.
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { log.emplace_back(line); });
        platform::Debug::SetEchoToStderr(false);
    }

    void TearDown() override {
        // The order matters: the connection goes first, then the engine, with a drain after each
        // for callbacks still queued. Only then can inProcess go, because the transport's target
        // points at it. The subscriber is removed near the end, so log lines from the teardown
        // still have a live place to go.
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
        engine.reset();
        platform::MainThreadQueue::Main().Drain();
        inProcess.reset();
        LoginState::SignedOut();
        ::unsetenv("JUNCTION_DATA_DIR");
        platform::Debug::RemoveSubscriber(subscriber);
        platform::Debug::SetEchoToStderr(true);
    }

    OnlineManager* MakeFacade() {
        platform::GameObject* node = platform::GameObject::Create("OnlineManager");
        return node->AddComponent<OnlineManager>();
    }

    void Frames(int count = 1) {
        // Time moves by fixed frames and not by the wall clock, so Frames(60) is one second of
        // engine time however fast the machine is.
        for (int i = 0; i < count; ++i) engine->Step(kFrame);
    }
    // Steps until the condition holds; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& condition, int limit = 600) {
        // The default limit of 600 frames is ten seconds of engine time. A condition that holds
        // from the start takes no step, and the last return tests it once more after the final
        // frame.
        for (int i = 0; i < limit && !condition(); ++i) engine->Step(kFrame);
        return condition();
    }

    // The service itself, past the client: for arranging and checking what it keeps.
    json Serve(const std::string& operation, const json& request, const std::string& ticket = "") {
        // Skips TestTransport, so nothing is added to sent, requests or tickets, and scripted
        // failures do not apply. A refused call is reported with EXPECT, since ASSERT cannot be
        // used in a function that returns a value.
        server::CallAnswer answer = inProcess->service().Call(operation, ticket, request);
        EXPECT_TRUE(answer.ok) << operation << ": " << answer.error.name;
        return answer.data;
    }
    std::string SignUp(const std::string& email, const std::string& password, const std::string& name) {
        return Serve("RegisterPlayFabUser", {{"Email", email}, {"Password", password}, {"DisplayName", name}})
            .value("PlayFabId", "");
    }
    std::string Ticket(const std::string& email, const std::string& password) {
        return Serve("LoginWithEmailAddress", {{"Email", email}, {"Password", password}})
            .value("SessionTicket", "");
    }
    json UserData(const std::string& ticket) { return Serve("GetUserData", json::object(), ticket)["Data"]; }

    bool Logged(std::string_view text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string AllLog() const {
        std::string all;
        for (const auto& line : log) all += line + "\n";
        return all;
    }

    static constexpr double kFrame = 1.0 / 60;

    TempDir data;
    TempDir serviceDir;
    std::shared_ptr<server::ManualClock> clock = std::make_shared<server::ManualClock>(1709294400000);
    std::unique_ptr<api::InProcessTransport> inProcess;
    TestTransport* calls = nullptr;
    std::unique_ptr<platform::Engine> engine;
    std::vector<std::string> log;
    int subscriber = 0;
};

// An answer kept for the test to read after the queue ran it.
struct Answered {
    // The count tells "not answered yet" from "answered without an error", as result is empty in
    // both cases. Failed and Succeeded demand exactly one answer, so a callback that ran twice
    // satisfies neither.
    int count = 0;
    PelkorResult result;
    PelkorCallback Callback() {
        // Holds this, so the object must stay where it is until the answer has come.
        return [this](PelkorResult r) {
            ++count;
            result = r;
        };
    }
    bool Failed(PelkorError kind) const { return count == 1 && result && result->type == kind; }
    bool Succeeded() const { return count == 1 && !result; }
};

}  // namespace backend::testing
