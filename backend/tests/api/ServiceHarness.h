/*
 * Runs a real service inside the test process and lets tests talk to it as clients. A request goes
 * from an ApiClient through the switchable transport to the in-process one, and its answer waits
 * in the callback queue until Call drains it. Ok, ErrorCode and the Function helpers build on Call
 * and check the outcome, so tests deal with plain json and error codes.
 */
#pragma once

#include "backend/api/ApiClient.h"
#include "backend/api/CallbackQueue.h"
#include "backend/api/InProcessTransport.h"
#include "backend/tests/support/SwitchTransport.h"
#include "server/Clock.h"
#include "server/GameService.h"

#include <gtest/gtest.h>

#include "server/tests/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace backend::api::testing {

using nlohmann::json;

// 2024-03-01 12:00:00 UTC
inline constexpr std::int64_t kStartMillis = 1709294400000;
inline constexpr std::int64_t kDayMillis = 86400000;

using server::test_support::TempDir;

// One service on a fresh data folder with a movable clock, reached through the in-process transport.
class ServiceHarness {
public:
    explicit ServiceHarness(std::int64_t startMillis = kStartMillis)
        : clock(std::make_shared<server::ManualClock>(startMillis)) {
        // Runs in the constructor body, when the folder, clock, queue and transport all exist.
        Open();
    }

    // Starts a service on the same folder and clock each time and points the shared transport at
    // it.
    void Open() {
        server::ServiceConfig config;
        config.dataDir = dir.path();
        config.passwordIterations = 1000;
        inProcess = std::make_unique<InProcessTransport>(server::GameService::Open(config, clock), queue);
        transport.target = inProcess.get();
    }
    // Restarts the service over its stored data. Draining first delivers waiting answers while the
    // old transport still exists. The reset keeps the two from overlapping on one folder, since a
    // plain assignment would build the new one before destroying the old.
    void Reopen() {
        queue.Drain();
        inProcess.reset();
        Open();
    }

    // Clients are tied to the switchable transport, so they can be used again after Reopen.
    std::unique_ptr<ApiClient> NewClient() { return std::make_unique<ApiClient>(transport); }

    // Sends one call and checks the answer only arrives once the queue is drained.
    CallResult Call(ApiClient& client, const std::string& operation, const json& request = json::object()) {
        // The callback refers to these locals, so the answer has to arrive during the drain below.
        // If none comes, the check fails and a default result is returned.
        bool answered = false;
        CallResult result;
        client.Call(operation, request, [&](const CallResult& r) {
            answered = true;
            result = r;
        });
        EXPECT_FALSE(answered) << operation << " answered inside the call";
        queue.Drain();
        EXPECT_TRUE(answered) << operation << " never answered";
        return result;
    }

    // The check does not stop the test; after a failure the caller goes on with whatever data came
    // back.
    json Ok(ApiClient& client, const std::string& operation, const json& request = json::object()) {
        CallResult result = Call(client, operation, request);
        EXPECT_TRUE(result.ok) << operation << ": " << result.error.name << " " << result.error.message;
        return result.data;
    }

    int ErrorCode(ApiClient& client, const std::string& operation, const json& request = json::object()) {
        CallResult result = Call(client, operation, request);
        EXPECT_FALSE(result.ok) << operation << " succeeded";
        return result.error.code;
    }

    // A server function's answer: the call itself succeeds, the function reports its own failure.
    json Function(ApiClient& client, const std::string& name, const json& args = json::object()) {
        return Ok(client, "ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}});
    }
    json FunctionOk(ApiClient& client, const std::string& name, const json& args = json::object()) {
        json answer = Function(client, name, args);
        EXPECT_FALSE(answer.contains("Error")) << name << ": " << answer.dump();
        return answer.value("FunctionResult", json::object());
    }
    // Returns 0 when the function unexpectedly succeeded, after recording the failure.
    int FunctionError(ApiClient& client, const std::string& name, const json& args = json::object()) {
        json answer = Function(client, name, args);
        EXPECT_TRUE(answer.contains("Error")) << name << " succeeded";
        EXPECT_FALSE(answer.contains("FunctionResult"));
        return answer.contains("Error") ? answer["Error"]["code"].get<int>() : 0;
    }

    // Can be moved but not copied, because it owns its client.
    struct Player {
        std::unique_ptr<ApiClient> client;
        std::string id;
        std::string email;
    };

    // Registers and then logs in on the same client, so later calls on it act as this player. The
    // email is made from the name, so names should differ within one harness.
    Player SignUp(const std::string& name, const std::string& password = "secret1") {
        Player player{NewClient(), "", name + "@example.com"};
        json reg = Ok(*player.client, "RegisterPlayFabUser",
                      {{"Email", player.email}, {"Password", password}, {"DisplayName", name}});
        player.id = reg.value("PlayFabId", "");
        Ok(*player.client, "LoginWithEmailAddress", {{"Email", player.email}, {"Password", password}});
        return player;
    }

    // Declared first so that it is destroyed last, after the service that works in it. The queue
    // likewise outlives the in-process transport that was given it.
    TempDir dir;
    std::shared_ptr<server::ManualClock> clock;
    CallbackQueue queue;
    std::unique_ptr<InProcessTransport> inProcess;
    SwitchTransport transport;
};

}  // namespace backend::api::testing
